// The spike toggle on a small level: a 64 x 96 block at (100, 200) whose spikes are a sensor of
// the hazards' group at its top (spikes up) or its bottom (spikes down).
#include "scripts/terrain/TerrainGame.h"

#include "physics/BodyExtras.h"

#include <gtest/gtest.h>

namespace design_352_352_test {

using terraintest::ActorPtr;
using terraintest::TerrainGame;

namespace {

const char* const TOGGLE = "actor 1 SpikeToggle 100 200 layer=0\n";

// The top edge, in scene pixels, of the hazards' shape the block shows; -1 when it shows none.
double spikesTop(const ActorPtr& a)
{
    for (b2Fixture* f = a->getBody() ? a->getBody()->GetFixtureList() : nullptr; f; f = f->GetNext()) {
        const auto* extras = physics::extrasOf(f);
        if (extras && extras->groupID == 6) return std::round(f->GetAABB(0).lowerBound.y * 10);
    }
    return -1;
}

} // namespace

// Its touch band leaves out "NegativeTouchBuffer" (16 here) pixels at the top and the bottom: a
// finger put down there is not taken, one in the middle presses it, and one that slides from the
// middle into the top strip lets it go.
TEST(SpikeToggle, TakesFingersOnlyInItsNarrowedBand)
{
    TerrainGame game(TOGGLE);
    auto toggle = game.actor(1);
    game.steps(41);
    ASSERT_EQ(toggle->getAnimation(), "UP_OUT");
    for (double dy : {-40.0, 40.0}) {
        game.down(toggle, dy);
        game.steps(2);
        EXPECT_EQ(toggle->getAnimation(), "UP_OUT") << dy;
        game.up(toggle);
        game.steps(1);
    }
    game.down(toggle);
    game.steps(1);
    EXPECT_EQ(toggle->getAnimation(), "UP_PRESSED");
    EXPECT_EQ(game.playing(532), 1);
    game.game->fingerMove(1, toggle->getXCenter(), toggle->getYCenter() - 40);
    game.steps(1);
    EXPECT_EQ(toggle->getAnimation(), "HALF");
}

// The release spins it ("HALF", no spikes) and 50 ms later it shows the other spike state, whose
// shapes it takes: the spikes at its bottom. A tap within those 50 ms changes nothing; the next
// tap turns the spikes up again. The release click is drawn: a draw of 0.9 gives 638.
TEST(SpikeToggle, FlipsFiftyMillisecondsAfterTheReleaseAndTakesTheShapesItShows)
{
    TerrainGame game(TOGGLE);
    auto toggle = game.actor(1);
    game.steps(41);
    EXPECT_EQ(spikesTop(toggle), 200);
    game.draws({0.9});
    game.tap(toggle);
    EXPECT_EQ(toggle->getAnimation(), "HALF");
    EXPECT_EQ(spikesTop(toggle), -1);
    EXPECT_EQ(game.playing(638), 1);
    EXPECT_TRUE(toggle->getValue("SpikeToggleBehavior", "_Spinning").asBool());
    game.tap(toggle);
    game.steps(2);
    EXPECT_EQ(toggle->getAnimation(), "HALF");
    game.steps(1);
    EXPECT_EQ(toggle->getAnimation(), "DOWN_OUT");
    EXPECT_FALSE(toggle->getValue("SpikeToggleBehavior", "_SpikesUP").asBool());
    EXPECT_EQ(spikesTop(toggle), 280);
    EXPECT_EQ(game.playing(532), 1);
    game.steps(40);
    game.tap(toggle);
    game.steps(5);
    EXPECT_EQ(toggle->getAnimation(), "UP_OUT");
    EXPECT_EQ(spikesTop(toggle), 200);
}

} // namespace design_352_352_test
