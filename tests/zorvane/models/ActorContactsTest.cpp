/*
 * Runs whole engine steps and checks what actors and regions report about touching. Listeners
 * added to an actor's or a scene's collision event store the records they are given, and region
 * listeners store entries and exits as text. A floor with its top edge at y = 200 is present in
 * each test, so a 32 pixel crate placed at y = 168 rests exactly on it. The last tests cover how
 * region and terrain sizes follow from their shapes.
 */
#include "support/ActorGame.h"
#include "zorvane/event/Event.h"
#include "zorvane/lang/Function.h"
#include "zorvane/models/Region.h"
#include "zorvane/models/Terrain.h"
#include "zorvane/models/actor/Collision.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace actor_contacts_test {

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

// Every record handed to a list, kept for the test to read.
struct RecordLog {
    std::vector<std::shared_ptr<Collision>> records;
    Value listener()
    {
        // The closure captures this log by pointer, so the log must stay in place and outlive any
        // step that can still fire the event.
        return Value(Function::closure([this](const Args& args) {
            records.push_back(args.at(0).as<Collision>());
            return Value();
        }));
    }
};

class ActorContacts : public testing::Test {
protected:
    EngineHarness game{ag::game(), {.sceneID = ag::SCENE}};
    Engine& engine = game.engine();
    // A wide floor whose top edge is at y = 200.
    std::shared_ptr<zorvane::models::Terrain> floor = engine.createTerrainRegion(0, 200, Actor::createBox(600, 40), true, 1);
};

TEST_F(ActorContacts, ABoxOnTheGroundIsTouchedFromBelowOnceAStepUntilItLeaves)
{
    ActorPtr crate = ag::make(game, ag::CRATE, 100, 168);
    RecordLog log;
    crate->whenCollided->add(log.listener());
    game.steps(4);
    ASSERT_EQ(log.records.size(), 4u);
    for (const auto& record : log.records) {
        // One record object is reused for as long as the contact lasts, so the pointers are equal,
        // not just the contents.
        EXPECT_EQ(record, log.records.front());
        EXPECT_TRUE(record->thisFromBottom);
        EXPECT_FALSE(record->thisFromTop);
        EXPECT_TRUE(record->thisCollidedWithTerrain);
        EXPECT_FALSE(record->thisCollidedWithActor);
        // A box resting flat on another touches it at two points, the ends of the shared edge.
        EXPECT_EQ(record->points->size(), 2u);
    }
    EXPECT_EQ(crate->contactCount, 1);
    crate->setY(20);
    game.steps(3);
    // Allows one more record on top of the four, for a contact that ends during the first step
    // after the lift. From then on the count must stand still.
    EXPECT_LE(log.records.size(), 5u);
    const size_t settled = log.records.size();
    game.steps(2);
    EXPECT_EQ(log.records.size(), settled);
    EXPECT_EQ(crate->contactCount, 0);
    EXPECT_EQ(crate->collisionsCount, 0);
}

TEST_F(ActorContacts, ContactPointsOnTheWorldsAxesAreReportedLikeAnyOther)
{
    // The crate's left edge sits on x = 0, where its corner's contact point lies.
    ActorPtr crate = ag::make(game, ag::CRATE, 0, 168);
    RecordLog log;
    crate->whenCollided->add(log.listener());
    game.steps(2);
    ASSERT_FALSE(log.records.empty());
    // A coordinate of 0 is a valid position and must not be read as a missing point, which would
    // leave fewer than two.
    EXPECT_EQ(log.records.back()->points->size(), 2u);
    EXPECT_TRUE(log.records.back()->thisFromBottom);
}

