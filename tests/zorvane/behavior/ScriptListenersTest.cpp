/*
 * Checks how scripts attach callbacks to event lists on actors, regions and the engine, and when
 * those attachments end. A test makes a script through a behaviour, registers a recording callback
 * or one of the script's own members, dispatches on the list and then reads the recorded arguments
 * or the length of the list. The fixture keeps the behaviours and the recorded arguments for the
 * whole test, so the counts in received run on from one dispatch to the next. The actor that owns
 * a script decides how long its registrations last, even those on lists that belong to someone
 * else.
 */
#include "zorvane/behavior/BehaviorManager.h"
#include "zorvane/event/EventDispatcher.h"
#include "zorvane/event/EventMaster.h"
#include "zorvane/lang/ClassRegistry.h"
#include "zorvane/lang/Function.h"
#include "zorvane/lang/Trace.h"

#include "support/TestScripts.h"

#include <gtest/gtest.h>

namespace script_listeners_test {

using namespace zorvane;
using namespace zorvane::behavior;
using namespace zorvane::doubles;
using lang::Value;

class ListenerRegistration : public ScriptFixture {
protected:
    // The behaviour goes into keep before its script is made, so both outlive this call even when
    // the caller drops the returned pointer. The result is null if BUTTON_CLASS made a script of
    // another type.
    std::shared_ptr<ButtonScript> button(const ScriptActorPtr& owner)
    {
        BehaviorPtr behavior = behaviorOn(Value(owner), "Button", BUTTON_CLASS);
        keep.push_back(behavior);
        behavior->initScript();
        return std::dynamic_pointer_cast<ButtonScript>(behavior->script);
    }
    // The owner is the engine, not an actor, so what this script registers has no actor to
    // disappear with. Each call makes a new behaviour and a new script.
    std::shared_ptr<LevelScript> level()
    {
        BehaviorPtr behavior = behaviorOn(Value(engine), "Level", LEVEL_CLASS);
        keep.push_back(behavior);
        behavior->initScript();
        return std::dynamic_pointer_cast<LevelScript>(behavior->script);
    }
    // A callback that keeps the arguments of each call.
    Value recorder()
    {
        // Each call gives a new closure, but all of them append to the same received, in the order
        // they are run. The closure holds the bare fixture pointer, so it must not run after the
        // test has ended.
        return lang::Function::closure([this](const lang::Args& args) {
            received.push_back(args);
            return Value();
        });
    }

