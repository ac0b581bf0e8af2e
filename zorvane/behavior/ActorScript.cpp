/*
 * Connects a script to its actor: calls made on the script are passed to the actor behind a weak
 * link, and registerClass makes several of them callable by name. Each call locks that link first
 * and, once the actor is gone, does nothing or returns a null value.
 */
#include "zorvane/behavior/ActorScript.h"

#include "zorvane/behavior/Behavior.h"
#include "zorvane/lang/ClassRegistry.h"

namespace zorvane::behavior {

void ActorScript::disableThisBehavior()
{
    // wrapper is the behaviour that Behavior::initScript tied to this script; it supplies the name
    // to disable by.
    BehaviorPtr owner = wrapper.lock();
    ScriptActorPtr self = actor.lock();
    if (owner && self) self->disableBehavior(owner->name);
}

lang::Value ActorScript::getValue(const std::string& behaviorName, const std::string& attributeName)
{
    ScriptActorPtr self = actor.lock();
    return self ? self->getValue(behaviorName, attributeName) : lang::Value();
}

void ActorScript::setValue(const std::string& behaviorName, const std::string& attributeName, const lang::Value& value)
{
    if (ScriptActorPtr self = actor.lock()) self->setValue(behaviorName, attributeName, value);
}

lang::Value ActorScript::shout(const std::string& message, const lang::Args& args)
{
    ScriptActorPtr self = actor.lock();
    return self ? self->shout(message, args) : lang::Value();
}

void ActorScript::registerClass()
{
    lang::ClassBuilder<ActorScript>("com.zorvane.behavior.ActorScript", "com.zorvane.behavior.Script")
        .constructor<ScriptActorPtr>()
        .property<ScriptActorPtr>("actor", [](ActorScript& s) { return s.actor.lock(); })
        .method("getValue", &ActorScript::getValue)
        .method("setValue", &ActorScript::setValue)
        .operation("shout", [](ActorScript& s, const lang::Args& a) {
            // The arguments of the shout come as one list in second place; without a list the
            // message goes out with none.
            lang::ListPtr list = a.size() > 1 ? a[1].list() : nullptr;
            return s.shout(a.empty() ? std::string() : a[0].toString(), list ? *list : lang::Args{});
        });
}

} // namespace zorvane::behavior
