/*
 * Checks how calls made on an actor travel through its behaviour manager to the scripts of the
 * behaviours it holds. Messages go to one behaviour by name or to all enabled ones, while
 * attribute reads and writes go by behaviour and field name. The scripts record what reached them
 * in counters and logs, and a trace capture collects the warnings. Later tests cover late starts,
 * lists that change during a shout, equal names, and managers that are destroyed or released while
 * in use.
 */
#include "zorvane/behavior/BehaviorManager.h"
#include "zorvane/lang/Function.h"
#include "zorvane/lang/Trace.h"

#include "support/TestScripts.h"

#include <gtest/gtest.h>

namespace behavior_manager_test {

using namespace zorvane;
using namespace zorvane::behavior;
using namespace zorvane::doubles;
using lang::Value;

// Gives the actor the same manager that the tests hold, so a call on the actor and a direct call
// on the manager act on the same behaviours.
class Messaging : public ScriptFixture {
protected:
    void SetUp() override
    {
        ScriptFixture::SetUp();
        actor->behaviors = manager;
    }

    // Adds a started behaviour of the button class to the actor's manager.
    std::shared_ptr<ButtonScript> addButton(const std::string& name, bool enabled = true)
    {
        BehaviorPtr behavior = behaviorOn(Value(actor), name, BUTTON_CLASS, {}, enabled);
        manager->add(behavior);
        // A disabled behaviour is started with true, which puts its init off until it is first
        // enabled. The late init tests count on no init having run here.
        behavior->initScript(!enabled);
        return script(name);
    }
    std::shared_ptr<ButtonScript> script(const std::string& name)
    {
        // The name must have been added already, since at() throws for an unknown one. For a name
        // added twice this finds the later behaviour. The cast gives null if the script is not a
        // ButtonScript.
        return std::dynamic_pointer_cast<ButtonScript>(manager->cache.at(name)->script);
    }

