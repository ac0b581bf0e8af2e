/*
 * Reads script arguments by position, with a fallback for each one that is absent or null. The
 * typed readers ask hasArg first and convert only a value that is there.
 */
#include "zorvane/graphics/ScriptArguments.h"

#include "zorvane/lang/Arguments.h"
#include "zorvane/lang/Numbers.h"

namespace zorvane::graphics {

// The bounds check must come first, because args[i] is read only when i is within the list.
bool hasArg(const lang::Args& args, std::size_t i) { return i < args.size() && !args[i].isNull(); }

double numberArg(const lang::Args& args, std::size_t i, double fallback)
{
    // Not finite: refused, like every number a script hands the engine by name.
    return hasArg(args, i) ? lang::finiteArgument(args[i], i) : fallback;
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
    // Keeps the low 32 bits.
    return lang::wrapToInt32(v.asDouble());
}

int32_t wholeMilliseconds(double seconds)
{
    // 0.25 seconds gives 250, and 1.2345 seconds gives 1234.
    return lang::clampToInt32(seconds * 1000);
}

} // namespace zorvane::graphics
