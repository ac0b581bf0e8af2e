#include "zorvane/behavior/ApiArguments.h"

#include "zorvane/Engine.h"
#include "zorvane/behavior/Script.h"

namespace zorvane::behavior::api {

int32_t toInt32(const lang::Value& value)
{
    if (value.isInt()) return value.asInt();
    const double number = value.isDouble() ? value.asDouble() : value.asInt();
    if (!std::isfinite(number)) return 0;
    // Truncate, then keep the low 32 bits as the runtime's integer conversion does.
    const double wrapped = std::fmod(std::trunc(number), 4294967296.0);
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(wrapped)));
}

double toNumber(const lang::Value& value) { return value.asDouble(); }

std::string toText(const lang::Value& value) { return value.isNull() ? std::string() : value.toString(); }

const lang::Value& ApiArgs::value(std::size_t i) const
{
    static const lang::Value none;
    return has(i) ? args[i] : none;
}

int32_t autoscaled(int32_t gamePixels)
{
    if (!Script::imageApiAutoscale) return gamePixels;
    return toInt32(lang::Value(gamePixels * Engine::SCALE));
}

Engine* runningEngine() { return dynamic_cast<Engine*>(Script::engine.get()); }

} // namespace zorvane::behavior::api
