#pragma once

#include "zorvane/lang/TextError.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace zorvane::lang {

class Value;

// How every operation called by name reads its arguments, whichever family registers it.
// Scripts may pass a value of any kind in any place, or none.

// A number argument that the operation cannot use (NaN, an infinity, a text that reads as no
// number). The by-name call that read it traces the refusal and answers null (ClassRegistry.h).
class RefusedArgument : public TextError {
public:
    explicit RefusedArgument(const std::string& text) : TextError(text) {}
};

// The argument at `index` (0-based, for the trace) as a number: null and non-numbers 0,
// booleans 1 and 0, a text its leading number. Raises RefusedArgument when that is not finite.
double finiteArgument(const Value& value, std::size_t index);
// The largest magnitude that a position, size, speed, force or scale from a script may have: far
// beyond any scene, and still exact in the physics library's single-precision arithmetic, so
// nothing handed on grows into an infinity there.
inline constexpr double WORLD_REACH = 16777216;
// As finiteArgument, and also refused when its magnitude is beyond `reach`.
double argumentWithin(const Value& value, std::size_t index, double reach = WORLD_REACH);
// As an integer: an integer is itself; anything else is read as above, truncated toward zero
// and wrapped around the 32-bit range (2^32 + 5 gives 5).
int32_t integerArgument(const Value& value, std::size_t index);
// As a text: its text form, and the empty text for null. No name of the game is empty, so a
// null name finds no attribute, behaviour or resource (where the null text would read "null").
std::string textArgument(const Value& value);

} // namespace zorvane::lang
