#pragma once

#include "zorvane/event/Event.h"
#include "zorvane/event/ListenerRecords.h"
#include "zorvane/lang/Object.h"
#include "zorvane/lang/Value.h"

#include <memory>
#include <string>

namespace zorvane::behavior {

class BehaviorManager;

// What behaviours, scripts, timed tasks and the scale helpers need of an actor. The actor
// model derives from it and supplies the virtual queries; the listener lists, the records of
// the callbacks its scripts registered, its behaviour manager and its scale factors live here
// under the names the scripts know them by.
class ScriptActor : public virtual lang::Object {
public:
    // Its own listener lists. Made with the actor; a list lives as long as someone fires or
    // records it, so a dispatch in progress survives the actor's destruction.
    event::EventPtr whenCreated = event::makeEvent();
    event::EventPtr whenUpdated = event::makeEvent();
    event::EventPtr whenDrawing = event::makeEvent();
    event::EventPtr whenKilled = event::makeEvent();
    event::EventPtr whenMousedOver = event::makeEvent();
    event::EventPtr whenPositionStateChanged = event::makeEvent();
    event::EventPtr whenCollided = event::makeEvent();

    // The owner's behaviours; may be null.
    std::shared_ptr<BehaviorManager> behaviors;

    // 1 = 100 percent; read by the actor's drawing.
    double realScaleX = 1.0;
    double realScaleY = 1.0;

    // False when dead, dying or recycled.
    virtual bool isAlive() const = 0;
    virtual bool isPaused() const = 0;
    // Unscaled size in pixels.
    virtual double getWidth() const = 0;
    virtual double getHeight() const = 0;
    // Top-left corner in scene pixels.
    virtual double getX(bool round = true) const = 0;
    virtual double getY(bool round = true) const = 0;
    // Top-left corner on screen.
    virtual double getScreenX() const = 0;
    virtual double getScreenY() const = 0;
    // Regions derive from actors; a behaviour of the scene refuses only a plain actor as owner.
    virtual bool isPlainActor() const { return true; }

    // Records a callback that one of this actor's scripts put on a list (any owner's).
    void registerListener(const event::EventPtr& list, const lang::Value& callback);
    // Takes every recorded callback off its list; called when the actor dies or is recycled.
    void removeAllListeners();
    // Forgets the records without touching the lists.
    void forgetListeners() { records.clear(); }
    const event::ListenerRecords& listenerRecords() const { return records; }

    // Forwards to the behaviour manager; without one they answer none / false.
    lang::Value getValue(const std::string& behaviorName, const std::string& attributeName);
    void setValue(const std::string& behaviorName, const std::string& attributeName, const lang::Value& value);
    lang::Value say(const std::string& behaviorName, const std::string& message, const lang::Args& args);
    lang::Value shout(const std::string& message, const lang::Args& args);
    bool hasBehavior(const std::string& name);
    void enableBehavior(const std::string& name);
    void disableBehavior(const std::string& name);
    bool isBehaviorEnabled(const std::string& name);

private:
    event::ListenerRecords records;
};

using ScriptActorPtr = std::shared_ptr<ScriptActor>;

// A scene region as scripts see it: an actor with enter and exit lists, each fired with the
// actor that entered or left.
class ScriptRegion : public virtual ScriptActor {
public:
    event::EventPtr whenActorEntered = event::makeEvent();
    event::EventPtr whenActorExited = event::makeEvent();

    bool isPlainActor() const override { return false; }
};

using ScriptRegionPtr = std::shared_ptr<ScriptRegion>;

} // namespace zorvane::behavior
