/*
 * Follows actors through their life: made from a type, stepped, killed, recycled and removed, with
 * flags, lists and listener logs compared along the way. Listeners write labels to a log, so the
 * order of its entries shows the order of dispatch. The tests hold their own ActorPtr, which keeps
 * an actor readable after the engine has destroyed it. Killing fires the listeners before the call
 * returns, whereas destruction is checked only after further steps.
 */
#include "support/ActorGame.h"
#include "zorvane/event/Event.h"
#include "zorvane/graphics/BitmapAnimation.h"
#include "zorvane/lang/Function.h"
#include "zorvane/models/actor/Group.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace actor_test {

namespace {

using zorvane::Engine;
using zorvane::lang::Args;
using zorvane::lang::Function;
using zorvane::lang::Value;
using zorvane::models::Actor;
using zorvane::models::ActorPtr;
using zorvane::testsupport::EngineHarness;
namespace ag = zorvane::testsupport::actorgame;

// A listener that appends a label to a log each time it runs.
Value recorder(std::vector<std::string>& log, std::string label)
{
    // The log is captured by reference and must still exist whenever the listener runs; the label
    // is copied, since the parameter is gone once this function returns.
    return Value(Function::closure([&log, label](const Args&) {
        log.push_back(label);
        return Value();
    }));
}

class ActorTest : public testing::Test {
protected:
    EngineHarness game{ag::game(), {.sceneID = ag::SCENE}};
    Engine& engine = game.engine();
};

TEST_F(ActorTest, ComesFromItsTypeWithTheDefaultsOfConstruction)
{
    ActorPtr crate = ag::make(game, ag::CRATE, 40, 60);
    ASSERT_TRUE(crate);
    EXPECT_EQ(crate->name, "Crate");
    EXPECT_EQ(crate->toString(), "[Actor " + std::to_string(crate->ID) + ",Crate]");
    EXPECT_EQ(crate->typeID, ag::CRATE);
    EXPECT_EQ(crate->physicsMode, zorvane::models::NORMAL_PHYSICS);
    // One player per animation of the sprite, and the placeholder of recycling.
    EXPECT_EQ(crate->animationMap.size(), 8u);
    // The ASSERT ends the test if the key is missing, before the next line dereferences its entry.
    ASSERT_TRUE(crate->animationMap.contains("recyclingDefault"));
    EXPECT_EQ(crate->animationMap["recyclingDefault"]->getFrameDurations(), std::vector<int32_t>{10});
    EXPECT_EQ(crate->getAnimation(), "idle");
    EXPECT_EQ(crate->getCurrentFrame(), 0);
    EXPECT_EQ(crate->cacheWidth, 32);
    EXPECT_EQ(crate->cacheHeight, 32);
    EXPECT_TRUE(crate->drawActor);
    EXPECT_TRUE(crate->collidable);
    EXPECT_FALSE(crate->recycled || crate->dying || crate->dead || crate->destroyed);
    ASSERT_NE(crate->body, nullptr);
    EXPECT_EQ(crate->getGroupID(), 3);
    EXPECT_EQ(crate->getMass(), 1);
    EXPECT_EQ(crate->getX(), 40);
    EXPECT_EQ(crate->getY(), 60);
    EXPECT_EQ(crate->getLayerID(), ag::LAYER);
}

TEST_F(ActorTest, NoPhysicsTurnsAPhysicsTypeIntoTheSimpleModeButKeepsTheMinimalMode)
{
    // The flag takes effect when an actor is created, so it can be put back before the checks and
    // both actors keep their modes. It is static and would otherwise carry over into later tests.
    Engine::NO_PHYSICS = true;
    Actor::Setup setup;
    setup.physicsMode = zorvane::models::NORMAL_PHYSICS;
    auto simple = Actor::create(game.enginePtr(), setup);
    setup.physicsMode = zorvane::models::MINIMAL_PHYSICS;
    auto minimal = Actor::create(game.enginePtr(), setup);
    Engine::NO_PHYSICS = false;
    EXPECT_EQ(simple->physicsMode, zorvane::models::SIMPLE_PHYSICS);
    EXPECT_EQ(minimal->physicsMode, zorvane::models::MINIMAL_PHYSICS);
    EXPECT_EQ(simple->body, nullptr);
}

TEST_F(ActorTest, AFreshActorCountsAsMovedInItsFirstStep)
{
    Actor::Setup setup;
    setup.physicsMode = zorvane::models::SIMPLE_PHYSICS;
    auto actor = Actor::create(game.enginePtr(), setup);
    EXPECT_EQ(actor->lastX, -1000);
    EXPECT_EQ(actor->lastY, -1000);
    // Cleared by hand so that the update itself has to set it. The stored place of -1000 differs
    // from the actor's real one, which counts as a move; afterwards lastX holds the real place.
    actor->updateMatrix = false;
    actor->internalUpdate(10, false);
    EXPECT_TRUE(actor->updateMatrix);
    EXPECT_EQ(actor->lastX, actor->realX);
}

TEST_F(ActorTest, DyingFiresTheKilledListenersOnceAndTakesOffWhatItsScriptsAdded)
{
    ActorPtr crate = ag::make(game, ag::CRATE, 40, 60);
    ActorPtr other = ag::make(game, ag::CRATE, 140, 60);
    std::vector<std::string> log;
    crate->whenKilled->add(recorder(log, "own"));
    auto byType = zorvane::event::makeEvent();
    byType->add(recorder(log, "type"));
    // One map holds both kinds of list, keyed by the type object or by the group object. They run
    // after the actor's own list, the type before the group.
    engine.whenTypeGroupKilledEvents[crate->type] = byType;
    auto byGroup = zorvane::event::makeEvent();
    byGroup->add(recorder(log, "group"));
    engine.whenTypeGroupKilledEvents[crate->getGroup()] = byGroup;
    // A listener the crate's behaviour put on another actor's list goes with the crate.
    Value onOther = recorder(log, "other updated");
    other->whenUpdated->add(onOther);
    // Registering ties this list and listener to the crate, which lets die() take the listener
    // off. Left in place, it would log again in the steps below.
    crate->registerListener(other->whenUpdated, onOther);

    crate->die();
    EXPECT_EQ(log, (std::vector<std::string>{"own", "type", "group"}));
    EXPECT_TRUE(crate->isDying());
    EXPECT_FALSE(crate->isAlive());
    EXPECT_EQ(other->whenUpdated->length, 0);
    log.clear();
    game.steps(2);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(engine.getActor(crate->ID), nullptr);
    EXPECT_TRUE(crate->destroyed);
    EXPECT_EQ(crate->body, nullptr);
}

TEST_F(ActorTest, ARecycledActorComesBackResetAndIsCreatedAgain)
{
    ActorPtr crate = ag::make(game, ag::CRATE, 40, 60);
    std::vector<std::string> log;
    crate->whenCreated->add(recorder(log, "created"));
    crate->whenUpdated->add(recorder(log, "updated"));
    crate->setAnimation("walk");
    crate->realScaleX = 2;
    crate->alpha = 0.5;
    engine.recycleActor(crate);
    EXPECT_TRUE(crate->recycled);
    EXPECT_FALSE(crate->isAlive());
    EXPECT_EQ(crate->getAnimation(), "idle");
    // Recycling empties the update list but keeps the creation list, so the actor's return logs a
    // single "created". The return hands back the same object with its scale and alpha at their
    // defaults.
    EXPECT_EQ(crate->whenUpdated->length, 0);
    EXPECT_EQ(crate->whenCreated->length, 1);

    ActorPtr again = engine.getRecycledActorOfTypeOnLayer(ag::typeOf(ag::CRATE), 100, 120, ag::LAYER);
    EXPECT_EQ(again, crate);
    EXPECT_TRUE(again->isAlive());
    EXPECT_EQ(again->realScaleX, 1);
    EXPECT_EQ(again->alpha, 1);
    EXPECT_EQ(log, std::vector<std::string>{"created"});
    game.steps(1);
    EXPECT_EQ(again->getX(), 100);
    EXPECT_EQ(again->getY(), 120);
}

// Physics mode hands the step's contacts to the collision listeners before the motion and the
// update listeners; the simple mode moves first and collides while moving.
TEST_F(ActorTest, TheUpdateStepRunsCollisionsMotionAndUpdateListenersInTheirOrder)
{
    // The crate is 32 pixels high, so at 169 its bottom is at 201, 1 pixel into the ground, and
    // the two touch from the start.
    ActorPtr ground = ag::make(game, ag::GROUND, 0, 200);
    ActorPtr crate = ag::make(game, ag::CRATE, 0, 169);
    std::vector<std::string> log;
    crate->whenCollided->add(Value(Function::closure([&](const Args&) {
        log.push_back("collided at " + std::to_string(static_cast<int>(crate->realY)));
        return Value();
    })));
    crate->whenUpdated->add(recorder(log, "updated"));
    crate->setYVelocity(10);
    game.steps(2);
    ASSERT_GE(log.size(), 2u);
    // An update may be logged before the first contact is reported, so the collision entry is
    // searched for instead of taken from the front.
    const auto firstCollision = std::find_if(log.begin(), log.end(), [](const std::string& s) { return s.starts_with("collided"); });
    ASSERT_NE(firstCollision, log.end());
    ASSERT_NE(firstCollision + 1, log.end());
    EXPECT_EQ(*(firstCollision + 1), "updated");
}

TEST_F(ActorTest, GroupsListTheirMembersAndPrintTheirIdAndName)
{
    ActorPtr crate = ag::make(game, ag::CRATE, 0, 0);
    auto group = engine.getGroup(3);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->toString(), "[Group 3,Actors]");
    EXPECT_NE(std::find(group->list.begin(), group->list.end(), crate), group->list.end());
    engine.removeActor(crate);
    // Removal leaves the crate in the list, so being listed does not mean an actor is still in the
    // game. The dot shows the reverse: it has this group but is not listed.
    EXPECT_NE(std::find(group->list.begin(), group->list.end(), crate), group->list.end());
    ActorPtr dot = ag::make(game, ag::DOT, 0, 0);
    EXPECT_EQ(std::find(group->list.begin(), group->list.end(), dot), group->list.end());
    EXPECT_EQ(dot->getGroup(), group);
}

