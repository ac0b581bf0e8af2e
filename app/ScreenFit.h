#pragma once

#include "platform/device/DeviceScreen.h"
#include "platform/geom/Rectangle.h"
#include "zorvane/graphics/Scale.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace app {

// The device classes the game tells apart by exact screen size (device pixels).
enum class DeviceClass {
    None,
    StandardIOS,
    ExtendedIOS,
    IPhone6,
    IPhone6Plus,
    IPhoneX,
    IPhoneXMax,
    IPhoneXR,
    TabletIOS,
};

// The first class whose size matches the screen's shorter and longer side; None otherwise.
DeviceClass classifyScreen(double width, double height);
// Sets the matching Engine flag; never clears one.
void raiseDeviceFlag(DeviceClass device);

// The largest of 4, 3, 2, 1.5 that both sides of the screen reach as a multiple of the stage.
double desiredScale(double screenWidth, double screenHeight, int32_t stageWidth, int32_t stageHeight);

// Left, top, right, bottom: device pixels from the device, stage pixels once fitted.
using Insets = platform::device::Insets;

using Rect = platform::geom::Rectangle;

// Everything the screen set-up decides from.
struct ScreenInput {
    double windowWidth = 0; // device pixels
    double windowHeight = 0;
    int32_t stageWidth = 320; // stage pixels
    int32_t stageHeight = 480;
    int32_t scaleMode = 5;
    // The enabled asset scales; nothing means none is enabled.
    std::optional<std::vector<const zorvane::graphics::Scale*>> scales;
    bool forceHiResAssets = false;
    bool autorotate = true;
    double gameScale = 1; // only traced
    Insets deviceInsets;  // device pixels
};

// How the root sprite is fitted to the screen.
struct ScreenFit {
    DeviceClass device = DeviceClass::None;
    double theoreticalScale = 1;
    const zorvane::graphics::Scale* assetScale = &zorvane::graphics::Scale::_1X;
    double scaleX = 1;
    double scaleY = 1;
    double x = 0; // device pixels
    double y = 0;
    double logicalWidth = 0; // stage pixels: the engine's screen size
    double logicalHeight = 0;
    Insets insets;            // stage pixels, whole numbers
    std::vector<Rect> bars;   // letterbox bars in the root sprite's coordinates (modes 0 and 3)
};

// The screen set-up's computation, tracing as it goes ("initScreen", sizes, scales, insets).
ScreenFit fitScreen(const ScreenInput& in);

} // namespace app
