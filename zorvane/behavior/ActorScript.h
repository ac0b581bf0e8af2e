#pragma once

#include "zorvane/behavior/Script.h"

#include <memory>
#include <string>

namespace zorvane::behavior {

// The base of scripts that belong to an actor: actor behaviours and actor-type event scripts.
// Every listener such a script registers is recorded on `actor`, which takes it off again
// when it dies or is recycled.
class ActorScript : public Script {
public:
    explicit ActorScript(const ScriptActorPtr& actor) : actor(actor) {}

    // The actor owns this script (through its behaviours), so the link back is weak.
    std::weak_ptr<ScriptActor> actor;

    void disableThisBehavior() override;

    // Forwards to the script's own actor, which hands them to its behaviour manager.
    lang::Value getValue(const std::string& behaviorName, const std::string& attributeName);
    void setValue(const std::string& behaviorName, const std::string& attributeName, const lang::Value& value);
    lang::Value shout(const std::string& message, const lang::Args& args);

    static void registerClass();

protected:
    ScriptActorPtr recordingActor() const override { return actor.lock(); }
};

} // namespace zorvane::behavior
