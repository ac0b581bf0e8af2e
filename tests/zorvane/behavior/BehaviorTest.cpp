/*
 * Checks how a Behavior turns a class name and an attribute map into a running script: values are
 * converted by their type text, written into the script's fields, and then init runs. Tests that
 * need a working script go through startButton, which starts a behaviour on the fixture's actor
 * and hands back its script. Failures are read from a TraceCapture, which has to exist before
 * initScript runs, and from what is left in the behaviour's script. The last test asks
 * ReflectionHelper directly.
 */
#include "zorvane/behavior/Behavior.h"
#include "zorvane/behavior/ReflectionHelper.h"
#include "zorvane/behavior/SceneScript.h"
#include "zorvane/lang/Trace.h"

#include "support/TestScripts.h"

#include <gtest/gtest.h>

namespace behavior_test {

using namespace zorvane;
using namespace zorvane::behavior;
using namespace zorvane::doubles;
using lang::Value;

class Behaviors : public ScriptFixture {
protected:
    // Each call replaces the fixture's behaviour, so a test that compares two scripts relies on
    // the pointers returned to it. The cast gives null when initScript left something other than a
    // ButtonScript, hence the assertions on the result in some tests.
    std::shared_ptr<ButtonScript> startButton(AttributeMap attributes)
    {
        behavior = behaviorOn(Value(actor), "Button", BUTTON_CLASS, std::move(attributes));
        behavior->initScript();
        return std::dynamic_pointer_cast<ButtonScript>(behavior->script);
    }

