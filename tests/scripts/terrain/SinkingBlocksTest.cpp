// Ground blocks that sink under the walking spikes (actor types 47, 263 and 88), on a small
// level with a stand-in for the spike's own behaviour holding only its ground flag: a 40 x 40
// spike at (100, 100) over two 32 x 32 blocks A at (100, 136) and B at (132, 136).
#include "scripts/terrain/TerrainGame.h"

#include <gtest/gtest.h>

namespace sinking_blocks_test {

using terraintest::ActorPtr;
using terraintest::TerrainGame;
using zorvane::lang::Value;

namespace {

constexpr int SPIKE_TYPES[] = {47, 263, 88};

std::string scene(int spikeType, bool hero, const char* blockType = "GroundBlock")
{
    std::string text = "actor 1 Spike" + std::to_string(spikeType) + " 100 100 layer=0\n" + "actor 2 " + blockType +
                       " 100 136 layer=0\n" + "actor 3 " + blockType + " 132 136 layer=0\n";
    if (hero) text += "actor 4 Hero 250 300 layer=0\n";
    return text;
}

void onGround(const ActorPtr& spike, bool on) { spike->setValue("MovingSpikeBehavior", "_OnGround", Value(on)); }

zorvane::lang::ListPtr listOf(const ActorPtr& spike, int type)
{
    return spike->getValue("ActorEvents_" + std::to_string(type), "_CurrentlySteppingOn").list();
}

// Runs `check` for each spike type in a scene of its own.
template <class F>
void eachSpike(bool hero, F check)
{
    std::vector<std::string> scenes;
    for (int type : SPIKE_TYPES) scenes.push_back(scene(type, hero));
    TerrainGame game(scenes);
    for (std::size_t i = 0; i < std::size(SPIKE_TYPES); ++i) {
        SCOPED_TRACE(SPIKE_TYPES[i]);
        if (i > 0) game.enter(static_cast<int>(i) + 1);
        check(game, SPIKE_TYPES[i]);
    }
}

} // namespace

// A block is taken once the engine's actor pass has found it on screen, from the second step on.
// On ground, the spike sinks the block it stands on by 2 px at once. Walking onto B sinks B in
// the first step it stands on it, and A comes up in the next one: the list then holds both. The
// last block stays down when the spike walks off it, until it stands on another. Airborne, it
// moves nothing.
TEST(SinkingBlocks, SinkTheBlocksUnderASpikeOnGroundAndLeaveTheLastOneDown)
{
    eachSpike(true, [](TerrainGame& game, int type) {
        auto spike = game.actor(1), a = game.actor(2), b = game.actor(3);
        game.steps(2);
        EXPECT_EQ(a->getY(), 136); // airborne
        onGround(spike, true);
        game.steps(1);
        EXPECT_EQ(a->getY(), 138);
        game.steps(5);
        EXPECT_EQ(a->getY(), 138);
        spike->setX(125);
        game.steps(1);
        EXPECT_EQ(b->getY(), 138);
        EXPECT_EQ(a->getY(), 138);
        EXPECT_EQ(listOf(spike, type)->size(), 2u);
        game.steps(1);
        EXPECT_EQ(a->getY(), 136);
        EXPECT_EQ(listOf(spike, type)->size(), 1u);
        // Off every block: B alone in the list stays down.
        spike->setX(250);
        game.steps(10);
        EXPECT_EQ(b->getY(), 138);
        // Airborne over A again: nothing moves.
        onGround(spike, false);
        spike->setX(100);
        game.steps(5);
        EXPECT_EQ(a->getY(), 136);
        EXPECT_EQ(b->getY(), 138);
    });
}

// A block in the hero's own list is listed by the spike but never moved by it, neither down
// nor up.
TEST(SinkingBlocks, NeverMoveABlockTheHeroHolds)
{
    eachSpike(true, [](TerrainGame& game, int type) {
        auto spike = game.actor(1), a = game.actor(2), b = game.actor(3), hero = game.actor(4);
        hero->getValue("PlayerBehavior", "_CurrentlySteppingOn").list()->push_back(Value(a));
        game.steps(1); // the blocks' first actor pass finds them on screen
        onGround(spike, true);
        game.steps(1);
        EXPECT_EQ(listOf(spike, type)->size(), 1u);
        EXPECT_EQ(a->getY(), 136);
        spike->setX(125);
        game.steps(2);
        EXPECT_EQ(b->getY(), 138);
        EXPECT_EQ(a->getY(), 136);
        EXPECT_EQ(listOf(spike, type)->size(), 1u);
    });
}

// With no hero in the scene the script says so once and goes on: every block it presses moves.
// The spike also stretches 400 ms after it is made.
TEST(SinkingBlocks, WithoutAHeroTraceAndSinkAlone)
{
    eachSpike(false, [](TerrainGame& game, int type) {
        auto spike = game.actor(1), a = game.actor(2);
        EXPECT_TRUE(game.game->traces.contains("ActorEvents_" + std::to_string(type) + ": no hero in the scene"));
        game.steps(1);
        onGround(spike, true);
        game.steps(1);
        EXPECT_EQ(a->getY(), 138);
        game.steps(44);
        EXPECT_GT(spike->realScaleY, 1.0);
        EXPECT_DOUBLE_EQ(spike->realScaleX, 1.0);
    });
}

// The spike of type 88 also counts the ground of group 19; the others do not. Blocks showing
// "Pressed" or "In" are not taken.
TEST(SinkingBlocks, TakeTheirOwnGroundGroupsAndNoPressedOrHiddenBlock)
{
    std::vector<std::string> scenes;
    for (int type : SPIKE_TYPES) scenes.push_back(scene(type, true, "SquashGround"));
    scenes.push_back(scene(47, true));
    TerrainGame game(scenes);
    for (std::size_t i = 0; i < std::size(SPIKE_TYPES); ++i) {
        SCOPED_TRACE(SPIKE_TYPES[i]);
        if (i > 0) game.enter(static_cast<int>(i) + 1);
        game.steps(1);
        onGround(game.actor(1), true);
        game.steps(1);
        EXPECT_EQ(game.actor(2)->getY(), SPIKE_TYPES[i] == 88 ? 138 : 136);
    }
    game.enter(4);
    auto spike = game.actor(1), a = game.actor(2);
    game.steps(1);
    onGround(spike, true);
    for (const char* shown : {"Pressed", "In"}) {
        a->setAnimation(shown);
        game.steps(2);
        EXPECT_EQ(a->getY(), 136) << shown;
    }
    a->setAnimation("Normal");
    game.steps(1);
    EXPECT_EQ(a->getY(), 138);
}

} // namespace sinking_blocks_test
