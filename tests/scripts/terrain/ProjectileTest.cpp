// The spinner's shard and the tap cannon's shot on a small level: an 8 x 8 projectile at
// (100, 100) overlapping two walls of group 4, or alone.
#include "scripts/terrain/TerrainGame.h"
#include "scripts/terrain/Burst.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace projectile_test {

using terraintest::ActorPtr;
using terraintest::TerrainGame;
using zorvane::lang::Value;

namespace {

std::string between(const char* type)
{
    return std::string("actor 1 ") + type + " 100 100 layer=0\nactor 2 Wall 90 80 layer=0\nactor 3 Wall 96 90 layer=0\n";
}

bool squashed(const ActorPtr& wall) { return wall->realScaleY > 1.0; }

// The (x, y) centre where each piece was made and its direction of flight in whole degrees, in
// the order made. Made in a step's actor pass, a piece moves once in that same pass: its place
// less one step of its velocity (pixels per step: metres per second / 10).
struct Piece {
    double x, y, degrees;
};
std::vector<Piece> piecesOf(TerrainGame& game, int type)
{
    std::vector<Piece> pieces;
    for (const auto& p : game.live(type)) {
        const double vx = p->getXVelocity(), vy = p->getYVelocity();
        const double degrees = std::round(std::atan2(p->getYVelocity(), p->getXVelocity()) / scripts::terrain::radians(1));
        pieces.push_back({p->getXCenter() - vx / 10, p->getYCenter() - vy / 10, degrees < 0 ? degrees + 360 : degrees});
    }
    return pieces;
}

void expectPieces(const std::vector<Piece>& got, const std::vector<Piece>& expected)
{
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(got[i].x, expected[i].x, 1e-6);
        EXPECT_NEAR(got[i].y, expected[i].y, 1e-6);
        EXPECT_EQ(got[i].degrees, expected[i].degrees);
    }
}

} // namespace

// The shot shatters at its first contact: invisible, without shapes, sound 627, three puffs and
// three pieces (452) from 10, 15 and 20 px below its top. Every draw is 0.5 here: each puff is
// set off sideways along the direction held before its own draw (0, then 45, then 135) and flies
// along its own (45, 135, 240: the middles of 0-90, 90-180, 180-300); the pieces fly at 45, 150
// and 250. It squashes both walls it touches, and is recycled 310 ms after the contact.
TEST(Projectile, TheShotShattersOnceSquashingEveryWallItTouches)
{
    TerrainGame game({between("CannonShot"), between("CannonShot")});
    for (bool left : {false, true}) {
        SCOPED_TRACE(left);
        if (left) game.enter(2);
        auto shot = game.actor(1);
        shot->setValue("ActorEvents_456", "_Left", Value(left));
        game.draws({0.5});
        game.steps(1);
        EXPECT_TRUE(shot->getValue("ActorEvents_456", "_Hit").asBool());
        EXPECT_EQ(shot->alpha, 0);
        EXPECT_EQ(shot->getBody()->GetFixtureList(), nullptr);
        EXPECT_EQ(game.playing(627), 1);
        const double cx = 104, a45 = 6 * std::cos(scripts::terrain::radians(45)), a135 = 6 * std::cos(scripts::terrain::radians(135));
        expectPieces(piecesOf(game, 33), {{cx + 6, 114, 45}, {cx + a45, 119, 135}, {cx + a135, 124, 240}});
        expectPieces(piecesOf(game, 452), {{cx, 112, 45}, {cx, 117, 150}, {cx, 122, 250}});
        for (const auto& piece : game.live(452)) EXPECT_EQ(piece->realScaleX, left ? -1 : 1);
        game.steps(5);
        EXPECT_TRUE(squashed(game.actor(2)) && squashed(game.actor(3)));
        EXPECT_EQ(game.live(452).size(), 3u);
        game.steps(25);
        EXPECT_FALSE(shot->recycled);
        game.steps(1);
        EXPECT_TRUE(shot->recycled);
    }
}

