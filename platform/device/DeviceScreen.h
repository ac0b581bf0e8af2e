#pragma once

namespace platform::device {

// Safe-area insets of the window: left, top, right, bottom.
struct Insets {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    friend bool operator==(const Insets&, const Insets&) = default;
};

// The phone screen the game believes it runs on. On the desktop these are settings (so a
// notched phone can be emulated); a width or height of 0 means the window's own size.
struct DeviceScreen {
    int width = 640;  // device pixels
    int height = 960;
    Insets insets;    // points
    double nativeScale = 1; // device pixels per point
};

const DeviceScreen& deviceScreen();
void setDeviceScreen(const DeviceScreen& screen);
// Back to the default screen: 640 x 960, no insets.
void resetDeviceScreen();

// The safe-area insets in device pixels: points times the native scale, rounded to whole
// pixels; all 0 without a safe area.
Insets safeAreaInsets();

} // namespace platform::device
