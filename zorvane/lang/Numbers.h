#pragma once

#include <cstdint>

namespace zorvane::lang {

// Numbers that come from outside (script arguments, game data) turned into the engine's integer
// forms without the undefined behaviour of a plain cast: NaN, infinities and values beyond the
// 32-bit range all have a defined answer.

// Truncated toward zero, then wrapped around the 32-bit range as the scripts' integer
// conversion does (2^32 + 5 gives 5); non-finite numbers give 0.
int32_t wrapToInt32(double value);
// Truncated toward zero and held inside the 32-bit range; NaN gives 0.
int32_t clampToInt32(double value);
// Seconds as whole milliseconds (times 1000, truncated), from 0 to the 32-bit maximum (about
// 24 days): a negative or NaN duration is 0, a huge one the maximum.
int32_t durationMilliseconds(double seconds);
// Whether a number from outside can be used as a position or size: finite, and no larger in
// magnitude than `reach` (for places in a scene, WORLD_REACH of Arguments.h).
bool finiteWithin(double value, double reach);
// An angle in degrees brought into (-360, 360) by whole turns, so that later integer
// conversions and float narrowing keep it; non-finite angles give 0.
double wrapDegrees(double degrees);

} // namespace zorvane::lang
