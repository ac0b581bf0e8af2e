// Every required tap of the ordinary levels has a window of at least 0.4 s (40 logic steps) at
// the speeds the hero has there: a table per level of each tap's early and late end, in frames
// from the moment a player keyed to the hero makes it, and the level won with the tap at both.
#include "scripts/level/LevelTaps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tap_windows_test {

using levelrun::taps::levelEleven;
using levelrun::taps::levelFour;
using levelrun::taps::levelOne;
using levelrun::taps::levelThirtyFive;
using levelrun::taps::levelThirtyNine;
using levelrun::taps::levelTwo;

// Each table: a tap's window in frames from the keyed player's tap, found by trying offsets in
// steps of 4 frames and kept to the ends that win.
TEST(TapWindows, LevelOne)
{
    levelrun::expectWindows(1, levelOne(), {{"toggle A", -192, 156}, {"toggle B", -352, 24}});
}

TEST(TapWindows, LevelTwo)
{
    levelrun::expectWindows(2, levelTwo(), {{"C1", -264, 132}, {"lock", -312, 288}, {"push block", -220, 200}});
}

TEST(TapWindows, LevelFour)
{
    levelrun::expectWindows(4, levelFour(),
                            {{"walk/run toggle, run", -160, 100},
                             {"walk/run toggle, walk", 0, 60},
                             {"push hole, in", -48, 28},
                             {"push hole, out", -44, 44},
                             {"pad A", -48, 116},
                             {"mole hole M1", -168, 116},
                             {"spring", -24, 108}});
}

// The rotating spike's tap follows the spike toggle's at once, so its window starts there.
TEST(TapWindows, LevelEleven)
{
    levelrun::expectWindows(11, levelEleven(),
                            {{"spike toggle", -136, 112}, {"rotating spike", 0, 184}, {"P1", -340, 216}, {"toggle block", -396, 400}});
}

TEST(TapWindows, LevelThirtyFive)
{
    levelrun::expectWindows(35, levelThirtyFive(), {{"toggle block", -356, 152}, {"push enemy", -64, 88}});
}

TEST(TapWindows, LevelThirtyNine)
{
    levelrun::expectWindows(39, levelThirtyNine(), {{"spring", -24, 68}});
}

} // namespace tap_windows_test