    // In order of creation: the first script made in a test has its behaviour at the front, which
    // the test of a dying actor relies on.
    std::vector<BehaviorPtr> keep;
    std::vector<lang::Args> received;
};

TEST_F(ListenerRegistration, TheSameCallbackAddedTwiceRunsTwice)
{
    auto script = button(actor);
    Value callback = recorder();
    // The list does not drop duplicates: one dispatch over two equal entries makes two calls.
    script->addListener(actor->whenUpdated, callback);
    script->addListener(actor->whenUpdated, callback);
    event::dispatch(actor->whenUpdated, {10});
    EXPECT_EQ(received.size(), 2u);
}

TEST_F(ListenerRegistration, AnActorScriptsListenersOnAnotherActorGoWhenItsOwnActorDies)
{
    auto other = std::make_shared<FakeActor>();
    auto script = button(actor);
    // The listener sits on other's list while the script belongs to actor, so only a record kept
    // with actor can lead back to it when actor dies.
    script->addListener(other->whenUpdated, lang::getMember(script, "onUpdate"));
    event::dispatch(other->whenUpdated, {10});
    EXPECT_EQ(script->log, std::vector<std::string>{"update"});

    actor->die();
    EXPECT_EQ(other->whenUpdated->length, 0);

    // The other way round: the list goes with the other actor, the record stays harmless.
    auto third = std::make_shared<FakeActor>();
    auto survivor = std::make_shared<FakeActor>();
    auto script2 = button(survivor);
    script2->addListener(third->whenUpdated, lang::getMember(script2, "onUpdate"));
    third.reset();
    EXPECT_EQ(survivor->listenerRecords().allEventReferences.size(), 1u);
    // Nothing is asserted after this. The check is that die() gets through a record that was left
    // behind by the third actor.
    survivor->die();
}

TEST_F(ListenerRegistration, EngineListenersOfAnActorScriptGoWithItsActorButASceneScriptsStay)
{
    auto actorScript = button(actor);
    auto sceneScript = level();
    actorScript->addSwipeListener(recorder());
    sceneScript->addSwipeListener(recorder());
    EXPECT_EQ(engine->whenSwiped->length, 2);
    // Takes away the swipe listener that the actor's script put on the engine, 2 to 1. The one
    // left belongs to the scene script, so the dispatch below records one call.
    actor->removeAllListeners(); // recycled
    EXPECT_EQ(engine->whenSwiped->length, 1);
    event::dispatch(engine->whenSwiped);
    EXPECT_EQ(received.size(), 1u);
}

TEST_F(ListenerRegistration, CollisionPairsAreKeyedExactlyAsGiven)
{
    auto script = button(actor);
    Value callback = recorder();
    // The second call finds the list that the first one made under the same two keys. That gives
    // two listeners on one list but a single record on the actor, since records count lists and
    // not listeners.
    script->addListenerWithKey2(engine->whenCollidedEvents, 1000003, 1000015, callback);
    script->addListenerWithKey2(engine->whenCollidedEvents, 1000003, 1000015, callback);
    // Stops the test before the line below indexes a key that is not there.
    ASSERT_TRUE(engine->whenCollidedEvents.contains(1000003));
    EXPECT_EQ(engine->whenCollidedEvents[1000003].at(1000015)->length, 2);
    EXPECT_EQ(actor->listenerRecords().allEventReferences.size(), 1u);

    // The group numbers 4 and 5 are used as the keys unchanged and in the order given.
    script->addSceneCollisionListener(4, 5, recorder());
    EXPECT_EQ(engine->whenCollidedEvents[4].at(5)->length, 1);
}

TEST_F(ListenerRegistration, ANullActorOrRegionIsTracedAndNothingIsRegistered)
{
    auto script = button(actor);
    lang::TraceCapture traces;
    script->addCollisionListener(nullptr, recorder());
    script->addActorEntersRegionListener(nullptr, recorder());
    // Comparing the whole vector also fixes the order of the two messages and shows that nothing
    // else was traced.
    EXPECT_EQ(traces.lines(), (std::vector<std::string>{
                                  std::string("Error in ") + BUTTON_CLASS + ": Cannot add listener function to null actor.",
                                  std::string("Error in ") + BUTTON_CLASS + ": Cannot add listener function to null region.",
                              }));
    EXPECT_TRUE(actor->listenerRecords().allEventReferences.empty());
}

TEST_F(ListenerRegistration, AListenerThatRegistersOnNoListIsTracedAndTheDispatchGoesOn)
{
    auto script = level();
    // Counts the runs of the second listener, which stands after the failing one in the list.
    int later = 0;
    // The failing registration comes from inside an update listener, as a script's would.
    engine->whenUpdated->add(lang::Function::closure([&](const lang::Args&) {
        // The first argument is the null list. The error must stay within this one listener, or
        // the second would not run and later would remain 0.
        lang::getMember(script, "addListener").call({Value(), recorder()});
        return Value();
    }));
    engine->whenUpdated->add(lang::Function::closure([&](const lang::Args&) {
        ++later;
        return Value();
    }));
    lang::TraceCapture traces;
    event::dispatch(engine->whenUpdated, {10});
    EXPECT_EQ(later, 1);
    EXPECT_TRUE(traces.contains("Cannot add listener function to null list."));
}

TEST_F(ListenerRegistration, UpdateListenersWithoutAnActorLandOnTheScriptsOwnActorOrTheEngine)
{
    // A null actor means the script's own one here, while the two calls below have no actor to
    // fall back on and go to the engine.
    button(actor)->addWhenUpdatedListener(nullptr, recorder());
    level()->addWhenUpdatedListener(nullptr, recorder());
    level()->addWhenDrawingListener(nullptr, recorder());
    EXPECT_EQ(actor->whenUpdated->length, 1);
    EXPECT_EQ(engine->whenUpdated->length, 1);
    EXPECT_EQ(engine->whenDrawing->length, 1);
}

TEST_F(ListenerRegistration, TypedCallbacksGetConvertedArgumentsAndOneEmptyValueMore)
{
    auto script = button(actor);
    auto region = std::make_shared<FakeRegion>();
    script->addWhenUpdatedListener(actor, recorder());
    script->addKeyStateListener("jump", recorder());
    script->addActorEntersRegionListener(region, recorder());
    script->addMouseOverActorListener(actor, recorder());

    // Each dispatch passes raw values that the typed callback converts: 10 becomes 10.0, the 1
    // after true becomes false, a text where an actor is expected becomes null, and 2.7 is cut to
    // 2. One null is added after the converted arguments.
    event::dispatch(actor->whenUpdated, {10});
    event::dispatch(engine->whenKeyPressedEvents->getEvent("jump"), {true, 1});
    event::dispatch(region->whenActorEntered, {"not an actor"});
    event::dispatch(actor->whenMousedOver, {2.7});
    ASSERT_EQ(received.size(), 4u);
    EXPECT_EQ(received[0], (lang::Args{10.0, Value()}));
    EXPECT_EQ(received[1], (lang::Args{true, false, Value()}));
    EXPECT_EQ(received[2], (lang::Args{Value(), Value()}));
    EXPECT_EQ(received[3], (lang::Args{2, Value()}));
}

TEST_F(ListenerRegistration, SoundListenersAreKeyedBySoundOrByChannel)
{
    auto script = level();
    auto sound = std::make_shared<FakeResource>(ResourceKind::Sound);
    // The kind of the first argument picks the map: a sound resource is its own key among the
    // sounds, while a number such as 20 is a channel.
    script->addSoundListener(Value(sound), recorder());
    script->addSoundListener(20, recorder());
    EXPECT_EQ(engine->whenSoundEndedEvents.at(sound)->length, 1);
    EXPECT_EQ(engine->whenChannelEndedEvents.at(20)->length, 1);
}

TEST_F(ListenerRegistration, PropertyChangesFireUnderEitherNameOnceWatchingIsOn)
{
    auto script = button(actor);
    // Comes before any listener exists and must leave no trace in received, which holds exactly
    // the two later changes.
    script->propertyChanged("_MinimumSpeed");
    script->addPropertyChangeListener("Minimum Speed", "_MinimumSpeed", recorder());
    EXPECT_TRUE(script->checkProperties);
    script->propertyChanged("_MinimumSpeed");
    script->propertyChanged("Minimum Speed");
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0], (lang::Args{Value(), Value()}));

    // Drops the listeners but leaves the watching flag on, so the next change is still looked at
    // and finds nobody to call.
    script->clearListeners();
    EXPECT_TRUE(script->checkProperties);
    script->propertyChanged("_MinimumSpeed");
    EXPECT_EQ(received.size(), 2u);
}

