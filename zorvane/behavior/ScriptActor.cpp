/*
 * Passes script requests on to two helpers the actor holds: listener registrations go to its
 * records, and behaviour calls go to its manager. The manager pointer is tested on each behaviour
 * call, so an actor without one ignores changes and answers queries with an empty value or false.
 */
#include "zorvane/behavior/ScriptActor.h"

#include "zorvane/behavior/BehaviorManager.h"

namespace zorvane::behavior {

void ScriptActor::registerListener(const event::EventPtr& list, const lang::Value& callback)
{
    records.registerListener(list, callback);
}

void ScriptActor::removeAllListeners() { records.removeAllListeners(); }

lang::Value ScriptActor::getValue(const std::string& behaviorName, const std::string& attributeName)
{
    return behaviors ? behaviors->getAttribute(behaviorName, attributeName) : lang::Value();
}

void ScriptActor::setValue(const std::string& behaviorName, const std::string& attributeName, const lang::Value& value)
{
    if (behaviors) behaviors->setAttribute(behaviorName, attributeName, value);
}

lang::Value ScriptActor::say(const std::string& behaviorName, const std::string& message, const lang::Args& args)
{
    // call2 takes the behaviour's name, so the message is aimed at that one; shout below uses
    // call, which is given no name.
    return behaviors ? behaviors->call2(behaviorName, message, args) : lang::Value();
}

lang::Value ScriptActor::shout(const std::string& message, const lang::Args& args)
{
    return behaviors ? behaviors->call(message, args) : lang::Value();
}

// The pointer test must stay first: the short-circuit keeps a null manager from being
// dereferenced.
bool ScriptActor::hasBehavior(const std::string& name) { return behaviors && behaviors->hasBehavior(name); }

void ScriptActor::enableBehavior(const std::string& name)
{
    if (behaviors) behaviors->enableBehavior(name);
}

void ScriptActor::disableBehavior(const std::string& name)
{
    if (behaviors) behaviors->disableBehavior(name);
}

bool ScriptActor::isBehaviorEnabled(const std::string& name) { return behaviors && behaviors->isBehaviorEnabled(name); }

} // namespace zorvane::behavior