TEST_F(ActorContacts, TwoShapesOnOneActorGiveTwoRecordsButOneSceneDispatchPerStep)
{
    ActorPtr ground = ag::make(game, ag::GROUND, 100, 200);
    ActorPtr crate = ag::make(game, ag::CRATE, 100, 168);
    crate->setAnimation("pair");
    // Put back in place after the animation switch, which changes the body's shapes.
    crate->setXY(100, 168);
    RecordLog own;
    crate->whenCollided->add(own.listener());
    RecordLog scene;
    auto list = zorvane::event::makeEvent();
    list->add(scene.listener());
    // The outer key is the crate's type and the inner key the ground's.
    engine.whenCollidedEvents[ag::CRATE][ag::GROUND] = list;
    game.steps(1);
    // The first step lets the contacts form; what it reported is dropped so that exactly three
    // steps are counted.
    own.records.clear();
    scene.records.clear();
    game.steps(3);
    int withGround = 0;
    for (const auto& record : own.records) {
        // The fixture's floor lies at the same height and touches the crate too, so its records
        // are left out.
        if (record->otherActor == ground.get()) ++withGround;
    }
    // Two shapes over three steps give 2 * 3 = 6 records, while the scene listener is called once
    // a step, 3 times.
    EXPECT_EQ(withGround, 6);
    EXPECT_EQ(scene.records.size(), 3u);
}

TEST_F(ActorContacts, ASensorContactSetsTheSensorFlagAndPushesNothing)
{
    ActorPtr sensor = ag::make(game, ag::CRATE, 100, 150);
    sensor->setAnimation("sensor");
    sensor->setXY(100, 150);
    // Placed exactly on top of the sensor, where two solid boxes would be forced apart.
    ActorPtr crate = ag::make(game, ag::CRATE, 100, 150);
    RecordLog log;
    crate->whenCollided->add(log.listener());
    game.steps(3);
    std::shared_ptr<Collision> withSensor;
    for (const auto& record : log.records) {
        if (record->otherActor == sensor.get()) withSensor = record;
    }
    ASSERT_TRUE(withSensor);
    EXPECT_TRUE(withSensor->thisCollidedWithSensor);
    // Box2D computes no contact points for sensors, so there is also nothing from which to derive
    // a side.
    EXPECT_TRUE(withSensor->points->empty());
    EXPECT_FALSE(withSensor->thisFromBottom || withSensor->thisFromTop || withSensor->thisFromLeft ||
                 withSensor->thisFromRight);
    // Nothing pushed them apart.
    EXPECT_NEAR(crate->getX(false), sensor->getX(false), 0.01);
}

// Adds a region covering x 200 to 250 and y 0 to 150. Its entries and exits go into one list of
// strings, so a single comparison checks their number, their order and the actor concerned.
class PhysicsRegions : public ActorContacts {
protected:
    std::vector<std::string> events;
    std::shared_ptr<zorvane::models::Region> region = engine.createBoxRegion(200, 0, 50, 150);

    void SetUp() override
    {
        region->whenActorEntered->add(Value(Function::closure([this](const Args& a) {
            events.push_back("enter " + std::to_string(a.at(0).as<Actor>()->ID));
            return Value();
        })));
        region->whenActorExited->add(Value(Function::closure([this](const Args& a) {
            events.push_back("exit " + std::to_string(a.at(0).as<Actor>()->ID));
            return Value();
        })));
    }
};

TEST_F(PhysicsRegions, ReportsEntryAndExitOnceForAnActorCrossingIt)
{
    EXPECT_EQ(region->getWidth(), 50);
    EXPECT_EQ(region->getHeight(), 150);
    ActorPtr crate = ag::make(game, ag::CRATE, 100, 50);
    // The crate spans 100 to 132. It enters when its right edge reaches 200 and is out once its
    // left edge has passed 250, so it has to travel about 150 pixels.
    crate->setXVelocity(100);
    for (int i = 0; i < 40; ++i) game.steps(1);
    const std::string id = std::to_string(crate->ID);
    EXPECT_EQ(events, (std::vector<std::string>{"enter " + id, "exit " + id}));
}

TEST_F(PhysicsRegions, AnActorThatDiesInsideLeavesOnce)
{
    ActorPtr crate = ag::make(game, ag::CRATE, 210, 50);
    game.steps(2);
    ASSERT_TRUE(region->containsActor(*crate));
    crate->die();
    // Both the death and the end of the contact could report an exit; the steps give a second one
    // time to show up.
    game.steps(3);
    const std::string id = std::to_string(crate->ID);
    EXPECT_EQ(events, (std::vector<std::string>{"enter " + id, "exit " + id}));
    EXPECT_FALSE(region->containsActor(*crate));
}

