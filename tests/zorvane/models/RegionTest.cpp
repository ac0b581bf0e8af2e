/*
 * Runs small games in an engine harness and checks how regions are built, when they report actors
 * and what scripts can call on them. The game data is prepared first, the harness loads its scene,
 * and the region is then fetched by id or made with createBoxRegion. Actors are put in and taken
 * out by direct calls, and innerUpdate turns those changes into events. The same decagon is loaded
 * with full physics and in the simple mode to compare the two.
 */
#include "support/ActorGame.h"
#include "zorvane/lang/ClassRegistry.h"
#include "zorvane/lang/Function.h"
#include "zorvane/models/ActorClasses.h"
#include "zorvane/models/actor/ActorTweenProperties.h"
#include "zorvane/models/Region.h"
#include "zorvane/models/collision/Masklist.h"

#include <gtest/gtest.h>

#include <cmath>

namespace region_test {

namespace {

using zorvane::Engine;
using zorvane::testsupport::EngineHarness;
namespace ag = zorvane::testsupport::actorgame;

// A scene with one region drawn as a convex outline of ten corners, 100 pixels across.
tools::builder::Game decagonGame()
{
    tools::builder::Game game = ag::game();
    tools::builder::Region region;
    region.id = 7;
    region.name = "Decagon";
    region.x = 100;
    region.y = 100;
    region.shape.kind = tools::builder::Shape::Kind::Polygon;
    for (int i = 0; i < 10; ++i) {
        const double a = i * 2 * 3.141592653589793 / 10;
        region.shape.points.push_back({std::round(50 + 50 * std::cos(a)), std::round(50 + 50 * std::sin(a))});
    }
    game.scenes.front().regions.push_back(region);
    // A pair with a group the physics matrix does not hold.
    game.groups.push_back({.id = 4, .name = "Coins"});
    game.cgroups.push_back({3, 40});
    return game;
}

TEST(Region, AConvexPieceWithMoreCornersThanAPolygonHoldsIsCutIntoAFan)
{
    EngineHarness game(decagonGame(), {.sceneID = ag::SCENE});
    auto region = game.engine().getRegion(7);
    ASSERT_TRUE(region);
    int fixtures = 0;
    for (b2Fixture* f = region->body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
        ++fixtures;
        EXPECT_TRUE(f->IsSensor());
    }
    // Box2D's usual limit is 8 corners a polygon, so ten corners need two pieces that share the
    // first corner, such as 0 to 7 and then 0, 7, 8, 9.
    EXPECT_EQ(fixtures, 2);
    EXPECT_EQ(region->getWidth(), 100);
    // The highest and lowest corners are at 50 +/- 47.55, which decagonGame rounds to 98 and 2,
    // hence 96 and not 100.
    EXPECT_EQ(region->getHeight(), 96);
}

TEST(Region, TheSimpleModeReadsOnlyTheBoundsOfARegionAndItsMasksCollideWithEveryPairedGroup)
{
    EngineHarness game(decagonGame(), {.sceneID = ag::SCENE, .physicsMode = 1});
    // This text is traced when an outline is split into convex pieces, so its absence shows that
    // the step was skipped.
    EXPECT_FALSE(game.traces.contains("THE POLY"));
    auto region = game.engine().getRegion(7);
    ASSERT_TRUE(region);
    EXPECT_EQ(region->getWidth(), 100);
    EXPECT_EQ(region->getX(), 100);
    auto ball = ag::make(game, ag::BALL, 0, 0);
    const auto& types = ball->HITBOX->collideTypes;
    // 40 is the partner in the pair {3, 40} that decagonGame adds.
    EXPECT_NE(std::find(types.begin(), types.end(), 40), types.end());
    EXPECT_NE(std::find(types.begin(), types.end(), physics::REGION_ID), types.end());
}

TEST(Region, LeavingAndComingBackBeforeAnUpdateFiresNothingAndLaterArrivalsGoFirst)
{
    EngineHarness game(ag::game(), {.sceneID = ag::SCENE});
    auto region = game.engine().createBoxRegion(0, 0, 10, 10);
    std::vector<int32_t> entered;
    region->whenActorEntered->add(zorvane::lang::Value(zorvane::lang::Function::closure([&](const zorvane::lang::Args& a) {
        entered.push_back(a.at(0).as<zorvane::models::Actor>()->ID);
        return zorvane::lang::Value();
    })));
    auto a = ag::make(game, ag::CRATE, 300, 300);
    auto b = ag::make(game, ag::CRATE, 400, 300);
    auto c = ag::make(game, ag::CRATE, 500, 300);
    region->addActor(*a);
    region->innerUpdate(10, true);
    // The first entry has been delivered and is forgotten here, so the crate counts as already
    // inside for what follows.
    entered.clear();
    region->removeActor(*a);
    region->addActor(*a);
    region->addActor(*b);
    region->addActor(*c);
    region->addActor(*c);
    region->innerUpdate(10, true);
    // The crate that left and returned is not reported, the one added twice is reported once, and
    // the last to arrive comes first.
    EXPECT_EQ(entered, (std::vector<int32_t>{c->ID, b->ID}));
    EXPECT_TRUE(region->containsActor(*a));
    // An actor gone from the engine no longer counts as inside.
    game.engine().removeActor(b);
    // The region was not told of the removal; its own update has to drop the actor.
    region->innerUpdate(10, true);
    EXPECT_FALSE(region->getContainedActors().contains(b->ID));
}

} // namespace

namespace {

TEST(ActorClasses, ScriptsReachActorsAndRegionsByNameWithTheirDefaults)
{
    // Registration comes before the lookups by name below.
    zorvane::models::registerActorClasses();
    EngineHarness game(ag::game(), {.sceneID = ag::SCENE});
    auto ball = ag::make(game, ag::BALL, 10, 20);
    ball->realX += 0.5;
    const zorvane::lang::ObjectPtr object = ball;
    // Without an argument getX rounds 10.5 to 11; with false it gives the exact value.
    EXPECT_EQ(zorvane::lang::getMember(object, "getX").call().asDouble(), 11);
    EXPECT_EQ(zorvane::lang::getMember(object, "getX").call({false}).asDouble(), 10.5);
    zorvane::lang::getMember(object, "growTo").call();
    EXPECT_TRUE(ball->tweenProps->realScaleXY->active);
    auto region = game.engine().createBoxRegion(200, 300, 40, 40);
    const zorvane::lang::ObjectPtr regionObject = region;
    zorvane::lang::getMember(regionObject, "setRegionSize").call({100, 40});
    EXPECT_EQ(region->getWidth(), 100);
    // The left edge stays at 200 while the width grows from 40 to 100. Growing about the centre
    // would have moved it to 170.
    EXPECT_EQ(region->getX(), 200);
    EXPECT_TRUE(zorvane::lang::getMember(regionObject, "getID").isFunction());
}

} // namespace

} // namespace region_test