    // Scripts refer back to their behaviour through a weak pointer, so the fixture holds the
    // strong one for as long as a test looks at the script.
    BehaviorPtr behavior;
};

namespace {

// Compares the exact run-time type, because a dynamic cast would also accept any class derived
// from SceneScript.
bool isBareSceneScript(const ScriptPtr& script)
{
    if (!script) return false;
    // typeid finds the run-time type through a reference to the object; applied to the shared
    // pointer it would name the pointer's own type.
    const Script& object = *script;
    return typeid(object) == typeid(SceneScript);
}

} // namespace

TEST_F(Behaviors, ConvertAttributeValuesByType)
{
    // Id 4 holds a sound, so the font case with the same id expects null rather than a resource of
    // the wrong kind. Scenes live in a table of their own, where 2 exists and 3 does not.
    auto sound = std::make_shared<FakeResource>(ResourceKind::Sound, 4);
    auto scene = std::make_shared<FakeResource>(ResourceKind::ActorType, 0);
    engine->resources[4] = sound;
    engine->scenes[2] = Value(scene);
    struct Case {
        const char* type;
        Value value;
        Value expected;
    };
    // An empty value becomes the zero of a plain type (0, 0.0, false) but stays null for an
    // animation or an actor. Texts are parsed, so "255" as a color gives 255, and a region stays a
    // number instead of being looked up.
    const Case cases[] = {
        {"int", Value(), 0},
        {"color", "255", 255},
        {"float", 3, 3.0},
        {"number", Value(), 0.0},
        {"bool", 1, true},
        {"boolean", Value(), false},
        {"text", 5, "5"},
        {"animation", Value(), Value()},
        {"actor", Value(), Value()},
        {"region", "12", 12},
        {"sound", -1, Value()},
        {"sound", 4, Value(sound)},
        {"font", 4, Value()},
        {"scene", 2, Value(scene)},
        {"scene", 3, Value()},
        {"map", 5, Value()},
        {"terrainregion", 5, Value()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.type << " " << c.value.toString());
        Value real = attribute("_A", c.value, c.type)->getRealValue();
        EXPECT_EQ(real, c.expected);
        // Compared apart from the value, so that an int 3 where 3.0 belongs fails whatever
        // equality makes of mixed numbers.
        EXPECT_EQ(real.kind(), c.expected.kind());
    }
    // With no value these two types give an empty container that scripts can use at once; the
    // table above shows that a map attribute holding the number 5 gives null instead.
    EXPECT_TRUE(attribute("_A", Value(), "list")->getRealValue().list()->empty());
    EXPECT_TRUE(attribute("_A", Value(), "map")->getRealValue().map()->empty());
}

TEST_F(Behaviors, ACreatedBehaviourGetsItsAttributesByFieldNameThenRunsInit)
{
    // Keys 2 and 3 both end up in _MinimumSpeed, so the 4.0 expected below needs the display name
    // to be resolved and key 3 to be written after key 2.
    auto script = startButton({{"1", attribute("_PressedAnimation", "down", "animation")},
                               {"2", attribute("_MinimumSpeed", 3, "float")},
                               {"3", attribute("Minimum Speed", 4, "number")}});
    ASSERT_TRUE(script);
    EXPECT_EQ(script->_PressedAnimation, "down");
    EXPECT_EQ(script->_MinimumSpeed, 4.0) << "a display name is translated through the name table";
    EXPECT_EQ(script->inits, 1);
    EXPECT_TRUE(script->scriptInit);
    EXPECT_EQ(script->wrapper.lock(), behavior);
    EXPECT_EQ(script->actor.lock(), actor);
}

TEST_F(Behaviors, AnUnknownClassLeavesABareSceneScriptWithOneTrace)
{
    lang::TraceCapture traces;
    auto failed = std::make_shared<Behavior>(Value(actor), engine, 7, "Button", "scripts.Missing", true, false,
                                             AttributeMap{{"1", attribute("_PressedAnimation", "down", "text")}}, "actor", false);
    failed->initScript();
    // The whole list is compared, so the attribute in the map must not add a trace of its own once
    // the class is missing.
    EXPECT_EQ(traces.lines(), std::vector<std::string>{"Could not init Behavior: Button with scripts.Missing"});
    EXPECT_TRUE(isBareSceneScript(failed->script));
    EXPECT_FALSE(failed->script->scriptInit);
}

TEST_F(Behaviors, ABehaviourOnTheWrongKindOfOwnerIsRefused)
{
    struct Case {
        const char* what;
        Value owner;
        const char* classname;
        std::string trace;
    };
    // Both cases keep the name Button, so the word Actor or Scene that opens the trace follows the
    // script class and not the behaviour's name.
    const Case cases[] = {
        {"actor behaviour on the scene", Value(engine), BUTTON_CLASS,
         "Actor behavior Button failed to init because parent is scene.  Open and save the scene to resolve this error."},
        {"scene behaviour on an actor", Value(actor), LEVEL_CLASS,
         "Scene behavior Button failed to init because parent is actor.  Open and save the actor to resolve this error."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lang::TraceCapture traces;
        BehaviorPtr wrong = behaviorOn(c.owner, "Button", c.classname);
        wrong->initScript();
        EXPECT_EQ(traces.lines(), std::vector<std::string>{c.trace});
        EXPECT_TRUE(isBareSceneScript(wrong->script));
    }
    // A region is an actor of another class: a scene behaviour may sit on it.
    BehaviorPtr onRegion = behaviorOn(Value(std::make_shared<FakeRegion>()), "Level", LEVEL_CLASS);
    onRegion->initScript();
    EXPECT_TRUE(std::dynamic_pointer_cast<LevelScript>(onRegion->script));
}

TEST_F(Behaviors, EachScriptGetsListsAndMapsOfItsOwn)
{
    // One attribute object feeds both scripts, so any sharing of its list would show up in the
    // sizes below: 3 for the first script after the push, still 2 for the second and for the
    // attribute.
    auto path = attribute("_Path", lang::makeList({1, 2}), "list");
    auto first = startButton({{"1", path}});
    auto second = startButton({{"1", path}});
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->_Path, second->_Path);
    EXPECT_EQ(*first->_Path, (lang::List{1, 2}));
    first->_Path->push_back(3);
    EXPECT_EQ(second->_Path->size(), 2u);
    EXPECT_EQ(path->getRealValue().list()->size(), 2u);
}

TEST_F(Behaviors, HiddenAttributesAreNeverWritten)
{
    // The last argument hides the attribute; "up" is the value the field has when nothing is
    // written to it.
    auto script = startButton({{"1", attribute("_PressedAnimation", "down", "text", true)}});
    EXPECT_EQ(script->_PressedAnimation, "up");
}

TEST_F(Behaviors, AnAttributeWithoutAFieldIsTracedAndTheOthersAreStillWritten)
{
    lang::TraceCapture traces;
    // The failing attribute has the lower key, so the 5 in _Presses shows that the loop goes on
    // after a failure.
    auto script = startButton({{"1", attribute("_Nope", 1, "int")}, {"2", attribute("_Presses", 5, "int")}});
    EXPECT_EQ(traces.lines(), std::vector<std::string>{"Could not init attribute: _Nope - Invalid field:_Nope (Run in Debug mode "
                                                       "to see the exception stack.)"});
    EXPECT_EQ(script->_Presses, 5);
}

TEST_F(Behaviors, ObjectAttributesAreLookedUpInTheEngine)
{
    auto other = std::make_shared<FakeActor>();
    // The attribute carries just the number 12, so the actor has to be registered before the
    // behaviour starts.
    engine->actors[12] = Value(other);
    auto script = startButton({{"1", attribute("_Target", 12, "actor")}});
    EXPECT_EQ(script->_Target, Value(other));

    // The actor script's own `actor` keeps its owner.
    auto own = startButton({{"1", attribute("actor", 12, "actor")}});
    EXPECT_EQ(own->actor.lock(), actor);
}

TEST_F(Behaviors, AnInitThatFailsWithATextIsTracedAndKeepsTheAttributes)
{
    // The flag is static and must be set before startButton, which already runs init.
    ButtonScript::failEveryInit = true;
    lang::TraceCapture traces;
    auto script = startButton({{"1", attribute("_Presses", 2, "int")}});
    EXPECT_EQ(traces.lines(), std::vector<std::string>{"Error in when created for behavior: Button\ninit failed (Run in Debug "
                                                       "mode to see the exception stack.)"});
    EXPECT_FALSE(script->scriptInit);
    // The value survives because attributes are written before init runs, and the script itself is
    // kept, unlike the one of an unknown class.
    EXPECT_EQ(script->_Presses, 2);
    EXPECT_EQ(behavior->script, script);
}

TEST(ReflectionHelper, KnowsDataMembersAndOperationsOfAClassAndItsBases)
{
    registerBehaviorClasses();
    // Lookups keep static state, so it is cleared before and after to keep this test and its
    // neighbours from seeing each other's results.
    ReflectionHelper::resetStatics();
    lang::TraceCapture traces;
    EXPECT_TRUE(ReflectionHelper::hasField("com.zorvane.behavior.ActorScript", "init"));
    EXPECT_TRUE(ReflectionHelper::hasField("com.zorvane.behavior.ActorScript", "scriptInit"));
    EXPECT_FALSE(ReflectionHelper::hasField("com.zorvane.behavior.ActorScript", "_Nope"));
    EXPECT_FALSE(ReflectionHelper::hasField("scripts.Missing", "init"));
    // The unknown class leaves one trace, while the unknown field of a known class just answers
    // false.
    EXPECT_EQ(traces.lines(), std::vector<std::string>{"Could not load: scripts.Missing"});
    ReflectionHelper::resetStatics();
}

} // namespace behavior_test