// Listeners that tear actors down while their lists are being fired: the actor pass goes on
// and nothing is used after it is gone.
TEST_F(ActorTest, ActorsRemovedFromInsideTheirOwnDispatchesLeaveNothingBehind)
{
    ActorPtr ground = ag::make(game, ag::GROUND, 0, 200);
    ActorPtr crate = ag::make(game, ag::CRATE, 0, 168);
    ActorPtr other = ag::make(game, ag::CRATE, 200, 168);
    int calls = 0;
    // Both partners of the contact are removed while the crate's own list is running. The ActorPtr
    // variables are captured by reference, so the list holds no owning pointer back to its actor.
    crate->whenCollided->add(Value(Function::closure([&](const Args&) {
        ++calls;
        engine.removeActor(ground);
        engine.removeActor(crate);
        return Value();
    })));
    other->whenUpdated->add(Value(Function::closure([&](const Args&) {
        ++calls;
        engine.recycleActor(other);
        return Value();
    })));
    game.steps(3);
    // One collision and one update in three steps: removal and recycling take the listeners off,
    // so neither runs a second time.
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(crate->destroyed);
    EXPECT_TRUE(ground->destroyed);
    EXPECT_TRUE(other->recycled);
    EXPECT_EQ(crate->whenCollided->length, 0);
    game.steps(2);
}

} // namespace

} // namespace actor_test
