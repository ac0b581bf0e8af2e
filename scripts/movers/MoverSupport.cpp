/*
 * Holds the number checks that movers apply before moving a body, a trace that fires once per
 * flag, and the lookup of the debug line style.
 */
#include "scripts/movers/MoverSupport.h"

#include "zorvane/behavior/Script.h"
#include "zorvane/lang/Arguments.h"
#include "zorvane/lang/Numbers.h"
#include "zorvane/lang/Trace.h"

#include <cmath>
#include <string>

namespace scripts::movers {

namespace {

constexpr const char* DEBUGGER = "Game Debugger";

} // namespace

// The limit itself is allowed, on either side of zero; NaN fails the finite test.
bool usable(double number) { return std::isfinite(number) && std::abs(number) <= zorvane::lang::WORLD_REACH; }

bool usableSpeed(double speed) { return usable(speed) && speed >= 0; }

void traceRefusal(bool& traced, std::string_view what)
{
    if (traced) return;
    traced = true;
    zorvane::lang::trace(what);
}

std::optional<DebugPen> debugPen()
{
    using zorvane::behavior::Script;
    if (!Script::sceneHasBehavior(DEBUGGER)) return std::nullopt;
    const zorvane::lang::Value enabled = Script::getValueForScene(DEBUGGER, "_Enabled");
    // The boolean and the text "true" both switch it on; null counts as off.
    if (enabled.isNull() || !(enabled == zorvane::lang::Value(true) || enabled.toString() == "true")) return std::nullopt;
    DebugPen pen;
    pen.colour = Script::getValueForScene(DEBUGGER, "_CustomColor").asInt();
    pen.thickness = Script::getValueForScene(DEBUGGER, "_StrokeThickness").asDouble();
    pen.size = zorvane::lang::clampToInt32(pen.thickness);
    return pen;
}

} // namespace scripts::movers
