/*
 * Supplies the out-of-line helpers of the script API: number conversion, argument access, pixel
 * scaling and engine lookup.
 */
#include "zorvane/behavior/ApiArguments.h"

#include "zorvane/Engine.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/lang/Numbers.h"

namespace zorvane::behavior::api {

int32_t toInt32(const lang::Value& value) { return value.isInt() ? value.asInt() : lang::wrapToInt32(value.asDouble()); }

const lang::Value& ApiArgs::value(std::size_t i) const
{
    // Static because the function returns a reference, which must stay valid for an absent
    // argument too.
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