TEST_F(PhysicsRegions, RemovingARegionLetsTheActorsInsideLeaveAndOnlyContainedActorsExit)
{
    ActorPtr inside = ag::make(game, ag::CRATE, 210, 50);
    ActorPtr outside = ag::make(game, ag::CRATE, 400, 50);
    game.steps(2);
    // This actor was never inside, so taking it out must not produce an exit.
    region->removeActor(*outside);
    game.steps(1);
    EXPECT_EQ(events, std::vector<std::string>{"enter " + std::to_string(inside->ID)});
    engine.removeRegion(region->ID);
    // No step runs after the removal, so the exit has to be reported during the call itself.
    EXPECT_EQ(events.back(), "exit " + std::to_string(inside->ID));
    EXPECT_TRUE(region->destroyed);
}

TEST_F(PhysicsRegions, ResizingKeepsTheCornerOfRegionsAndTerrain)
{
    region->setRegionSize(100, 40);
    EXPECT_EQ(region->getX(), 200);
    EXPECT_EQ(region->getY(), 0);
    EXPECT_EQ(region->getWidth(), 100);
    // Brings back the size the region was created with, here a height of 150.
    region->resetSize();
    EXPECT_EQ(region->getHeight(), 150);

    EXPECT_EQ(floor->getX(), 0);
    EXPECT_EQ(floor->getY(), 200);
    EXPECT_EQ(floor->getWidth(), 600);
    floor->setRegionSize(300, 20);
    EXPECT_EQ(floor->getX(), 0);
    EXPECT_EQ(floor->getY(), 200);
    EXPECT_EQ(floor->getWidth(), 300);
    EXPECT_EQ(floor->getFillColor(), 0);
}

TEST_F(PhysicsRegions, SizesComeFromTheShapesBoxesRoundedAndCirclesExact)
{
    auto box = std::make_shared<b2PolygonShape>();
    // SetAsBox takes half sizes: 2.5 units make a width of 5, or 50 pixels, and 1.25 a height of
    // 25. The polygon skin adds 0.2 pixels to the measured box, which rounding removes.
    box->SetAsBox(2.5f, 1.25f);
    auto boxed = zorvane::models::Region::create(game.enginePtr(), 0, 0, {box}, std::nullopt);
    EXPECT_EQ(boxed->regionWidth, 50);
    EXPECT_EQ(boxed->regionHeight, 25);
    auto circle = std::make_shared<b2CircleShape>();
    // A circle's box has no extra skin, so twice 1.25 units is exactly 25 pixels.
    circle->m_radius = 1.25f;
    auto round = zorvane::models::Region::create(game.enginePtr(), 0, 0, {circle}, std::nullopt);
    EXPECT_EQ(round->regionWidth, 25);
    EXPECT_TRUE(round->isCircle);
    // Two pieces: each is one fixture.
    auto left = std::make_shared<b2PolygonShape>();
    // The pieces are 2 units wide and centred on -1 and 1, so together they span -2 to 2, which is
    // 40 pixels.
    left->SetAsBox(1, 1, {-1, 0}, 0);
    auto right = std::make_shared<b2PolygonShape>();
    right->SetAsBox(1, 1, {1, 0}, 0);
    auto terrain = zorvane::models::Terrain::create(game.enginePtr(), 0, 0, {left, right}, 5);
    int fixtures = 0;
    for (b2Fixture* f = terrain->body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
        ++fixtures;
        EXPECT_FALSE(f->IsSensor());
        // The 5 passed when the terrain was made has to arrive at each of its fixtures.
        EXPECT_EQ(physics::fixtureGroup(f), 5);
    }
    EXPECT_EQ(fixtures, 2);
    EXPECT_EQ(terrain->regionWidth, 40);
}

} // namespace

} // namespace actor_contacts_test
