/*
 * Sets made-up screens and checks that safe area insets, given in points, come back as whole
 * device pixels.
 */
#include "platform/device/DeviceScreen.h"

#include <gtest/gtest.h>

namespace device_screen_test {

using namespace platform::device;

TEST(DeviceScreen, GivesInsetsInWholeDevicePixelsAndNoneByDefault)
{
    // The screen is global state, so it is reset before the defaults are read and again at the
    // end.
    resetDeviceScreen();
    const Insets none = safeAreaInsets();
    EXPECT_EQ(none.left + none.top + none.right + none.bottom, 0);
    EXPECT_EQ(deviceScreen().width, 640);

    setDeviceScreen({.width = 1125, .height = 2436, .insets = {0, 44, 0, 34}, .nativeScale = 3});
    const Insets notch = safeAreaInsets();
    // Points times the native scale: 44 * 3 = 132, and 34 * 3 = 102 at the bottom.
    EXPECT_EQ(notch.top, 132);
    EXPECT_EQ(notch.bottom, 102);

    setDeviceScreen({.width = 100, .height = 100, .insets = {0.4, 0.5, 0, 0}, .nativeScale = 3});
    // Fractions go to the nearest whole pixel, and a half goes up.
    EXPECT_EQ(safeAreaInsets().left, 1);  // 1.2
    EXPECT_EQ(safeAreaInsets().top, 2);   // 1.5
    resetDeviceScreen();
}

} // namespace device_screen_test
