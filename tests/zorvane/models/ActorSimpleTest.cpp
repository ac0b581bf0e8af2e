/*
 * Drives actors in the engine's simple mode and checks where they stop, which collision records
 * listeners receive and when a region sees an actor cross it. A test places its actors, sets a
 * speed or calls a move directly, runs steps and then reads positions and logs. The logs live
 * outside the listeners, so a later phase clears them before it counts again. The last test needs
 * a tiled scene and therefore sets up its own harness instead of using a fixture.
 */
#include "support/ActorGame.h"
#include "zorvane/event/Event.h"
#include "zorvane/lang/Function.h"
#include "zorvane/models/Region.h"
#include "zorvane/models/actor/Collision.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace actor_simple_test {

namespace {

using zorvane::Engine;
using zorvane::lang::Args;
using zorvane::lang::Function;
using zorvane::lang::Value;
using zorvane::models::Actor;
using zorvane::models::ActorPtr;
using zorvane::models::actor::Collision;
using zorvane::testsupport::EngineHarness;
namespace ag = zorvane::testsupport::actorgame;

class SimpleMode : public testing::Test {
protected:
    EngineHarness game{ag::game(), {.sceneID = ag::SCENE, .physicsMode = 1}};
    Engine& engine = game.engine();
};

TEST_F(SimpleMode, AMovingActorStopsFlushAgainstAWallWhateverItsSpeed)
{
    ASSERT_TRUE(Engine::NO_PHYSICS);
    // stopX is the expected resting place; -1e9 is a marker for the case in which the ball gets
    // past the wall.
    struct Case {
        double speed;
        double startX;
        double wallX;
        double stopX;
    };
    // The ball is 32 pixels wide; moving right it stops with its right edge on the wall's left
    // edge, moving left with its left edge on the wall's right edge. A step whose destination
    // is free jumps: 100 pixels a step pass the 32-pixel wall untouched.
    const std::vector<Case> cases = {
        {10, 0, 100, 68},     {35, 0, 100, 68},     {100, 0, 100, 68},   {500, 0, 100, 68},
        {25, 10.5, 100, 68},  {-35, 200, 40, 72},   {-300, 200, 40, 72}, {-1000, 200, 40, -1e9},
    };
    // A step moves the ball by a tenth of its speed. At 500 it goes from 0 to 50 and would then
    // land on 100, inside the wall, so it is held at 68. At -1000 it goes 200, 100, 0, and both
    // landings miss the wall at 40 to 72.
    for (const Case& c : cases) {
        ActorPtr wall = ag::make(game, ag::GROUND, c.wallX, 0);
        ActorPtr ball = ag::make(game, ag::BALL, c.startX, 0);
        ball->xSpeed = c.speed;
        for (int i = 0; i < 100; ++i) game.steps(1);
        if (c.stopX < -1e8) {
            EXPECT_LT(ball->getX(), c.wallX) << c.speed << " passed through";
            EXPECT_NE(ball->xSpeed, 0);
        } else {
            EXPECT_EQ(ball->getX(), c.stopX) << c.speed << " from " << c.startX;
            EXPECT_EQ(ball->xSpeed, 0) << c.speed << " from " << c.startX;
        }
        engine.removeActor(ball);
        engine.removeActor(wall);
        game.steps(1);
    }
}

TEST_F(SimpleMode, CollisionsAreRecordedInLinkedPairsAndDroppedWhenNotFoundAgain)
{
    ActorPtr wall = ag::make(game, ag::GROUND, 100, 0);
    ActorPtr ball = ag::make(game, ag::BALL, 60, 0);
    std::vector<std::shared_ptr<Collision>> records;
    ball->whenCollided->add(Value(Function::closure([&](const Args& a) {
        records.push_back(a.at(0).as<Collision>());
        return Value();
    })));
    // Speed 100 carries the ball 10 pixels, from 60 to 70, which would put its right edge 2 pixels
    // into the wall, so one step gives one record.
    ball->xSpeed = 100;
    game.steps(1);
    ASSERT_EQ(records.size(), 1u);
    const auto& record = records.front();
    EXPECT_TRUE(record->thisFromRight);
    EXPECT_TRUE(record->solidCollision);
    EXPECT_EQ(record->otherActor, wall.get());
    // The link is a weak pointer and has to be locked and tested before use. The partner tells the
    // same contact from the wall's side, so the ball's right side appears there as otherFromRight.
    auto partner = record->linkedCollision.lock();
    ASSERT_TRUE(partner);
    EXPECT_EQ(partner->thisActor, wall.get());
    EXPECT_TRUE(partner->otherFromRight);
    // Only a move marks the records stale: standing against the wall, the collision goes on.
    records.clear();
    game.steps(2);
    EXPECT_EQ(records.size(), 2u);
    // Moving away, it is not found again and goes.
    ball->xSpeed = -10;
    records.clear();
    game.steps(2);
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(ball->collisionsCount, 0);
}

TEST_F(SimpleMode, DeadActorsDoNotCollide)
{
    ActorPtr wall = ag::make(game, ag::GROUND, 100, 0);
    ActorPtr ball = ag::make(game, ag::BALL, 0, 0);
    wall->die();
    game.steps(1);
    // Twenty steps of 10 pixels bring the ball to about 200, while a living wall would have held
    // it at 68.
    ball->xSpeed = 100;
    game.steps(20);
    EXPECT_GT(ball->getX(), 150);
}

TEST_F(SimpleMode, MovesWithoutTestsUnlessAsked)
{
    ActorPtr wall = ag::make(game, ag::GROUND, 40, 0);
    ActorPtr ball = ag::make(game, ag::BALL, 0, 0);
    ball->moveActorBy(0, 0, false);
    ball->moveActorBy(100, 0);
    EXPECT_EQ(ball->getX(), 100);
    // setX tests only with continuous collision.
    ball->setX(0);
    ball->setX(100, false, false);
    EXPECT_EQ(ball->getX(), 100);
    ball->setX(0);
    ball->continuousCollision = true;
    // At 50 the ball would cover 50 to 82 and overlap the wall, so it stops with its right edge at
    // 40, which is x 8.
    ball->setX(50, false, false);
    EXPECT_EQ(ball->getX(), 8);
    // The target is 3 across and 4 down, 5 away, but the move is 10 long and is not cut short at
    // the target: its downward part is 10 * 4 / 5 = 8.
    ball->moveActorTowards(ball->realX + 3, ball->realY + 4, 10, true);
    EXPECT_DOUBLE_EQ(ball->getY(false), 8);
}

TEST_F(SimpleMode, RegionsSeeActorsCrossingThemOnceEachWay)
{
    // The ball's right edge starts at 92, short of the region, and 150 moves of one pixel bring
    // its left edge to 210, past the far side at 140. It overlaps the region for many steps, yet
    // each listener may run just once.
    auto region = engine.createBoxRegion(100, 0, 40, 40);
    std::vector<std::string> events;
    region->whenActorEntered->add(Value(Function::closure([&](const Args&) {
        events.push_back("enter");
        return Value();
    })));
    region->whenActorExited->add(Value(Function::closure([&](const Args&) {
        events.push_back("exit");
        return Value();
    })));
    // A free move jumps past regions; a sweep walks through them pixel by pixel.
    ActorPtr ball = ag::make(game, ag::BALL, 60, 4);
    for (int i = 0; i < 150; ++i) {
        ball->moveActorBy(1, 0, false, true);
        game.steps(1);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"enter", "exit"}));
    EXPECT_FALSE(region->containsActor(*ball));
}