TEST_F(ListenerRegistration, NativeListenersAreNeverRecordedOnTheActor)
{
    auto script = button(actor);
    Value callback = recorder();
    script->addMobileKeyboardListener(2, callback);
    script->addGameCenterListener(5, callback);
    // The two native listeners stay with the engine after the actor's death, unlike those on event
    // lists.
    actor->die();
    ASSERT_EQ(engine->nativeListeners.size(), 2u);
    EXPECT_EQ(engine->nativeListeners[0]->metaType, event::EventMaster::TYPE_KEYBOARD);
    EXPECT_EQ(engine->nativeListeners[0]->type, 2);
    EXPECT_EQ(engine->nativeListeners[0]->fn, callback);
    EXPECT_EQ(engine->nativeListeners[1]->metaType, event::EventMaster::TYPE_GAMECENTER);
}

TEST_F(ListenerRegistration, AnActorThatDiesInItsOwnUpdateIsNotTouchedAfterwards)
{
    auto script = button(actor);
    auto bystander = button(std::make_shared<FakeActor>());
    // The owner of everything: dropping it frees the actor, its manager and its behaviour.
    actor->behaviors = std::make_shared<BehaviorManager>();
    actor->behaviors->add(keep.front());
    // Leaves the actor's manager as the holder of the behaviour, so that freeing the actor can
    // free the script too. A reference left in keep would hide the case under test.
    keep.erase(keep.begin());
    // Watches the script without keeping it alive; the temporaries from lock() below end with
    // their statements.
    std::weak_ptr<ButtonScript> watchScript = script;
    script.reset();

    auto shared = engine->whenUpdated;
    // Runs while the dispatch is inside this very script: the actor dies and its last reference in
    // the fixture goes, so the dispatch may not touch either of them on return.
    watchScript.lock()->hook = [this] {
        actor->die();
        actor.reset();
    };
    watchScript.lock()->addListener(shared, lang::getMember(watchScript.lock(), "_customEvent_Hook"));
    bystander->addListener(shared, lang::getMember(bystander, "onUpdate"));
    event::dispatch(shared, {10});

    EXPECT_TRUE(watchScript.expired());
    // The dead actor's listener is off the list, and the bystander, registered after it, was still
    // called in the same dispatch.
    EXPECT_EQ(shared->length, 1);
    EXPECT_EQ(bystander->log, std::vector<std::string>{"update"});
}

TEST_F(ListenerRegistration, AMemberBoundAgainFromTheSameScriptIsTheSameListener)
{
    auto script = button(actor);
    script->addListener(actor->whenUpdated, lang::getMember(script, "onUpdate"));
    // Every getMember call here asks anew, so has and remove must match by script and member name
    // rather than by the identity of the bound value.
    EXPECT_TRUE(actor->whenUpdated->has(lang::getMember(script, "onUpdate")));
    actor->whenUpdated->remove(lang::getMember(script, "onUpdate"));
    EXPECT_EQ(actor->whenUpdated->length, 0);
}

TEST_F(ListenerRegistration, ScriptsReachTheRegistrationOperationsByName)
{
    auto script = level();
    EXPECT_TRUE(lang::ClassRegistry::get().find(LEVEL_CLASS)->isSubclassOf("com.zorvane.behavior.Script"));
    // Goes through the lookup by name that scripts use instead of a C++ call. The null actor lands
    // on the engine, as this script has no actor.
    lang::getMember(script, "addWhenUpdatedListener").call({Value(), recorder()});
    lang::getMember(script, "addKeyStateListener").call({"jump", recorder()});
    EXPECT_EQ(engine->whenUpdated->length, 1);
    EXPECT_EQ(engine->whenKeyPressedEvents->keys, std::vector<std::string>{"jump"});
}

} // namespace script_listeners_test
