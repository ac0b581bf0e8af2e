/*
 * Starts an owner's behaviours and carries attribute access and messages between them. The list
 * sets the order of starting and shouting, while the name map serves operations addressed to one
 * behaviour, and both hold the same shared objects. Attribute access needs a live script but
 * ignores the enabled flag; messages need both. initScripts has to run before attributes or
 * messages can reach a script. Operations that run script code copy the shared pointers they use,
 * because that code may add behaviours or empty both containers.
 */
#include "zorvane/behavior/BehaviorManager.h"

#include "zorvane/behavior/ReflectionHelper.h"
#include "zorvane/lang/ClassRegistry.h"
#include "zorvane/lang/TextError.h"
#include "zorvane/lang/Trace.h"

namespace zorvane::behavior {

void BehaviorManager::add(const BehaviorPtr& behavior)
{
    if (!behavior) return;
    // A repeated name replaces the map entry while the list keeps both. With two behaviours named
    // "Move", call reaches both, but call2, enableBehavior and attribute access reach just the
    // second.
    cache[behavior->name] = behavior;
    behaviors.push_back(behavior);
}

BehaviorPtr BehaviorManager::find(const std::string& name) const
{
    auto found = cache.find(name);
    return found == cache.end() ? nullptr : found->second;
}

// A behaviour whose script has not been created yet counts as missing and gives the same warning.
// The enabled flag is not tested, so the attributes of a disabled behaviour stay readable and
// writable.
BehaviorPtr BehaviorManager::findStarted(const std::string& name) const
{
    BehaviorPtr behavior = find(name);
    if (!behavior || !behavior->script) {
        lang::traceWarning("Warning: Behavior does not exist - " + name);
        return nullptr;
    }
    return behavior;
}

bool BehaviorManager::hasBehavior(const std::string& name) const { return find(name) != nullptr; }

void BehaviorManager::enableBehavior(const std::string& name)
{
    // lock() gives null instead of throwing when no shared pointer owns the manager. Otherwise
    // this local keeps the manager alive while init runs.
    auto keep = weak_from_this().lock();
    BehaviorPtr behavior = find(name);
    if (!behavior) return;
    // Without a script, enabling just sets the flag, and a later initScripts then runs init at
    // once. The local copy holds the script even if init causes the behaviour to drop it.
    if (ScriptPtr script = behavior->script; script && !script->scriptInit) {
        try {
            script->init();
            // Reached when init returns normally, so after a throw the flag stays false and the
            // next enableBehavior tries init again.
            script->scriptInit = true;
        } catch (...) {
            lang::trace("Error in when created for behavior: " + behavior->name);
            lang::traceException(lang::currentErrorText());
        }
    }
    // Set after init, so init of a disabled behaviour still sees behaviorEnabled() as false. A
    // failed init does not prevent enabling.
    behavior->enabled = true;
}

void BehaviorManager::disableBehavior(const std::string& name)
{
    if (BehaviorPtr behavior = find(name)) behavior->enabled = false;
}

bool BehaviorManager::isBehaviorEnabled(const std::string& name) const
{
    BehaviorPtr behavior = find(name);
    return behavior && behavior->enabled;
}

void BehaviorManager::initScripts()
{
    auto keep = weak_from_this().lock();
    const std::size_t count = behaviors.size();
    // The count is fixed before the loop, so behaviours added by an init are not started here. The
    // size test covers a shrinking list: with three behaviours, if the first init calls destroy,
    // the size becomes 0 and the loop ends at index 1.
    for (std::size_t i = 0; i < count && i < behaviors.size(); ++i) {
        // Copied rather than referenced, because an add during init may reallocate the vector.
        BehaviorPtr behavior = behaviors[i];
        // The argument is deferInit: a disabled behaviour gets its script and attributes now, and
        // enableBehavior runs its init later.
        behavior->initScript(!behavior->enabled);
    }
}

lang::Value BehaviorManager::getAttribute(const std::string& behaviorName, const std::string& attributeName)
{
    BehaviorPtr behavior = findStarted(behaviorName);
    if (!behavior) return lang::Value();
    ScriptPtr script = behavior->script;
    const std::string field = script->toInternalName(attributeName);
    lang::Value value = lang::getMember(script, field);
    if (!value.isNull()) return value;
    // A null may be the field's real value or mean that there is no such member. The class's
    // member names tell the two apart, so a field that exists but is empty gives no warning.
    if (ReflectionHelper::hasField(behavior->classname, field)) return lang::Value();
    lang::traceWarning("Get Warning: Attribute " + field + " does not exist for " + behaviorName);
    return lang::Value();
}

void BehaviorManager::setAttribute(const std::string& behaviorName, const std::string& attributeName, const lang::Value& value)
{
    BehaviorPtr behavior = findStarted(behaviorName);
    if (!behavior) return;
    ScriptPtr script = behavior->script;
    // The name is checked as given, without toInternalName, so a display name that differs from
    // its field name ends in the warning.
    if (!ReflectionHelper::hasField(behavior->classname, attributeName)) {
        lang::traceWarning("Set Warning: Attribute " + attributeName + " does not exist for " + behaviorName);
        return;
    }
    // The member lists name operations too ("init"), which cannot be written: such a write is
    // traced like a missing attribute instead of reaching the script that asked for it.
    try {
        lang::setMember(*script, attributeName, value);
    } catch (const lang::TextError& error) {
        lang::traceWarning("Set Warning: " + std::string(error.what()) + " for " + behaviorName);
        return;
    }
    // Fired after the write has succeeded, so listeners that read the attribute see the new value,
    // and a refused write notifies nobody.
    script->propertyChanged(attributeName);
}

std::optional<lang::Value> BehaviorManager::deliver(Behavior& behavior, const std::string& message, const lang::Args& args)
{
    ScriptPtr script = behavior.script;
    try {
        lang::Value member = lang::getMember(script, message);
        // The optional is filled even when the member returns none, which lets call tell an empty
        // answer from a message that was not answered.
        if (!member.isNull()) return member.call(args);
        script->forwardMessage(message);
    } catch (const lang::TextError&) {
        // A member that fails with a text hands the message on instead, without a trace.
        script->forwardMessage(message);
    } catch (...) {
        // Any other failure is the script's fault: traced, and the message goes no further.
        lang::traceException("Error in message " + message + " for behavior: " + behavior.name + "\n" +
                             lang::currentErrorText());
    }
    return std::nullopt;
}

lang::Value BehaviorManager::call(const std::string& message, const lang::Args& args)
{
    auto keep = weak_from_this().lock();
    lang::Value result;
    const std::size_t count = behaviors.size();
    for (std::size_t i = 0; i < count && i < behaviors.size(); ++i) {
        BehaviorPtr behavior = behaviors[i];
        // Tested at each behaviour's turn, so one disabled by an earlier receiver of the same
        // shout is skipped.
        if (!behavior->enabled || !behavior->script) continue;
        // An unanswered message leaves the earlier result alone. If the first behaviour returns 5
        // and the second has no such member, the result is 5; if the second returns none, the
        // result is none.
        if (std::optional<lang::Value> answer = deliver(*behavior, message, args)) result = *answer;
    }
    return result;
}

lang::Value BehaviorManager::call2(const std::string& behaviorName, const std::string& message, const lang::Args& args)
{
    auto keep = weak_from_this().lock();
    BehaviorPtr behavior = find(behaviorName);
    // Returns none without a warning, unlike attribute access, which warns through findStarted.
    if (!behavior || !behavior->enabled || !behavior->script) return lang::Value();
    return deliver(*behavior, message, args).value_or(lang::Value());
}

void BehaviorManager::destroy()
{
    // Emptying the list also ends a running initScripts or call loop at its next size test. A
    // behaviour being called at that moment survives through the caller's local pointer.
    behaviors.clear();
    cache.clear();
}

void BehaviorManager::registerClass()
{
    lang::ClassBuilder<BehaviorManager>("com.zorvane.behavior.BehaviorManager")
        .constructor<>()
        .method("add", &BehaviorManager::add)
        .operation("hasBehavior",
                   [](BehaviorManager& m, const lang::Args& a) { return lang::Value(m.hasBehavior(a.empty() ? "" : a[0].toString())); })
        .method("enableBehavior", &BehaviorManager::enableBehavior)
        .method("disableBehavior", &BehaviorManager::disableBehavior)
        .operation("isBehaviorEnabled",
                   [](BehaviorManager& m, const lang::Args& a) { return lang::Value(m.isBehaviorEnabled(a.empty() ? "" : a[0].toString())); })
        .method("initScripts", &BehaviorManager::initScripts)
        .method("getAttribute", &BehaviorManager::getAttribute)
        .method("setAttribute", &BehaviorManager::setAttribute)
        .operation("call",
                   [](BehaviorManager& m, const lang::Args& a) {
                       // A missing or non-list second argument becomes an empty argument list, so
                       // a script may shout with the message name alone.
                       lang::ListPtr list = a.size() > 1 ? a[1].list() : nullptr;
                       return m.call(a.empty() ? "" : a[0].toString(), list ? *list : lang::Args{});
                   })
        .operation("call2",
                   [](BehaviorManager& m, const lang::Args& a) {
                       lang::ListPtr list = a.size() > 2 ? a[2].list() : nullptr;
                       return m.call2(a.empty() ? "" : a[0].toString(), a.size() > 1 ? a[1].toString() : "",
                                      list ? *list : lang::Args{});
                   })
        .method("destroy", &BehaviorManager::destroy);
}

} // namespace zorvane::behavior
