#pragma once

#include "zorvane/behavior/ScriptActor.h"

#include <string>

namespace zorvane::behavior {

// An actor's scale in percent or by target size, and its size and edges corrected for the
// scale. Each operation picks its axis by a short text; a text it does not list (none
// included) selects its last case. Only `realScaleX`/`realScaleY` are written: no tween runs.
class ScaleUtils {
public:
    // "h": vertical; otherwise horizontal. Percent.
    static double getScale(const std::string& axis, const ScriptActor& actor);
    // "height", "width", otherwise both. Percent.
    static void scale(const std::string& axis, double percent, ScriptActor& actor);
    // "height", "width", otherwise both, each by its own dimension. Pixels.
    static void setScale(const std::string& axis, double size, ScriptActor& actor);
    // "halfheight", "halfwidth", "height", otherwise the width. Pixels.
    static double scaledSize(const std::string& axis, const ScriptActor& actor);
    // "xs", "y", "ys", otherwise "x": the edge corrected for the scale.
    static double scaledCoord(const std::string& axis, const ScriptActor& actor);
    // "xr", "yr", "ya" (negated "yr"), otherwise the negated "xr" case. An edge moves by half
    // the even part of the size for each unit of scale away from 1.
    static double offset(double value, const std::string& axis, const ScriptActor& actor);
    static bool isScaled(const ScriptActor& actor);
};

} // namespace zorvane::behavior
