#include "zorvane/graphics/ScriptArguments.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zorvane::graphics {

bool hasArg(const lang::Args& args, std::size_t i) { return i < args.size() && !args[i].isNull(); }

double numberArg(const lang::Args& args, std::size_t i, double fallback)
{
    return hasArg(args, i) ? args[i].asDouble() : fallback;
}

int32_t intArg(const lang::Args& args, std::size_t i, int32_t fallback)
{
    return hasArg(args, i) ? args[i].asInt() : fallback;
}

bool boolArg(const lang::Args& args, std::size_t i, bool fallback)
{
    return hasArg(args, i) ? args[i].asBool() : fallback;
}

std::string textArg(const lang::Args& args, std::size_t i, const std::string& fallback)
{
    return hasArg(args, i) ? args[i].toString() : fallback;
}

int32_t colorArg(const lang::Args& args, std::size_t i, int32_t fallback)
{
    if (!hasArg(args, i))
        return fallback;
    const lang::Value& v = args[i];
    if (!v.isDouble())
        return v.asInt();
    double d = v.asDouble();
    if (!std::isfinite(d))
        return 0;
    // Whole colours fit in 64 bits; keep the low 32.
    return int32_t(uint32_t(int64_t(std::fmod(std::trunc(d), 4294967296.0))));
}

int32_t wholeMilliseconds(double seconds)
{
    double ms = seconds * 1000;
    if (std::isnan(ms))
        return 0;
    constexpr double lowest = std::numeric_limits<int32_t>::min();
    constexpr double highest = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::trunc(std::clamp(ms, lowest, highest)));
}

} // namespace zorvane::graphics
