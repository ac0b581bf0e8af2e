/*
 * Keeps one process-wide screen description that callers replace whole, and derives the pixel
 * insets from it afresh on each request.
 */
#include "platform/device/DeviceScreen.h"

#include <cmath>

namespace platform::device {

namespace {

DeviceScreen& current()
{
    static DeviceScreen screen;
    return screen;
}

} // namespace

const DeviceScreen& deviceScreen() { return current(); }

void setDeviceScreen(const DeviceScreen& screen) { current() = screen; }

void resetDeviceScreen() { current() = DeviceScreen{}; }

Insets safeAreaInsets()
{
    const DeviceScreen& s = current();
    // Insets of 44 points at a native scale of 3 give 132 pixels.
    return {std::round(s.insets.left * s.nativeScale), std::round(s.insets.top * s.nativeScale),
            std::round(s.insets.right * s.nativeScale), std::round(s.insets.bottom * s.nativeScale)};
}

} // namespace platform::device
