// The tap cannon on a small level: a 48 x 32 cannon at (100, 200), facing right or left.
#include "scripts/terrain/TerrainGame.h"

#include <gtest/gtest.h>

namespace design_316_316_test {

using terraintest::TerrainGame;

// Ready 500 ms after it is made: a tap after its pop-in but before then presses it without a
// shot. Ready, a tap fires one shot from its muzzle (34 px right of its left edge facing right,
// 10 px left of it facing left, 13 px below its top) at 12 m/s its way, twice its width and
// mirrored to the left, with `_Left` set on a shot to the left; the cannon itself stays mirrored
// through its pulses. A second tap within 500 ms fires nothing.
TEST(TapCannon, FiresOneShotPerReadyTapFromItsMuzzleTheWayItFaces)
{
    struct Case {
        const char* values;
        double sign;
        double shotX;
    };
    const Case cases[] = {{"", 1, 134}, {" _DirectionRight=false", -1, 90}};
    std::vector<std::string> scenes;
    for (const Case& c : cases) {
        const std::string values = c.values;
        scenes.push_back("actor 1 TapCannon 100 200 layer=0\n" + (values.empty() ? "" : "attach 1 Design_316_316" + values + "\n"));
    }
    TerrainGame game(scenes);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.sign);
        if (i > 0) game.enter(2);
        auto cannon = game.actor(1);
        game.steps(1);
        EXPECT_EQ(cannon->realScaleX, c.sign);
        EXPECT_EQ(cannon->getAnimation(), "Pressed");
        game.steps(43);
        EXPECT_EQ(cannon->getAnimation(), "Normal");
        game.tap(cannon); // steps 45 and 46
        EXPECT_TRUE(game.live(456).empty());
        EXPECT_EQ(cannon->getAnimation(), "Normal");
        game.steps(10);
        EXPECT_NEAR(cannon->realScaleX, c.sign, 1e-9);

        game.down(cannon);
        game.steps(1);
        const auto shots = game.live(456);
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_EQ(shots[0]->getX(), c.shotX);
        EXPECT_EQ(shots[0]->getY(), 213);
        EXPECT_NEAR(shots[0]->getXVelocity(), 12 * c.sign, 1e-6);
        EXPECT_EQ(shots[0]->realScaleX, 2 * c.sign);
        EXPECT_EQ(shots[0]->getValue("ActorEvents_456", "_Left").asBool(), c.sign < 0);
        EXPECT_EQ(game.playing(626), 1);
        game.up(cannon);
        game.steps(40);
        EXPECT_NEAR(shots[0]->realScaleX, c.sign, 1e-9);
        game.tap(cannon);
        EXPECT_EQ(game.live(456).size(), 1u);
        EXPECT_EQ(game.playing(626), 1);
        game.steps(10);
        game.tap(cannon);
        EXPECT_EQ(game.live(456).size(), 2u);
    }
}

} // namespace design_316_316_test
