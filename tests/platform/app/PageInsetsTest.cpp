#include "platform/app/PageInsets.h"
#include "platform/device/DeviceScreen.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace platform::app {
namespace {

TEST(PageInsets, OnlyPlainPixelLengthsOfTheComputedStyleAreInsets)
{
    const struct {
        const char* text;
        std::optional<double> pixels;
    } cases[] = {
        {"12px", 12},      {"0px", 0},       {"47.5px", 47.5}, {"", std::nullopt},    {"12", std::nullopt},
        {"12em", std::nullopt}, {"-3px", std::nullopt}, {"infpx", std::nullopt}, {"nanpx", std::nullopt},
        {"1e9px", std::nullopt}, {" 12px", std::nullopt}, {"px", std::nullopt}, {"0x1Apx", std::nullopt},
        {"12px ", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_EQ(cssPixels(c.text), c.pixels);
    }
}

// The emulated phone is 640 x 960; the canvas shows it whole, centred, with bars. An inset counts
// only as far as it reaches past the bar into the stage, in stage pixels, rounded up.
TEST(PageInsets, OnlyThePartOfAnInsetThatReachesIntoTheStageCounts)
{
    const struct {
        const char* what;
        int drawableWidth, drawableHeight;
        device::Insets inDrawable, onStage;
    } cases[] = {
        // 390 x 844 CSS pixels at a ratio of 3: bars of 388 pixels above and 389 below hold the notch.
        {"a notched phone upright", 1170, 2532, {0, 141, 0, 102}, {0, 0, 0, 0}},
        // On its side the bars are left and right; the home bar's 63 pixels are 51.7 stage pixels.
        {"the same phone on its side", 2532, 1170, {141, 0, 141, 63}, {0, 0, 0, 52}},
        {"a screen of the stage's own shape", 640, 960, {0, 60, 0, 34}, {0, 60, 0, 34}},
        {"the same shape twice as dense", 1280, 1920, {0, 61, 10, 0}, {0, 31, 5, 0}},
        {"a taller screen: a 20 pixel bar above", 640, 1000, {0, 50, 0, 19}, {0, 30, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const StageView view = StageView::fit(640, 960, c.drawableWidth, c.drawableHeight);
        EXPECT_EQ(insetsOnStage(view, c.drawableWidth, c.drawableHeight, c.inDrawable), c.onStage);
    }
}

// A phone turned on its side and back, its notch and home bar moving with it (CSS pixels at a ratio
// of 3): each turn gives the emulated screen the insets of the new shape, and says so only when
// they changed.
TEST(PageInsets, ARotationGivesTheScreenTheInsetsOfItsNewShape)
{
    device::resetDeviceScreen();
    const struct {
        const char* what;
        int drawableWidth, drawableHeight;
        device::Insets inDrawable, onStage;
        bool changed;
    } turns[] = {
        {"upright: the bars hold the notch", 1170, 2532, {0, 141, 0, 102}, {0, 0, 0, 0}, false},
        {"on its side: the home bar reaches into the stage", 2532, 1170, {141, 0, 141, 63}, {0, 0, 0, 52}, true},
        {"still on its side, the same insets read again", 2532, 1170, {141, 0, 141, 63}, {0, 0, 0, 52}, false},
        {"upright again", 1170, 2532, {0, 141, 0, 102}, {0, 0, 0, 0}, true},
    };
    for (const auto& turn : turns) {
        SCOPED_TRACE(turn.what);
        EXPECT_EQ(takePageInsets(turn.drawableWidth, turn.drawableHeight, turn.inDrawable), turn.changed);
        EXPECT_EQ(device::deviceScreen().insets, turn.onStage);
        // The emulated phone itself stays the one the game was laid out for.
        EXPECT_EQ(device::deviceScreen().width, 640);
        EXPECT_EQ(device::deviceScreen().height, 960);
    }
    device::resetDeviceScreen();
}

} // namespace
} // namespace platform::app