    BehaviorManagerPtr manager = std::make_shared<BehaviorManager>();
};

namespace {

// The member adds its argument to _Presses, so the counters show which scripts ran and how often:
// 10 with an argument of 1 becomes 11.
const std::string PRESS = "_customEvent_Press";

} // namespace

TEST_F(Messaging, SayCallsTheNamedMemberOfOneBehaviour)
{
    auto first = addButton("First");
    auto second = addButton("Second");
    EXPECT_EQ(actor->say("Second", PRESS, {3}), Value(3));
    EXPECT_EQ(first->_Presses, 0);
    EXPECT_EQ(second->_Presses, 3);
}

TEST_F(Messaging, ShoutReachesEveryEnabledBehaviourAndReturnsTheLastResult)
{
    auto first = addButton("First");
    auto second = addButton("Second");
    auto third = addButton("Third");
    first->_Presses = 10;
    manager->disableBehavior("Second");

    EXPECT_EQ(actor->shout(PRESS, {1}), Value(1)) << "the third behaviour answers last";
    EXPECT_EQ(first->_Presses, 11);
    EXPECT_EQ(second->_Presses, 0);
    EXPECT_EQ(third->_Presses, 1);
}

// An unknown member and a member that fails end the same way: the caller gets null, the script's
// forwardMessage gets the message name, and nothing is traced. The forwarded list has three
// entries because the failing member is tried by say and again by shout.
TEST_F(Messaging, MessagesWithoutAMemberOrThatFailWithATextGoToForwardMessageSilently)
{
    auto button = addButton("Button");
    lang::TraceCapture traces;
    EXPECT_EQ(actor->say("Button", "_customEvent_Unknown", {}), Value());
    EXPECT_EQ(actor->say("Button", "_customEvent_Fail", {}), Value());
    EXPECT_EQ(actor->shout("_customEvent_Fail", {}), Value());
    EXPECT_EQ(button->forwarded, (std::vector<std::string>{"_customEvent_Unknown", "_customEvent_Fail", "_customEvent_Fail"}));
    EXPECT_TRUE(traces.lines().empty());
}

// Disabling stops messages before they reach the script, so not even forwardMessage sees them.
// Attribute access does not look at the enabled state.
TEST_F(Messaging, ADisabledBehaviourGetsNoMessagesButItsAttributesStillWork)
{
    auto button = addButton("Button");
    manager->disableBehavior("Button");
    EXPECT_EQ(actor->say("Button", PRESS, {1}), Value());
    EXPECT_EQ(button->_Presses, 0);
    EXPECT_TRUE(button->forwarded.empty());
    actor->setValue("Button", "_Presses", 4);
    EXPECT_EQ(actor->getValue("Button", "_Presses"), Value(4));
}

TEST_F(Messaging, MissingBehavioursAttributesAndMembersGiveTheirWarnings)
{
    addButton("Button");
    lang::TraceCapture traces;
    EXPECT_EQ(actor->getValue("Nobody", "_Presses"), Value());
    actor->setValue("Nobody", "_Presses", 1);
    EXPECT_EQ(actor->getValue("Button", "_Missing"), Value());
    actor->setValue("Button", "_Missing", 1);
    EXPECT_EQ(actor->say("Nobody", PRESS, {}), Value());
    // Five calls leave four lines: a message to a missing behaviour is dropped without a warning.
    // A missing behaviour is reported without naming the attribute.
    EXPECT_EQ(traces.lines(),
              (std::vector<std::string>{
                  "Warning: Behavior does not exist - Nobody (Run in Debug mode to see the call stack.)",
                  "Warning: Behavior does not exist - Nobody (Run in Debug mode to see the call stack.)",
                  "Get Warning: Attribute _Missing does not exist for Button (Run in Debug mode to see the call stack.)",
                  "Set Warning: Attribute _Missing does not exist for Button (Run in Debug mode to see the call stack.)",
              }));
}

TEST_F(Messaging, ReadsAcceptTheDisplayNameAndWritesNeedTheFieldName)
{
    auto button = addButton("Button");
    button->_PressedAnimation = "down";
    EXPECT_EQ(actor->getValue("Button", "Pressed Animation"), Value("down"));
    EXPECT_EQ(actor->getValue("Button", "_PressedAnimation"), Value("down"));

    lang::TraceCapture traces;
    // The display name that worked for reading is refused here, and the field keeps "down".
    actor->setValue("Button", "Pressed Animation", "up");
    EXPECT_EQ(button->_PressedAnimation, "down");
    EXPECT_EQ(traces.lines(), std::vector<std::string>{"Set Warning: Attribute Pressed Animation does not exist for Button "
                                                       "(Run in Debug mode to see the call stack.)"});
    // Cleared so that the final emptiness check covers only the write by field name and the read
    // of the empty field.
    traces.clear();
    actor->setValue("Button", "_PressedAnimation", "up");
    EXPECT_EQ(button->_PressedAnimation, "up");
    EXPECT_EQ(actor->getValue("Button", "_Nothing"), Value()) << "a field holding none is read without a warning";
    EXPECT_TRUE(traces.lines().empty());
}

// The member lists name operations too, so a write of one passes the field test; the refusal
// is traced and goes no further than the write.
TEST_F(Messaging, WritingAnOperationByNameIsTracedAndRaisesNothing)
{
    addButton("Button");
    lang::TraceCapture traces;
    EXPECT_NO_THROW(actor->setValue("Button", PRESS, 1));
    EXPECT_TRUE(traces.contains("Invalid field:" + PRESS));
}

TEST_F(Messaging, AWriteFiresThePropertyChangeListenersOfThatName)
{
    auto button = addButton("Button");
    int changes = 0;
    button->addPropertyChangeListener("Minimum Speed", "_MinimumSpeed", lang::Function::closure([&](const lang::Args&) {
                                          ++changes;
                                          return Value();
                                      }));
    // The listener was registered with both the display name and the field name; the write uses
    // the field name and must run it exactly once.
    actor->setValue("Button", "_MinimumSpeed", 2.5);
    EXPECT_EQ(button->_MinimumSpeed, 2.5);
    EXPECT_EQ(changes, 1);
}

TEST_F(Messaging, ABehaviourDisabledAtStartRunsInitOnceWhenFirstEnabled)
{
    // The attribute map stands for values configured in advance. They are applied even though the
    // behaviour starts disabled: _Presses is 6 while inits is still 0.
    auto behavior = behaviorOn(Value(actor), "Button", BUTTON_CLASS, {{"1", attribute("_Presses", 6, "int")}}, false);
    manager->add(behavior);
    manager->initScripts();
    auto button = script("Button");
    EXPECT_EQ(button->_Presses, 6);
    EXPECT_EQ(button->inits, 0);

    manager->enableBehavior("Button");
    manager->disableBehavior("Button");
    // The second enabling must not run init again, because scriptInit is already set by the first.
    manager->enableBehavior("Button");
    EXPECT_EQ(button->inits, 1);
    EXPECT_TRUE(button->scriptInit);
}

TEST_F(Messaging, ALateInitThatFailsIsTracedAndTriedAgainAtTheNextEnabling)
{
    auto button = addButton("Button", false);
    // The failure has to be armed before the first enabling, since that is when the postponed init
    // runs.
    button->failInit = true;
    lang::TraceCapture traces;
    manager->enableBehavior("Button");
    EXPECT_EQ(traces.lines(), (std::vector<std::string>{"Error in when created for behavior: Button",
                                                        "init failed (Run in Debug mode to see the exception stack.)"}));
    // A failed init does not undo the enabling. The next enableBehavior call retries although the
    // behaviour was never disabled in between, and inits counts both tries.
    EXPECT_TRUE(manager->isBehaviorEnabled("Button"));
    button->failInit = false;
    manager->enableBehavior("Button");
    EXPECT_EQ(button->inits, 2);
    EXPECT_TRUE(button->scriptInit);
}

TEST_F(Messaging, ABehaviourAddedDuringAShoutDoesNotReceiveIt)
{
    auto first = addButton("First");
    auto late = behaviorOn(Value(actor), "Late", BUTTON_CLASS);
    // The hook runs inside the shout and grows the manager's list while the shout is going through
    // it. The late behaviour is also started there, so its empty log cannot be put down to a
    // missing start.
    first->hook = [&] {
        manager->add(late);
        late->initScript();
    };
    actor->shout("_customEvent_Hook", {});
    EXPECT_EQ(manager->behaviors.size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<ButtonScript>(late->script)->log.empty());
}

TEST_F(Messaging, TwoBehavioursWithOneNameAreSaidToAsTheLastAndShoutedToAsBoth)
{
    // Fetched before the second behaviour is added, because from then on a lookup of "Button"
    // finds the newer one.
    auto older = addButton("Button");
    manager->add(behaviorOn(Value(actor), "Button", BUTTON_CLASS));
    manager->behaviors.back()->initScript();
    auto newer = script("Button");
    actor->say("Button", PRESS, {1});
    EXPECT_EQ(newer->_Presses, 1);
    EXPECT_EQ(older->_Presses, 0);
    // The list keeps both behaviours although the name lookup knows one, so the shout raises each
    // counter by one: newer from 1 to 2, older from 0 to 1.
    actor->shout(PRESS, {1});
    EXPECT_EQ(newer->_Presses, 2);
    EXPECT_EQ(older->_Presses, 1);
}

TEST_F(Messaging, DisableThisBehaviorActsOnTheScriptsOwnActorOnly)
{
    auto button = addButton("Button");
    // The engine gets a manager of its own holding a behaviour with the same name, so disabling by
    // name in the wrong manager would show.
    engine->behaviors = std::make_shared<BehaviorManager>();
    auto sceneBehavior = behaviorOn(Value(engine), "Button", LEVEL_CLASS);
    engine->behaviors->add(sceneBehavior);
    sceneBehavior->initScript();

    button->disableThisBehavior();
    EXPECT_FALSE(manager->isBehaviorEnabled("Button"));
    EXPECT_TRUE(engine->behaviors->isBehaviorEnabled("Button"));

    sceneBehavior->script->disableThisBehavior();
    EXPECT_FALSE(engine->behaviors->isBehaviorEnabled("Button"));
    engine->behaviors->destroy();
}

TEST_F(Messaging, ADestroyedManagerBehavesAsAnEmptyOne)
{
    addButton("Button");
    manager->destroy();
    lang::TraceCapture traces;
    EXPECT_FALSE(manager->hasBehavior("Button"));
    EXPECT_FALSE(manager->isBehaviorEnabled("Button"));
    EXPECT_EQ(manager->call(PRESS, {1}), Value());
    EXPECT_EQ(manager->getAttribute("Button", "_Presses"), Value());
    // Of the calls above, the attribute read is the one that warns about a missing behaviour; the
    // message stays silent.
    EXPECT_EQ(traces.lines().size(), 1u);
}

TEST_F(Messaging, AnOwnerThatDiesDuringAShoutIsNotTouchedAfterwards)
{
    auto first = addButton("First");
    auto second = addButton("Second");
    // Weak references observe both objects without keeping them alive, which a shared one would do
    // and so defeat the test.
    std::weak_ptr<FakeActor> watch = actor;
    std::weak_ptr<BehaviorManager> watchManager = manager;
    // The member drops the last references to the actor and to its manager.
    first->hook = [this] {
        // The manager is released through the actor first, since actor is null after its own
        // reset. The fixture's reference must go as well, or the manager would live on.
        actor->behaviors.reset();
        actor.reset();
        manager.reset();
    };
    // The temporary from lock() holds the actor until this statement ends, so the actor can be
    // expired by the next line.
    EXPECT_EQ(watch.lock()->shout("_customEvent_Hook", {}), Value());
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(watchManager.expired());
    EXPECT_EQ(second->log, std::vector<std::string>{"hook"}) << "the shout went on with the behaviours it had";
}

} // namespace behavior_manager_test
