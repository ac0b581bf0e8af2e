// The rotating spike block on a small level: a 64 x 32 block at (100, 200) standing on its own
// collision tiles.
#include "scripts/terrain/TerrainGame.h"

#include <gtest/gtest.h>

namespace design_348_348_test {

using terraintest::TerrainGame;

namespace {

std::string block(const std::string& values)
{
    return "actor 1 RotatingSpike 100 200 layer=0\n" + (values.empty() ? "" : "attach 1 Design_348_348" + values + "\n");
}

} // namespace

// A tap's release starts the turn: the first part at once, the second 160 ms later from spikes
// up and 240 ms later from spikes down, and at 580 ms the other direction's animations, which
// are its normal and pressed ones from then on.
TEST(RotatingSpike, TurnsInTwoPartsTimedByTheDirectionItStartsFrom)
{
    struct Case {
        const char* values;
        const char* first;
        const char* second;
        int secondAt; // steps after the release
        const char* turned;
        const char* turnedPressed;
        bool up;
    };
    const Case cases[] = {
        {"", "Rotate_SpikeUp_Part1", "Rotate_SpikeUp_Part2", 16, "Out_SpikeDown", "Press_SpikeDown", false},
        {" _SpikesUP=false _NormalAnimation=Out_SpikeDown _PressedAnimation=Press_SpikeDown", "Rotate_SpikeDown_Part1",
         "Rotate_SpikeDown_Part2", 24, "Out_SpikeUp", "Press_SpikeUp", true},
    };
    TerrainGame game({block(cases[0].values), block(cases[1].values)});
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.first);
        if (i > 0) game.enter(2);
        auto spike = game.actor(1);
        game.steps(41);
        game.tap(spike);
        EXPECT_EQ(spike->getAnimation(), c.first);
        EXPECT_EQ(game.playing(643), 1);
        game.steps(c.secondAt - 1);
        EXPECT_EQ(spike->getAnimation(), c.first);
        game.steps(1);
        EXPECT_EQ(spike->getAnimation(), c.second);
        game.steps(57 - c.secondAt);
        EXPECT_EQ(spike->getAnimation(), c.second);
        EXPECT_TRUE(spike->getValue("RotatingSpikeBehavior", "_Spinning").asBool());
        game.steps(1);
        EXPECT_EQ(spike->getAnimation(), c.turned);
        EXPECT_EQ(spike->getValue("RotatingSpikeBehavior", "_PressedAnimation").toString(), c.turnedPressed);
        EXPECT_EQ(spike->getValue("RotatingSpikeBehavior", "_SpikesUP").asBool(), c.up);
        // Squashed to 0.95 x 0.9 from 580 ms, back to 1 x 1 from 780 ms.
        game.steps(20);
        EXPECT_NEAR(spike->realScaleY, 0.9, 0.01);
        game.steps(10);
        EXPECT_DOUBLE_EQ(spike->realScaleY, 1.0);
    }
}

// A tap during the turn is ignored; a finger still on the block when the turn ends presses it
// at once, since its new normal animation shows.
TEST(RotatingSpike, TakesNoTapWhileItTurnsAndAHeldFingerPressesItAfterwards)
{
    TerrainGame game(block(""));
    auto spike = game.actor(1);
    game.steps(41);
    game.tap(spike);
    game.steps(10);
    game.tap(spike);
    EXPECT_EQ(game.playing(642), 1);
    game.down(spike);
    game.steps(44);
    EXPECT_EQ(spike->getAnimation(), "Rotate_SpikeUp_Part2");
    game.steps(2);
    EXPECT_EQ(spike->getAnimation(), "Press_SpikeDown");
    EXPECT_EQ(game.playing(642), 2);
}

// It stands on the columns of the point 25 px right of its left edge ((100 + 25) / 32 = 3) in
// the row of its centre (216 / 32 = 6): one when "TileWidth" is 1, two from 2 on, none below 1.
// Killed, even before its pop-in, it takes them away, recycles its bubble and bursts into 12
// spike fragments (355) and 6 dust puffs with the break sound.
TEST(RotatingSpike, StandsOnItsColumnsAndBurstsWhenKilled)
{
    struct Case {
        const char* width;
        std::vector<std::pair<int, int>> cells;
    };
    const Case cases[] = {{"0", {}}, {"1", {{6, 3}}}, {"2", {{6, 3}, {6, 4}}}, {"3", {{6, 3}, {6, 4}}}};
    std::vector<std::string> scenes;
    for (const Case& c : cases) scenes.push_back(block(std::string(" _TileWidth=") + c.width));
    TerrainGame game(scenes);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].width);
        if (i > 0) game.enter(static_cast<int>(i) + 1);
        game.steps(1);
        EXPECT_EQ(game.tiles(), cases[i].cells);
        auto spike = game.actor(1);
        const auto bubble = spike->getValue("RotatingSpikeBehavior", "_PressAnimation");
        ASSERT_FALSE(bubble.isNull());
        zorvane::behavior::Script::recycleActor(spike);
        EXPECT_TRUE(game.tiles().empty());
        EXPECT_TRUE(bubble.as<zorvane::models::Actor>()->recycled);
        EXPECT_EQ(game.live(355).size(), 12u);
        EXPECT_EQ(game.live(33).size(), 6u);
        EXPECT_EQ(game.playing(560), 1);
    }
}

} // namespace design_348_348_test