// The actor game with a floor of solid tiles on the main layer: row 10, y 320 to 352.
tools::builder::Game tiledGame()
{
    namespace b = tools::builder;
    b::Game g = ag::game();
    g.shapes.push_back({.id = 0, .points = {{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    b::Tileset& tiles = g.tilesets.emplace_back();
    tiles.id = 7;
    tiles.name = "Floor";
    tiles.tiles = {{.id = 0, .collision = 0, .durations = {100}}};
    b::Scene& scene = g.scenes.front();
    // Runs fill the layer row by row and count tiles, not pixels. The first run names no tileset
    // and leaves 10 whole rows empty; the second puts a tile in each column of the next row.
    const auto columns = static_cast<int16_t>(scene.width / 32);
    scene.tileLayers.push_back(
        {.layerID = ag::LAYER, .runs = {{.length = static_cast<int16_t>(10 * columns)}, {.tileset = 7, .tile = 0, .length = columns}}});
    return g;
}

// Counts what both listeners hear of one contact. Mismatches are collected with their step number
// instead of being asserted inside a listener, so a test can check them once after its steps.
class SimpleRecords : public SimpleMode {
protected:
    // Heard on the ball's own list and on the scene's list for [ground type][ball type]: what
    // went wrong, by step.
    void listen(const ActorPtr& ballActor, const ActorPtr& wallActor)
    {
        // Held plainly: a listener holding its actor would keep it alive for good.
        Actor* ball = ballActor.get();
        Actor* wall = wallActor.get();
        ball->whenCollided->add(Value(Function::closure([this, ball, wall](const Args& a) {
            auto c = a.at(0).as<Collision>();
            ++heardByBall;
            // The ball stands to the left of the wall, so its own record must show the right side
            // and not the left. The scene's record has the wall as thisActor and shows the
            // reverse.
            if (c->thisActor != ball || c->otherActor != wall || !c->thisFromRight || c->thisFromLeft)
                wrong.push_back("ball's record in step " + std::to_string(step));
            return Value();
        })));
        auto& list = engine.whenCollidedEvents[ag::GROUND][ag::BALL];
        if (!list) list = zorvane::event::makeEvent();
        list->add(Value(Function::closure([this, ball, wall](const Args& a) {
            auto c = a.at(0).as<Collision>();
            ++heardByScene;
            if (c->thisActor != wall || c->otherActor != ball || !c->thisFromLeft || c->thisFromRight)
                wrong.push_back("scene's record in step " + std::to_string(step));
            return Value();
        })));
    }
    // The ball, flush against the wall, pushes into it in every step.
    void push(const ActorPtr& ball, int steps)
    {
        // Stopping at the wall sets the speed to 0, so it is given again before each step. The
        // counter is a member so that the listeners can name the step.
        for (step = 0; step < steps; ++step) {
            ball->xSpeed = 10;
            game.steps(1);
        }
    }

    int heardByBall = 0;
    int heardByScene = 0;
    int step = 0;
    std::vector<std::string> wrong;
};

TEST_F(SimpleRecords, ASceneListenerOfTheOtherSideLeavesEveryRecordItsOwnSides)
{
    ActorPtr wall = ag::make(game, ag::GROUND, 100, 0);
    ActorPtr ball = ag::make(game, ag::BALL, 68, 0);
    listen(ball, wall);
    push(ball, 6);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(wrong.empty()) << wrong.front();
    EXPECT_EQ(heardByBall, 6);
    EXPECT_EQ(heardByScene, 6);
    EXPECT_EQ(ball->getX(), 68);
}

TEST_F(SimpleRecords, NothingIsHeardWhileEitherSideDoesNotHandleCollisions)
{
    // The first pass switches off the ball and the second the wall: either side alone must silence
    // both lists.
    for (bool ballHandles : {false, true}) {
        SCOPED_TRACE(ballHandles);
        ActorPtr wall = ag::make(game, ag::GROUND, 100, 0);
        ActorPtr ball = ag::make(game, ag::BALL, 68, 0);
        listen(ball, wall);
        (ballHandles ? wall : ball)->handlesCollisions = false;
        heardByBall = heardByScene = 0;
        push(ball, 3);
        EXPECT_EQ(heardByBall, 0);
        EXPECT_EQ(heardByScene, 0);
        EXPECT_EQ(ball->getX(), 68); // it still stops at the wall
        engine.removeActor(ball);
        engine.removeActor(wall);
        // The scene's list outlives the pass, and its listener holds plain pointers to the two
        // actors just removed, so it is dropped before the next step.
        engine.whenCollidedEvents.clear();
        game.steps(1);
    }
}

TEST(SimpleTerrain, OnlyTheSideThatTouchedTheTilesSaysItHitATile)
{
    EngineHarness game{tiledGame(), {.sceneID = ag::SCENE, .physicsMode = 1}};
    ActorPtr ball = ag::make(game, ag::BALL, 64, 280);
    std::shared_ptr<Collision> landing;
    ball->whenCollided->add(Value(Function::closure([&landing](const Args& a) {
        if (!landing) landing = a.at(0).as<Collision>();
        return Value();
    })));
    // The ball's bottom edge starts at 312, and a move of 10 pixels would take it to 322, 2 pixels
    // into the floor. The loop ends with the first record or after 10 tries.
    for (int i = 0; i < 10 && !landing; ++i) {
        ball->ySpeed = 100;
        game.steps(1);
    }
    ASSERT_TRUE(landing);
    auto* terrain = dynamic_cast<Actor*>(landing->otherActor);
    ASSERT_NE(terrain, nullptr);
    EXPECT_EQ(terrain->ID, Actor::TERRAIN_ACTOR_ID);
    EXPECT_TRUE(landing->thisFromBottom);
    EXPECT_TRUE(landing->thisCollidedWithTile);
    EXPECT_FALSE(landing->otherCollidedWithTile);
    auto seenByTerrain = landing->linkedCollision.lock();
    ASSERT_TRUE(seenByTerrain);
    EXPECT_FALSE(seenByTerrain->thisCollidedWithTile);
    EXPECT_TRUE(seenByTerrain->otherCollidedWithTile);
    EXPECT_EQ(ball->getY(), 320 - 32);
}

} // namespace

} // namespace actor_simple_test
