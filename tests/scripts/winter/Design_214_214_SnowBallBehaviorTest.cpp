// The snowball on a small level: what each kind of contact does to it and to what it touches,
// from collision records made by hand; its rolling, falling and smoke trail; its end.
#include "scripts/winter/WinterGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace design_214_214_snow_ball_behavior_test {

using wintertest::ActorPtr;
using wintertest::collide;
using wintertest::Script;
using wintertest::Touch;
using wintertest::WinterGame;
using zorvane::lang::Value;

namespace {

constexpr const char* BALL = "SnowBallBehavior";

// A snowball (its top-left corner at (100, 100), 40 x 40) and one actor of every kind it can
// touch, none touching another.
constexpr const char* GALLERY = "actor 1 Snowball 100 100 layer=0\n"
                                "actor 2 IceBlock 100 300 layer=0\n"
                                "actor 3 IceBlock 200 300 layer=0\n"
                                "actor 4 IceWall 300 100 layer=0\n"
                                "actor 5 IceWall 360 100 layer=0\n"
                                "actor 6 Wall 420 100 layer=0\n"
                                "actor 7 Spring 480 100 layer=0\n"
                                "actor 8 Spikes 540 100 layer=0\n"
                                "actor 9 Snowball 100 400 layer=0\n"
                                "actor 10 IceWithoutStage 300 300 layer=0\n"
                                "attach 3 Design_205_205_IceBlockBehavior _DestructionStage=B\n"
                                "attach 5 Design_205_205_IceBlockBehavior _DestructionStage=B\n";
constexpr int GROUND = 0, WHOLE_BLOCK = 2, CRACKED_BLOCK = 3, WHOLE_WALL = 4, CRACKED_WALL = 5, WALL = 6, SPRING = 7,
              SPIKES = 8, OTHER_BALL = 9, NO_STAGE = 10;

bool gone(const ActorPtr& a) { return !a->isAlive(); }
void set(const ActorPtr& ball, const char* field, const Value& v) { ball->setValue(BALL, field, v); }
bool flag(const ActorPtr& ball, const char* field) { return ball->getValue(BALL, field).asBool(); }

} // namespace

