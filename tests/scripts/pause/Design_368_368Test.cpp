// The floating pause button on a small level: silent until the level switches it on, then a
// forwarder of its taps to the fixed button, by whether the engine is paused.
#include "scripts/SmallLevel.h"

namespace design_368_368_test {

namespace {

using zorvane::lang::Value;

// The pause screen's actors and the floating button (its middle at (216, 116)); the level's
// controller names the fixed one.
const std::string PLACED = std::string(smalllevel::PAUSE_PLACED) + "actor 13 FloatingPauseButton 200 100 layer=4\n";

using FloatingPauseButton = smalllevel::SmallLevel;

} // namespace

TEST_F(FloatingPauseButton, ForwardsItsTapsOnlyOnceTheLevelHasSwitchedItOn)
{
    start(PLACED, "_PauseButton=1");
    steps(51);
    auto floating = actor(13);
    auto tapFloating = [&] {
        silence();
        down(216, 116);
        steps(1);
        const int press = heard(531) + heard(532);
        up(216, 116);
        steps(1);
        return std::pair{press, heard(533) + heard(534)};
    };
    EXPECT_EQ(tapFloating(), (std::pair{0, 0}));
    EXPECT_FALSE(engine().isPaused());
    EXPECT_EQ(floating->getAnimation(), "Out");

    floating->setValue("PauseButtonFloatBehavior", "_SelfActive", Value(true));
    EXPECT_EQ(tapFloating(), (std::pair{1, 1}));
    EXPECT_TRUE(engine().isPaused()) << "a tap while the game runs opens the pause screen";
    EXPECT_EQ(actor(1)->getAnimation(), "In");
    EXPECT_EQ(haptics().calls.size(), 2u);
    steps(40);
    EXPECT_EQ(tapFloating(), (std::pair{1, 1}));
    EXPECT_TRUE(actor(1)->getValue("PauseButtonBehavior", "_IsUnpausing").asBool()) << "a tap while paused closes it";
    steps(30);
    EXPECT_FALSE(engine().isPaused());
    EXPECT_EQ(floating->getAnimation(), "Out") << "its face never changes";
}

} // namespace design_368_368_test
