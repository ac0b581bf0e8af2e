#pragma once

#include "zorvane/lang/Value.h"

#include <cstdint>
#include <string>

namespace zorvane::graphics {

// Values that scripts hand to the drawing classes.

// Positional arguments of a call by name: an argument that is left out or given as nothing
// takes the fallback. Numbers follow lang/Arguments.h: one that is not finite is refused.

double numberArg(const lang::Args& args, std::size_t i, double fallback = 0);
int32_t intArg(const lang::Args& args, std::size_t i, int32_t fallback = 0);
bool boolArg(const lang::Args& args, std::size_t i, bool fallback = false);
std::string textArg(const lang::Args& args, std::size_t i, const std::string& fallback = {});
// A colour as 0xAARRGGBB bits: a number beyond the int range (0xFF000000 written as a double)
// keeps its low 32 bits instead of being clamped.
int32_t colorArg(const lang::Args& args, std::size_t i, int32_t fallback);
// Whether the argument was given as something.
bool hasArg(const lang::Args& args, std::size_t i);

// A duration that scripts give in seconds, as the whole milliseconds a tween runs:
// int(seconds x 1000), held within the int range (no number counts as 0).
int32_t wholeMilliseconds(double seconds);

} // namespace zorvane::graphics
