#pragma once

#include "zorvane/lang/Value.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace scripts::movers {

// What the movers and path followers hand to their actor's body. A speed or a place from the
// game data, a node text or a script's call may be NaN, an infinity or a number far beyond any
// scene; the physics library would carry such a number on in single precision until the body
// is lost. None of them reaches the body: each is refused here with a trace.

// A number that may go into a body: finite and within the world's reach.
bool usable(double number);
// A number the body may take as a speed: finite, not negative (a negative speed runs away from
// its goal for ever) and within the world's reach.
bool usableSpeed(double speed);

// Traces once per owner: `traced` is the owner's flag, so a value refused in every logic step
// is reported the first time only.
void traceRefusal(bool& traced, std::string_view what);

// The line style of the optional "Game Debugger" scene behaviour, when the scene has one and
// its `_Enabled` is on; none otherwise (nothing is read from a scene without one).
struct DebugPen {
    int32_t colour = 0;
    int32_t size = 0;        // whole pixels
    double thickness = 0;    // `_StrokeThickness` as a number, for the node circles
};
std::optional<DebugPen> debugPen();

} // namespace scripts::movers
