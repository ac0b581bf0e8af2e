#pragma once

#include "zorvane/utils/motion/EasingFunction.h"

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace zorvane::utils::motion {

using EasingPtr = std::shared_ptr<EasingFunction>;

// The one shared instance of every curve, created at start in this order and kept for the
// whole run (a game restart keeps them too). They are constants: nothing here changes.
struct Easing {
    static const EasingPtr linear;
    static const EasingPtr sineIn;
    static const EasingPtr sineOut;
    static const EasingPtr sineInOut;
    static const EasingPtr sineOutIn;
    static const EasingPtr quadIn;
    static const EasingPtr quadOut;
    static const EasingPtr quadInOut;
    static const EasingPtr quadOutIn;
    static const EasingPtr cubicIn;
    static const EasingPtr cubicOut;
    static const EasingPtr cubicInOut;
    static const EasingPtr cubicOutIn;
    static const EasingPtr quartIn;
    static const EasingPtr quartOut;
    static const EasingPtr quartInOut;
    static const EasingPtr quartOutIn;
    static const EasingPtr quintIn;
    static const EasingPtr quintOut;
    static const EasingPtr quintInOut;
    static const EasingPtr quintOutIn;
    static const EasingPtr expoIn;
    static const EasingPtr expoOut;
    static const EasingPtr expoInOut;
    static const EasingPtr expoOutIn;
    static const EasingPtr circIn;
    static const EasingPtr circOut;
    static const EasingPtr circInOut;
    static const EasingPtr circOutIn;
    static const EasingPtr bounceIn;
    static const EasingPtr bounceOut;
    static const EasingPtr bounceInOut;
    static const EasingPtr bounceOutIn;
    static const EasingPtr backIn;
    static const EasingPtr backOut;
    static const EasingPtr backInOut;
    static const EasingPtr backOutIn;
    static const EasingPtr elasticIn;
    static const EasingPtr elasticOut;
    static const EasingPtr elasticInOut;
    static const EasingPtr elasticOutIn;
    static const EasingPtr warpOut;
    static const EasingPtr warpIn;
    static const EasingPtr warpInOut;
    static const EasingPtr warpOutIn;

    // Every curve with its field name, in declaration order (the script layer looks them up by name).
    static const std::vector<std::pair<std::string_view, EasingPtr>>& all();
    // The curve of that field name, or null.
    static EasingPtr byName(std::string_view name);
};

} // namespace zorvane::utils::motion
