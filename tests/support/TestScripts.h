/*
 * Provides an actor script and a scene script that share one recording base, which counts inits,
 * keeps forwarded messages and logs calls for a test to inspect. Their fields and handlers are
 * registered by name with the class registry, so behaviours can reach them through the class name
 * alone. The fixture registers both classes, clears the script statics and then installs its fake
 * engine; the same statics are cleared again after the test.
 */
#pragma once

// Script classes as the game's generated ones are built, registered under game-like names,
// and a fixture with a fake engine installed as the scripts' engine.

#include "support/ScriptDoubles.h"
#include "zorvane/behavior/ActorScript.h"
#include "zorvane/behavior/Behavior.h"
#include "zorvane/behavior/BehaviorClasses.h"
#include "zorvane/behavior/ReflectionHelper.h"
#include "zorvane/behavior/SceneScript.h"
#include "zorvane/lang/ClassRegistry.h"
#include "zorvane/lang/TextError.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace zorvane::doubles {

inline constexpr const char* BUTTON_CLASS = "scripts.Design_7_7_ButtonBehavior";
inline constexpr const char* LEVEL_CLASS = "scripts.Design_9_9_LevelBehavior";

// Generated scripts fill their name table and defaults in the constructor.
template <class Base>
class RecordingScript : public Base {
public:
    using Base::Base;

    std::string _PressedAnimation = "up";
    double _MinimumSpeed = 0;
    int _Presses = 0;
    lang::ListPtr _Path;
    lang::MapPtr _Table;
    lang::Value _Target;
    lang::Value _Nothing; // a field that holds none

    int inits = 0;
    bool failInit = false;
    // Static in a template, so each Base has its own flag: setting it through ButtonScript leaves
    // LevelScript's alone.
    static inline bool failEveryInit = false; // for inits that run before a test can reach the script
    std::vector<std::string> forwarded;
    std::vector<std::string> log;

    // Maps the names shown in the data to the field names registered below. The this-> is
    // required, as nameMap comes from a base that depends on the template parameter.
    void fillNames()
    {
        this->nameMap["Pressed Animation"] = "_PressedAnimation";
        this->nameMap["Minimum Speed"] = "_MinimumSpeed";
    }
    void init() override
    {
        // Counted before the throw, so a failed init shows up in the count too.
        ++inits;
        if (failInit || failEveryInit) throw lang::TextError("init failed");
    }
    void forwardMessage(const std::string& message) override { forwarded.push_back(message); }
    int _customEvent_Press(int amount)
    {
        // Keeps a running total and returns it: calls with 2 and then 3 return 2 and then 5.
        _Presses += amount;
        return _Presses;
    }
    void _customEvent_Fail() { throw lang::TextError("refused"); }
    void onUpdate(double) { log.push_back("update"); }
    // Whatever a test needs a member to do while a message or a dispatch runs.
    std::function<void()> hook;
    void _customEvent_Hook()
    {
        // Logged before the hook runs, so the entry stands ahead of anything the hook adds itself.
        // Without a hook the call only logs; invoking an empty std::function would throw.
        log.push_back("hook");
        if (hook) hook();
    }
};

class ButtonScript : public RecordingScript<behavior::ActorScript> {
public:
    // The unnamed parameters are unused, but they keep the signature in step with the
    // constructor<int, ScriptActorPtr, Value> registration in the fixture.
    ButtonScript(int, const behavior::ScriptActorPtr& actor, lang::Value) : RecordingScript(actor) { fillNames(); }
};

class LevelScript : public RecordingScript<behavior::SceneScript> {
public:
    LevelScript(int, lang::Value) { fillNames(); }
};

// Adds the members both scripts share to a builder that already has its class name and
// constructor. A new script field or handler needs a line here to be registered; the recording
// members such as inits and log are left out and are read from C++ directly.
template <class T>
void registerRecording(lang::ClassBuilder<T>& builder)
{
    builder ZV_FIELD(T, _PressedAnimation)
        ZV_FIELD(T, _MinimumSpeed)
        ZV_FIELD(T, _Presses)
        ZV_FIELD(T, _Path)
        ZV_FIELD(T, _Table)
        ZV_FIELD(T, _Target)
        ZV_FIELD(T, _Nothing)
        ZV_METHOD(T, _customEvent_Press)
        ZV_METHOD(T, _customEvent_Fail)
        ZV_METHOD(T, onUpdate)
        ZV_METHOD(T, _customEvent_Hook);
}

class ScriptFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        behavior::registerBehaviorClasses();
        registerRecording(lang::ClassBuilder<ButtonScript>(BUTTON_CLASS, "com.zorvane.behavior.ActorScript")
                              .constructor<int, behavior::ScriptActorPtr, lang::Value>());
        registerRecording(
            lang::ClassBuilder<LevelScript>(LEVEL_CLASS, "com.zorvane.behavior.SceneScript").constructor<int, lang::Value>());
        behavior::ReflectionHelper::resetStatics();
        behavior::Script::resetStatics();
        // Installed after the resets, so the test starts with this engine in place.
        behavior::Script::engine = engine;
    }
    void TearDown() override
    {
        behavior::Script::resetStatics();
        behavior::ReflectionHelper::resetStatics();
        // The flag is static and would otherwise carry over into the next test's button scripts.
        ButtonScript::failEveryInit = false;
    }

    // The field name is passed for both name arguments of the attribute.
    static behavior::AttributePtr attribute(const std::string& fieldName, lang::Value value, const std::string& type,
                                            bool hidden = false, int id = 1)
    {
        return std::make_shared<behavior::Attribute>(id, fieldName, fieldName, std::move(value), type, hidden);
    }

    // A live behaviour as the engine builds it from a placement.
    behavior::BehaviorPtr behaviorOn(const lang::Value& owner, const std::string& name, const std::string& classname,
                                     behavior::AttributeMap attributes = {}, bool enabled = true)
    {
        // Only BUTTON_CLASS makes an actor behaviour; any other class name is built as a scene
        // one. The id is 7 in both cases.
        const bool onActor = classname == BUTTON_CLASS;
        return std::make_shared<behavior::Behavior>(owner, engine, 7, name, classname, enabled, false, std::move(attributes),
                                                    onActor ? "actor" : "scene", false);
    }

    // GoogleTest makes a new fixture object for each test, so the engine and the actor start
    // fresh.
    std::shared_ptr<FakeEngine> engine = std::make_shared<FakeEngine>();
    std::shared_ptr<FakeActor> actor = std::make_shared<FakeActor>();
};

} // namespace zorvane::doubles
