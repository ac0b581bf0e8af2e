#pragma once

#include "zorvane/behavior/Behavior.h"
#include "zorvane/lang/Object.h"
#include "zorvane/lang/Value.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace zorvane::behavior {

// The behaviours of one owner (an actor or the scene), in the order added and by name. It
// is the one way game logic reaches another behaviour: attributes by behaviour and attribute
// name, and messages (say to one, shout to all) naming a member operation to call.
//
// Scripts run from inside these operations may kill the owner; the manager keeps itself and
// the behaviour it is calling alive until the operation returns.
class BehaviorManager : public lang::Object {
public:
    std::vector<BehaviorPtr> behaviors;
    // By name; of two with one name the one added last.
    std::unordered_map<std::string, BehaviorPtr> cache;

    void add(const BehaviorPtr& behavior);
    bool hasBehavior(const std::string& name) const;
    // Runs a put-off or failed `init` once, then enables.
    void enableBehavior(const std::string& name);
    void disableBehavior(const std::string& name);
    bool isBehaviorEnabled(const std::string& name) const;
    // Starts the scripts of the behaviours present now; disabled ones without `init`.
    void initScripts();

    // Reading accepts the display name or the field name; writing takes the field name and
    // then fires the target's property-change listeners. Missing behaviours and attributes
    // are warned about and read as none.
    lang::Value getAttribute(const std::string& behaviorName, const std::string& attributeName);
    void setAttribute(const std::string& behaviorName, const std::string& attributeName, const lang::Value& value);

    // Shout: the message to every enabled behaviour; the result of the last member called.
    lang::Value call(const std::string& message, const lang::Args& args);
    // Say: the message to one enabled behaviour.
    lang::Value call2(const std::string& behaviorName, const std::string& message, const lang::Args& args);

    void destroy();

    static void registerClass();

private:
    BehaviorPtr find(const std::string& name) const;
    BehaviorPtr findStarted(const std::string& name) const;
    // The member's result, or nothing when the message went to forwardMessage.
    static std::optional<lang::Value> deliver(Behavior& behavior, const std::string& message, const lang::Args& args);
};

using BehaviorManagerPtr = std::shared_ptr<BehaviorManager>;

} // namespace zorvane::behavior
