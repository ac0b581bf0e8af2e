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
template <class T>
zorvane::lang::ClassBuilder<T> actorClass(const std::string& className)
{
    zorvane::lang::ClassBuilder<T> builder("scripts." + className, "com.zorvane.behavior.ActorScript");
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

} // namespace scripts