// The evil twin's `WasHitEvent` shatters a shot that touches nothing; a second one does nothing.
TEST(Projectile, WasHitShattersAShotOnlyOnce)
{
    TerrainGame game("actor 1 CannonShot 100 300 layer=0\n");
    auto shot = game.actor(1);
    game.steps(1);
    EXPECT_FALSE(shot->getValue("ActorEvents_456", "_Hit").asBool());
    shot->say("ActorEvents_456", "_customEvent_WasHitEvent", {});
    shot->say("ActorEvents_456", "_customEvent_WasHitEvent", {});
    EXPECT_EQ(shot->alpha, 0);
    EXPECT_EQ(game.live(452).size(), 3u);
    EXPECT_EQ(game.live(33).size(), 3u);
    EXPECT_EQ(game.playing(627), 1);
}

// The shard shatters at its first contact and squashes only the wall of that contact: six puffs,
// each drawing its direction (0 to 360) before it is placed, and six pieces, from 10 px below its
// top down by 5 px each.
TEST(Projectile, TheShardShattersOnceAndSquashesOnlyTheWallOfThatContact)
{
    TerrainGame game(between("Shard"));
    game.draws({0.5});
    game.steps(1);
    const auto puffs = piecesOf(game, 33);
    ASSERT_EQ(puffs.size(), 6u);
    for (std::size_t i = 0; i < puffs.size(); ++i) {
        EXPECT_NEAR(puffs[i].x, 104 - 6, 1e-6);
        EXPECT_NEAR(puffs[i].y, 100 + 10 + 5 * i + 4, 1e-6);
        EXPECT_EQ(puffs[i].degrees, 180);
    }
    EXPECT_EQ(game.live(452).size(), 6u);
    EXPECT_EQ(game.actor(1)->alpha, 0);
    game.steps(5);
    EXPECT_NE(squashed(game.actor(2)), squashed(game.actor(3)));
}

// The big spike hole sprays at every `SelfBreak`: six puffs and then ten spike fragments (355),
// both growing to twice their size linearly, only the puffs fading. The meteor's first contact
// asks the level controller for a frame pulse and recycles it: it bursts into six fragments
// (319) and six puffs, with 573.
TEST(EyeArena, TheSpikeHoleSpraysAtEverySelfBreakAndTheMeteorBurstsAtItsFirstContact)
{
    TerrainGame game("actor 1 SpikeHole 100 100 layer=0\nactor 2 Meteor 200 100 layer=0\nactor 3 Wall 190 80 layer=0\n"
                     "actor 4 Meteor 200 300 layer=0\nactor 5 Wall 190 280 layer=0\n");
    auto hole = game.actor(1), first = game.actor(2), second = game.actor(4);
    game.draws({0.0});
    hole->shout("_customEvent_SelfBreak", {});
    EXPECT_EQ(game.live(33).size(), 6u);
    EXPECT_EQ(game.live(355).size(), 10u);
    EXPECT_EQ(game.drawn, 32u); // the puffs' draws come first, then the fragments'
    hole->shout("_customEvent_SelfBreak", {});
    EXPECT_EQ(game.live(355).size(), 20u);
    EXPECT_EQ(hole->getAnimation(), "Empty");
    game.steps(100);
    const auto puff = game.live(33).front(), fragment = game.live(355).front();
    EXPECT_NEAR(puff->realScaleX, 1.5, 1e-9);
    EXPECT_NEAR(puff->alpha, 0.5, 1e-9);
    EXPECT_NEAR(fragment->realScaleX, 1.5, 1e-9);
    EXPECT_EQ(fragment->alpha, 1);

    // Both meteors touched their walls in the first step.
    EXPECT_TRUE(first->recycled && second->recycled);
    EXPECT_EQ(game.live(319).size(), 12u);
    EXPECT_EQ(game.level("_FramePulses"), 2);
    EXPECT_EQ(game.playing(573), 2);
}

} // namespace projectile_test
