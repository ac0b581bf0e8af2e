/*
 * Checks how a window size, a scale mode and the enabled asset scales become a fitted stage:
 * device class, asset scale, logical size, scale factors, offset, insets and bars. A table of
 * screens goes through fitScreen and each result is compared field by field; further tests cover
 * the letterbox bars, the exact trace lines and the device flags. fitScreen is judged by the value
 * it returns, while raiseDeviceFlag writes Engine statics that outlast a test, so the flag test
 * resets them first and lowers them at its end.
 */
#include "app/ScreenFit.h"

#include "zorvane/Engine.h"
#include "zorvane/lang/Trace.h"

#include <gtest/gtest.h>

// The cases name only what differs from the set-up defaults; gcc would flag every omitted field.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace screen_fit_test {

using app::DeviceClass;
using app::Insets;
using app::Rect;
using app::ScreenInput;
using zorvane::graphics::Scale;

namespace {

const std::vector<const Scale*> ALL_SCALES{&Scale::_1X, &Scale::_1_5X, &Scale::_2X, &Scale::_3X, &Scale::_4X};

} // namespace

TEST(ScreenFit, FitsThisGamesStageToEachScreen)
{
    struct Case {
        const char* name;
        ScreenInput in;
        DeviceClass device;
        // Follows the screen, not the enabled scales: 1125x2436 gives 3 even where only 1x and 2x
        // are enabled, and the 2x assets are then enlarged by 3 / 2 = 1.5.
        double theoretical;
        const Scale* asset;
        // Logical sizes are cut to whole units: 1334 / 2 / 1.171875 is 569.17, so 569, and scaleY
        // is worked out from the cut height. The offset is in window pixels: letterboxed, 960 *
        // 1.171875 = 1125 leaves (1334 - 1125) / 2 = 104.5 above and below.
        double logicalWidth, logicalHeight, scaleX, scaleY, x, y;
        // Left, top, right, bottom in logical units, rounded up after any bar is taken off. In the
        // last case top is (150 - 104.5) / (2 * 1.171875) = 19.4, so 20, while bottom is 20 -
        // 104.5, held at 0.
        Insets insets;
    };
    const Case cases[] = {
        {"notched phone", {.windowWidth = 1125, .windowHeight = 2436, .scales = ALL_SCALES,
                           .deviceInsets = {0, 132, 0, 102}},
         DeviceClass::IPhoneX, 3, &Scale::_3X, 320, 692, 1.171875, 2436.0 / 3 / 692, 0, 0, {0, 38, 0, 38}},
        {"750x1334", {.windowWidth = 750, .windowHeight = 1334, .scales = ALL_SCALES},
         DeviceClass::IPhone6, 2, &Scale::_2X, 320, 569, 1.171875, 1334.0 / 2 / 569, 0, 0, {}},
        {"tablet 1536x2048", {.windowWidth = 1536, .windowHeight = 2048, .scales = ALL_SCALES},
         DeviceClass::TabletIOS, 4, &Scale::_4X, 360, 480, 2048.0 / 1920, 2048.0 / 1920, 0, 0, {}},
        {"tablet 2048x2732", {.windowWidth = 2048, .windowHeight = 2732, .scales = ALL_SCALES},
         DeviceClass::TabletIOS, 4, &Scale::_4X, 359, 480, 2048.0 / 4 / 359, 2732.0 / 4 / 480, 0, 0, {}},
        {"320x480", {.windowWidth = 320, .windowHeight = 480, .scales = ALL_SCALES},
         DeviceClass::StandardIOS, 1, &Scale::_1X, 320, 480, 1, 1, 0, 0, {}},
        {"640x960", {.windowWidth = 640, .windowHeight = 960, .scales = ALL_SCALES},
         DeviceClass::StandardIOS, 2, &Scale::_2X, 320, 480, 1, 1, 0, 0, {}},
        {"750x1334 letterboxed", {.windowWidth = 750, .windowHeight = 1334, .scaleMode = 3, .scales = ALL_SCALES},
         DeviceClass::IPhone6, 2, &Scale::_2X, 320, 480, 1.171875, 1.171875, 0, 104.5, {}},
        {"notched phone, 1x and 2x, no scaling",
         {.windowWidth = 1125, .windowHeight = 2436, .scaleMode = 0,
          .scales = std::vector<const Scale*>{&Scale::_1X, &Scale::_2X}},
         DeviceClass::IPhoneX, 3, &Scale::_2X, 320, 480, 1.5, 1.5, 82.5, 498, {}},
        {"no enabled scale", {.windowWidth = 640, .windowHeight = 960},
         DeviceClass::StandardIOS, 2, &Scale::_1X, 320, 480, 2, 2, 0, 0, {}},
        {"1242x2689", {.windowWidth = 1242, .windowHeight = 2689, .scales = ALL_SCALES},
         DeviceClass::IPhoneXMax, 3, &Scale::_3X, 320, 692, 1.29375, 2689.0 / 3 / 692, 0, 0, {}},
        {"1242x2208", {.windowWidth = 1242, .windowHeight = 2208, .scales = ALL_SCALES},
         DeviceClass::IPhone6Plus, 3, &Scale::_3X, 320, 568, 1.29375, 2208.0 / 3 / 568, 0, 0, {}},
        {"landscape desktop monitor", {.windowWidth = 2560, .windowHeight = 1440, .scales = ALL_SCALES},
         DeviceClass::None, 3, &Scale::_3X, 853, 480, 2560.0 / 3 / 853, 1, 0, 0, {}},
        {"letterbox insets minus the bars",
         {.windowWidth = 750, .windowHeight = 1334, .scaleMode = 3, .scales = ALL_SCALES, .autorotate = false,
          .deviceInsets = {10, 150, 0, 20}},
         DeviceClass::IPhone6, 2, &Scale::_2X, 320, 480, 1.171875, 1.171875, 0, 104.5, {5, 20, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zorvane::lang::TraceCapture quiet;
        const app::ScreenFit fit = app::fitScreen(c.in);
        EXPECT_EQ(fit.device, c.device);
        EXPECT_EQ(fit.theoreticalScale, c.theoretical);
        // Compares addresses, so the result must point at Scale's own static object; an equal copy
        // would fail.
        EXPECT_EQ(fit.assetScale, c.asset);
        EXPECT_EQ(fit.logicalWidth, c.logicalWidth);
        EXPECT_EQ(fit.logicalHeight, c.logicalHeight);
        EXPECT_DOUBLE_EQ(fit.scaleX, c.scaleX);
        EXPECT_DOUBLE_EQ(fit.scaleY, c.scaleY);
        EXPECT_DOUBLE_EQ(fit.x, c.x);
        EXPECT_DOUBLE_EQ(fit.y, c.y);
        EXPECT_EQ(fit.insets, c.insets);
    }
}

TEST(ScreenFit, DrawsLetterboxBarsOnlyInTheLetterboxAndUnscaledModes)
{
    zorvane::lang::TraceCapture quiet;
    ScreenInput in{.windowWidth = 750, .windowHeight = 1334, .scaleMode = 3, .scales = ALL_SCALES};
    const app::ScreenFit boxed = app::fitScreen(in);
    // The bars lie inside the scaled sprite, so their thickness is the window offset divided by
    // the scale, about 89.17.
    const double my = 104.5 / 1.171875;
    // The order counts: top, left, right, bottom. The side bars stay in the list with zero width,
    // because the 640 units fill the window's width.
    const std::vector<Rect> bars{{0, -my, 640, my}, {0, 0, 0, 960}, {640, 0, 0, 960}, {0, 960, 640, my}};
    EXPECT_EQ(boxed.bars, bars);

    for (int mode : {1, 2, 4, 5}) {
        in.scaleMode = mode;
        EXPECT_TRUE(app::fitScreen(in).bars.empty()) << mode;
    }
}

TEST(ScreenFit, TracesTheSetUpInOrder)
{
    zorvane::lang::TraceCapture capture;
    app::fitScreen({.windowWidth = 1125, .windowHeight = 2436, .scales = ALL_SCALES, .deviceInsets = {0, 132, 0, 102}});
    // The last captured line stands in for itself here, so this list fixes the number and order of
    // lines, and the check on its prefix below covers the long decimal of 812 / 692.
    const std::vector<std::string> expected{
        "initScreen", "Game Width: 320", "Game Height: 480", "Game Scale: 1", "Window Width: 1125",
        "Window Height: 2436", "FullScreen Width: 1125", "FullScreen Height: 2436",
        "Enabled Scales: [1x,1.5x,2x,3x,4x]", "Scale Mode: SCALE_TO_FIT_FULLSCREEN", "Theoretical Scale: 3",
        "Asset Scale: 3x", "Safe Area Insets: original = (left: 0, top: 132, right: 0, bottom: 102)",
        "Safe Area Insets: mirrored = (left: 0, top: 132, right: 0, bottom: 132)",
        "Safe Area Insets: scaled = (left: 0, top: 38, right: 0, bottom: 38)", "Logical Width: 320",
        "Logical Height: 692", "Scale X: 1.171875", capture.lines().back()};
    EXPECT_EQ(capture.lines(), expected);
    EXPECT_TRUE(capture.lines().back().starts_with("Scale Y: 1.1734"));
}

TEST(ScreenFit, RaisesOnlyTheMatchingDeviceFlagAndNeverClearsOne)
{
    zorvane::Engine::resetStatics();
    // The long side comes first here, while the table has 1125x2436: both orientations must give
    // the same device.
    app::raiseDeviceFlag(app::classifyScreen(2436, 1125));
    EXPECT_TRUE(zorvane::Engine::isIPhoneX);
    app::raiseDeviceFlag(app::classifyScreen(828, 1792));
    EXPECT_TRUE(zorvane::Engine::isIPhoneX);
    EXPECT_TRUE(zorvane::Engine::isIPhoneXR);
    EXPECT_FALSE(zorvane::Engine::isTabletIOS);
    // Marks the edge of the match: the table accepts a height of 2689 as IPhoneXMax, but 2691 is
    // already too far off.
    EXPECT_EQ(app::classifyScreen(1242, 2691), DeviceClass::None);
    zorvane::Engine::isIPhoneX = zorvane::Engine::isIPhoneXR = false;
}

} // namespace screen_fit_test