// Bottom contacts test the ground (points more than 38 px below its top, rounded to whole
// pixels) and break ice blocks it falls on; top contacts break ice blocks it is thrown against;
// side contacts break it on walls and springs touched on their side, cracking or destroying ice
// walls; and then, whatever the sides, it breaks on snowballs (taking them along) and hazards.
// Nothing breaks before it is in play; an ice block only while it is falling and not already
// breaking one.
TEST(Snowball, EachKindOfContactDoesWhatItsSidesAndTheOtherActorSay)
{
    struct Case {
        const char* name;
        int other;
        Touch touch;
        bool active = true;
        bool falling = true;
        bool breaking = false;
        // What follows.
        bool ballGone = false;
        bool otherGone = false;
        const char* look = nullptr;  // the other's animation afterwards, when it stays
        const char* stage = nullptr; // its destruction stage afterwards
        std::map<int, int> sounds = {};
        std::vector<std::string> haptics = {};
        bool ground = false;
    };
    const Touch bottom{.thisFromBottom = true, .points = {{120, 141}}};
    const Touch top{.thisFromTop = true};
    const Touch intoLeftSide{.thisFromRight = true, .otherFromLeft = true};
    const Touch intoRightSide{.thisFromLeft = true, .otherFromRight = true};
    const std::string light = "impactHaptic light", medium = "impactHaptic medium";
    const Case cases[] = {
        {.name = "A: a point 41 px down is ground", .other = GROUND, .touch = bottom, .ground = true},
        {.name = "A: 38.6 px rounds to 39: ground", .other = GROUND, .touch = {.thisFromBottom = true, .points = {{120, 138.6}}},
         .ground = true},
        {.name = "A: 38.4 px rounds to 38: no ground", .other = GROUND,
         .touch = {.thisFromBottom = true, .points = {{120, 138.4}}}},
        {.name = "A: falling onto a whole ice block cracks it", .other = WHOLE_BLOCK, .touch = bottom, .ballGone = true,
         .look = "B_Normal", .stage = "B", .sounds = {{575, 1}}, .haptics = {light}, .ground = true},
        {.name = "A: falling onto a cracked ice block destroys it", .other = CRACKED_BLOCK, .touch = bottom, .ballGone = true,
         .otherGone = true, .sounds = {{573, 1}}, .haptics = {medium}, .ground = true},
        {.name = "A: onto ice without falling", .other = WHOLE_BLOCK, .touch = bottom, .falling = false, .look = "A_Normal",
         .stage = "A", .ground = true},
        {.name = "A: onto ice while breaking one", .other = WHOLE_BLOCK, .touch = bottom, .breaking = true, .look = "A_Normal",
         .stage = "A", .ground = true},
        {.name = "A: onto ice before its play", .other = WHOLE_BLOCK, .touch = bottom, .active = false, .look = "A_Normal",
         .stage = "A", .ground = true},
        {.name = "A: onto ice that has no stage", .other = NO_STAGE, .touch = bottom, .ballGone = true, .look = "B_Normal",
         .sounds = {{575, 1}}, .haptics = {light}, .ground = true},
        {.name = "B: thrown up against a whole ice block", .other = WHOLE_BLOCK, .touch = top, .ballGone = true,
         .look = "B_Normal", .stage = "B", .sounds = {{575, 1}}, .haptics = {light}},
        {.name = "B: a top contact is no wall hit", .other = WALL, .touch = {.thisFromTop = true, .otherFromLeft = true}},
        {.name = "C: into a whole ice wall", .other = WHOLE_WALL, .touch = intoLeftSide, .ballGone = true, .look = "Stage02",
         .stage = "B", .sounds = {{575, 1}}, .haptics = {light}},
        {.name = "C: into a cracked ice wall", .other = CRACKED_WALL, .touch = intoRightSide, .ballGone = true,
         .otherGone = true, .sounds = {{573, 1}}, .haptics = {medium}},
        {.name = "C: into a wall", .other = WALL, .touch = intoLeftSide, .ballGone = true, .sounds = {{586, 1}}},
        {.name = "C: into a spring", .other = SPRING, .touch = intoRightSide, .ballGone = true, .sounds = {{586, 1}}},
        {.name = "C: into a wall before its play", .other = WALL, .touch = intoLeftSide, .active = false},
        {.name = "C: onto a wall's top", .other = WALL, .touch = {.thisFromLeft = true, .otherFromTop = true}},
        {.name = "D: another snowball", .other = OTHER_BALL, .touch = intoLeftSide, .ballGone = true, .otherGone = true,
         .sounds = {{586, 1}}, .haptics = {light}},
        {.name = "D: another snowball before its play", .other = OTHER_BALL, .touch = intoLeftSide, .active = false},
        {.name = "D: spikes", .other = SPIKES, .touch = intoLeftSide, .ballGone = true, .sounds = {{586, 1}}, .haptics = {light}},
        {.name = "A then D: landing on spikes", .other = SPIKES, .touch = bottom, .ballGone = true, .sounds = {{586, 1}},
         .haptics = {light}, .ground = true},
    };
    WinterGame game(GALLERY);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.enter(1);
        auto ball = game.actor(1);
        auto other = c.other == GROUND ? nullptr : game.actor(c.other);
        set(ball, "_Active", Value(c.active));
        set(ball, "_Falling", Value(c.falling));
        set(ball, "_BreakingBlock", Value(c.breaking));
        collide(ball, other, c.touch);
        EXPECT_EQ(gone(ball), c.ballGone);
        if (!c.ballGone) {
            EXPECT_EQ(flag(ball, "_HitGround"), c.ground);
        }
        if (other) {
            EXPECT_EQ(gone(other), c.otherGone);
            if (c.look) {
                EXPECT_EQ(other->getAnimation(), c.look);
            }
            if (c.stage) {
                EXPECT_EQ(other->getValue("IceBlockBehavior", "_DestructionStage").toString(), c.stage);
            }
        }
        for (int sound : {573, 575, 586}) {
            const auto heard = c.sounds.find(sound);
            EXPECT_EQ(game.playing(sound), heard == c.sounds.end() ? 0 : heard->second) << sound;
        }
        EXPECT_EQ(game.hapticCalls(), c.haptics);
    }
}

// Only exactly "right" rolls right. On the ground it rolls at its speed; while freshly shot at
// its speed plus its shooting speed, in the air as well; in the air otherwise it keeps its x
// velocity.
TEST(Snowball, RollsRightOnlyForTheExactTextRight)
{
    struct Case {
        const char* direction;
        bool shooting;
        bool ground;
        double velocity;
    };
    const Case cases[] = {{"right", false, true, 8},   {"Right", false, true, -8}, {"left", false, true, -8},
                          {"", false, true, -8},       {"right", true, false, 15}, {"Right", true, false, -15},
                          {"right", false, false, 3}};
    WinterGame game("actor 1 Snowball 100 100 layer=0\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.direction) + (c.shooting ? " shooting" : "") + (c.ground ? " on the ground" : " in the air"));
        game.enter(1);
        auto ball = game.actor(1);
        ball->setXVelocity(3);
        set(ball, "_Direction", Value(c.direction));
        set(ball, "_Moving", Value(true));
        set(ball, "_Shooting", Value(c.shooting));
        set(ball, "_HitGround", Value(c.ground));
        game.steps(1);
        EXPECT_NEAR(ball->getXVelocity(), c.velocity, 1e-4);
    }
}

