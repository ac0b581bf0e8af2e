#pragma once

#include "zorvane/behavior/ActorScript.h"
#include "zorvane/behavior/SceneScript.h"
#include "zorvane/lang/ClassRegistry.h"

#include <memory>
#include <string>

namespace zorvane::models {
class Actor;
}

namespace scripts {

// The registry rows every game class shares. A class is found by its full name
// "scripts.<class>"; the engine makes an actor script with (0, actor, null) and a scene script
// with (0, null), the first and last arguments being ignored. Each class lists its own members
// in declaration order: its fields, its handlers, then "init" and "forwardMessage".
// Whether `className` is an actor type's event script ("ActorEvents_<n>").
inline bool isEventScriptClass(const std::string& className) { return className.starts_with("ActorEvents_"); }

// An event script's flags written by name take the truth of the value (0.5 is false, -1.5 and
// "1" are true, "true" and any object are false), whatever class registers them; every builder
// of an actor script goes through here.
template <class T>
void applyFieldRules(zorvane::lang::ClassBuilder<T>& builder, const std::string& className)
{
    if (isEventScriptClass(className)) builder.flagsTakeTruth();
}

template <class T>
zorvane::lang::ClassBuilder<T> actorClass(const std::string& className)
{
    zorvane::lang::ClassBuilder<T> builder("scripts." + className, "com.zorvane.behavior.ActorScript");
    applyFieldRules(builder, className);
    builder.template constructor<int, zorvane::behavior::ScriptActorPtr, zorvane::lang::Value>();
    return builder;
}

template <class T>
zorvane::lang::ClassBuilder<T> sceneClass(const std::string& className)
{
    zorvane::lang::ClassBuilder<T> builder("scripts." + className, "com.zorvane.behavior.SceneScript");
    builder.template constructor<int, zorvane::lang::Value>();
    return builder;
}

template <class T>
void finishClass(zorvane::lang::ClassBuilder<T>& builder)
{
    builder.method("init", &T::init).method("forwardMessage", &T::forwardMessage);
}

// Scripts whose constructor takes what the engine passes and ignores the rest.
class GameActorScript : public zorvane::behavior::ActorScript {
public:
    GameActorScript(int, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value&) : ActorScript(actor) {}
    void forwardMessage(const std::string&) override {}

    // The actor this script runs on, or null once it is gone.
    std::shared_ptr<zorvane::models::Actor> ownActor() const;
};

class GameSceneScript : public zorvane::behavior::SceneScript {
public:
    GameSceneScript(int, const zorvane::lang::Value&) {}
    void forwardMessage(const std::string&) override {}
};

// A script type that many registered classes share, the rows of a table: each object answers
// the class it was made as, so its name and text form are its row's. One C++ type for a whole
// table keeps the registration of a long table cheap to compile.
template <class Base>
class RowOf : public Base {
public:
    using Base::Base;
    const zorvane::lang::ClassInfo* classInfo() const override { return row ? row : Base::classInfo(); }

    const zorvane::lang::ClassInfo* row = nullptr; // owned by the class registry, which outlives every script
};

// Registers `className` on a type T = RowOf<...> that other rows share: its scripts are made by
// `make(args)` (answering a std::shared_ptr<T>) and each is told the class it was made as.
template <class T, class Make>
zorvane::lang::ClassBuilder<T> rowClass(const std::string& className, bool scene, Make make)
{
    zorvane::lang::ClassBuilder<T> builder("scripts." + className,
                                           scene ? "com.zorvane.behavior.SceneScript" : "com.zorvane.behavior.ActorScript");
    if (!scene) applyFieldRules(builder, className);
    const zorvane::lang::ClassInfo* info = &builder.registered();
    builder.factory([info, make](const zorvane::lang::Args& args) -> zorvane::lang::ObjectPtr {
        std::shared_ptr<T> script = make(args);
        script->row = info;
        return script;
    });
    return builder;
}

// The actor a script is made for, from the arguments the engine passes: (0, actor, null).
zorvane::behavior::ScriptActorPtr scriptActorArg(const zorvane::lang::Args& args);

} // namespace scripts
