/*
 * Turns script values into numbers, integers and texts for operations called by name.
 * finiteArgument is the common step for numbers: argumentWithin adds a limit on the magnitude, and
 * integerArgument wraps the result to 32 bits.
 */
#include "zorvane/lang/Arguments.h"

#include "zorvane/lang/Numbers.h"
#include "zorvane/lang/Value.h"

#include <cmath>

namespace zorvane::lang {

double finiteArgument(const Value& value, std::size_t index)
{
    const double number = value.isNumber() || value.isString() || value.isBool() ? value.asDouble() : 0.0;
    if (!std::isfinite(number)) {
        // The message counts from 1, so index 0 is reported as argument 1.
        throw RefusedArgument("argument " + std::to_string(index + 1) + " is not a finite number (" +
                              value.toString() + ")");
    }
    return number;
}

double argumentWithin(const Value& value, std::size_t index, double reach)
{
    const double number = finiteArgument(value, index);
    // The limit itself passes: with the default reach -16777216 is accepted and -16777217 refused.
    if (std::abs(number) > reach) {
        throw RefusedArgument("argument " + std::to_string(index + 1) + " is beyond the world (" + value.toString() + ")");
    }
    return number;
}

int32_t integerArgument(const Value& value, std::size_t index)
{
    // NaN and infinities are refused before wrapToInt32 could see them.
    return value.isInt() ? value.asInt() : wrapToInt32(finiteArgument(value, index));
}

std::string textArgument(const Value& value) { return value.isNull() ? std::string() : value.toString(); }

} // namespace zorvane::lang