// In play and off the ground, moving up or down faster than 1, it is falling 100 ms later; the
// ground ends it at once. Before its play it never falls.
TEST(Snowball, FallsAHundredMillisecondsAfterLeavingTheGround)
{
    WinterGame game("actor 1 Snowball 100 100 layer=0\n");
    for (bool active : {true, false}) {
        SCOPED_TRACE(active);
        game.enter(1);
        auto ball = game.actor(1);
        set(ball, "_Active", Value(active));
        ball->setYVelocity(-2);
        game.steps(10);
        EXPECT_FALSE(flag(ball, "_Falling"));
        game.steps(1);
        EXPECT_EQ(flag(ball, "_Falling"), active);
        set(ball, "_HitGround", Value(true));
        game.steps(1);
        EXPECT_FALSE(flag(ball, "_Falling"));
    }
}

// Rolling on a floor it leaves a puff every 200 ms behind its centre, 26 px below its top, each
// fading, shrinking and rising for 2 s; faded ones go when the next one is made. Its end takes
// the puffs still in its trail along, but not one that was recycled by someone else and taken
// again from the pool meanwhile. Recycled, it traces "Snowball killed" and bursts into 6 snow
// pieces and 6 dust puffs; with its behaviour disabled it vanishes without them.
TEST(Snowball, LeavesASmokeTrailAndTakesItAlongWhenItBursts)
{
    WinterGame game("actor 1 Snowball 100 100 layer=0\nactor 2 Floor 0 140 layer=0\n", "0,25");
    auto ball = game.actor(1);
    ball->setIgnoreGravity(false);
    set(ball, "_Moving", Value(true));
    set(ball, "_Active", Value(true));
    set(ball, "_Speed", Value(2)); // it stays in the view
    game.steps(3);
    auto puffs = game.live(33);
    ASSERT_EQ(puffs.size(), 1u);
    EXPECT_NEAR(puffs[0]->getX(), ball->getXCenter() - 12, 2);
    EXPECT_NEAR(puffs[0]->getY(), ball->getY() + 26, 1);
    game.steps(100);
    EXPECT_EQ(game.live(33).size(), 6u);
    game.steps(300);
    const std::size_t trail = game.live(33).size();
    EXPECT_LE(trail, 11u) << "faded puffs are cleared";
    EXPECT_GE(trail, 10u);

    // The newest puff, recycled by another script, and the pool's puffs taken until it comes back.
    auto theirs = game.live(33).back();
    Script::recycleActor(theirs);
    std::vector<ActorPtr> taken;
    do {
        taken.push_back(game.create(33, 10, 10));
    } while (taken.back() != theirs && taken.size() < 100);
    ASSERT_EQ(taken.back(), theirs);
    Script::recycleActor(ball);
    EXPECT_EQ(game.traced("Snowball killed"), 1);
    EXPECT_EQ(game.live(319).size(), 6u);
    EXPECT_EQ(game.live(33).size(), taken.size() + 6) << "the trail gone, the burst's six made";
    EXPECT_TRUE(theirs->isAlive());

    WinterGame quiet("actor 1 Snowball 100 100 layer=0\n");
    quiet.actor(1)->disableBehavior(BALL);
    Script::recycleActor(quiet.actor(1));
    EXPECT_EQ(quiet.traced("Snowball killed"), 0);
    EXPECT_TRUE(quiet.live(319).empty());
}

// Leaving the scene it is recycled, and so bursts.
TEST(Snowball, IsRecycledWhenItLeavesTheScene)
{
    WinterGame game("actor 1 Snowball 5 100 layer=0\n");
    auto ball = game.actor(1);
    game.steps(1);
    ball->setXVelocity(-30);
    game.steps(30);
    EXPECT_TRUE(gone(ball));
    EXPECT_EQ(game.traced("Snowball killed"), 1);
}

// It is drawn just above the hero; in a level without one it keeps its place and nothing fails.
// A rolling speed that is no number is refused once with a trace and leaves its velocity alone.
TEST(Snowball, FollowsTheHerosDepthWhenThereIsOneAndRefusesSpeedsThatAreNoNumbers)
{
    WinterGame game(std::vector<std::string>{"actor 1 Snowball 100 100 layer=0\nactor 2 Hero 200 100 layer=0\nactor 3 Hero 300 100 layer=0\n",
                     "actor 1 Snowball 100 100 layer=0\nactor 2 Wall 300 100 layer=0\n"});
    game.steps(1);
    EXPECT_GT(game.actor(1)->getZIndex(), game.actor(3)->getZIndex());

    game.enter(2);
    auto ball = game.actor(1);
    set(ball, "_Moving", Value(true));
    set(ball, "_Speed", Value(std::nan("")));
    for (int i = 0; i < 3; ++i) {
        set(ball, "_HitGround", Value(true));
        game.steps(1);
    }
    // Its puffs go just behind it; it stays behind the wall placed after it.
    EXPECT_LT(ball->getZIndex(), game.actor(2)->getZIndex());
    EXPECT_EQ(ball->getXVelocity(), 0);
    EXPECT_EQ(game.traced("SnowBallBehavior: a rolling speed of -nan refused") +
                  game.traced("SnowBallBehavior: a rolling speed of nan refused"),
              1);
}

} // namespace design_214_214_snow_ball_behavior_test
