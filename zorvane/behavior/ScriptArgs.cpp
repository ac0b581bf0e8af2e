#include "zorvane/behavior/ScriptArgs.h"

#include "zorvane/Engine.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/lang/Trace.h"

#include <cmath>

namespace zorvane::behavior::args {

Engine* engine() { return dynamic_cast<Engine*>(Script::engine.get()); }

double number(const lang::Args& a, std::size_t i)
{
    const lang::Value& v = at(a, i);
    if (v.isNumber() || v.isString()) return v.asDouble();
    return v.isBool() ? (v.asBool() ? 1 : 0) : 0;
}

double numberOr(const lang::Args& a, std::size_t i, double fallback) { return given(a, i) ? number(a, i) : fallback; }

int32_t toInt32(double value)
{
    if (!std::isfinite(value)) return 0;
    const double truncated = std::trunc(value);
    // Two's-complement wrap of the whole number, as a 32-bit integer conversion does.
    const double wrapped = std::fmod(truncated, 4294967296.0);
    const auto bits = static_cast<uint32_t>(static_cast<int64_t>(wrapped < 0 ? wrapped + 4294967296.0 : wrapped));
    return static_cast<int32_t>(bits);
}

int32_t integer(const lang::Args& a, std::size_t i)
{
    const lang::Value& v = at(a, i);
    return v.isInt() ? v.asInt() : toInt32(number(a, i));
}

std::string text(const lang::Args& a, std::size_t i) { return at(a, i).toString(); }

} // namespace zorvane::behavior::args

namespace zorvane::behavior::args {

bool refuse(std::string_view operation, std::string_view what)
{
    lang::traceWarning(std::string(operation) + ": no " + std::string(what));
    return false;
}

} // namespace zorvane::behavior::args
