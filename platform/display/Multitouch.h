#pragma once

#include <string>

namespace platform::display {

// What the platform says of its touch input. The application layer reports touches on every
// backend (the desktop's mouse stands in for one finger), so touch events are always supported.
struct Multitouch {
    inline static const bool supportsTouchEvents = true;
    inline static const int maxTouchPoints = 10;
    // "none", "touchPoint" or "gesture": how touches are reported. Only touch points are
    // produced; the value is kept for those who set and read it.
    inline static std::string inputMode = "touchPoint";
};

} // namespace platform::display
