#include "support/ActorGame.h"
#include "zorvane/event/Event.h"
#include "zorvane/lang/Function.h"
#include "zorvane/models/Region.h"
#include "zorvane/models/actor/Collision.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    ball->xSpeed = 100;
    game.steps(1);
    ASSERT_EQ(records.size(), 1u);
    const auto& record = records.front();
    EXPECT_TRUE(record->thisFromRight);
    EXPECT_TRUE(record->solidCollision);
    EXPECT_EQ(record->otherActor, wall.get());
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
    ball->setX(50, false, false);
    EXPECT_EQ(ball->getX(), 8);
    ball->moveActorTowards(ball->realX + 3, ball->realY + 4, 10, true);
    EXPECT_DOUBLE_EQ(ball->getY(false), 8);
}

TEST_F(SimpleMode, RegionsSeeActorsCrossingThemOnceEachWay)
{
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

} // namespace
