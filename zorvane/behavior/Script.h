#pragma once

#include "zorvane/behavior/ListenerAdapter.h"
#include "zorvane/behavior/ScriptActor.h"
#include "zorvane/behavior/ScriptEngine.h"
#include "zorvane/event/Event.h"
#include "zorvane/lang/Object.h"
#include "zorvane/lang/Value.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace zorvane::behavior {

class Behavior;

// The base of all game logic. A generated script class derives from ActorScript or
// SceneScript, fills `nameMap` and its attribute defaults in its constructor, overrides the
// three virtual operations, and registers its listeners and timed tasks in `init`.
//
// Lifetimes: a behaviour owns its script, an owner (actor or engine) owns its behaviours
// through its manager; the script's links back (`wrapper`, the actor) are weak, and the
// listeners it registers are its own members bound weakly, so no list keeps a script alive.
class Script : public lang::Object {
public:
    Script() = default;

    // The behaviour that owns this script; set before the attributes are written.
    std::weak_ptr<Behavior> wrapper;
    // Property-change lists by attribute name.
    std::unordered_map<std::string, event::EventPtr> propertyChangeEvents;
    std::unordered_map<lang::ObjectPtr, lang::Value> equalityPairs; // kept for scripts; nothing reads it
    bool checkProperties = false;
    // Display name -> field name, one entry per attribute of the class.
    std::unordered_map<std::string, std::string> nameMap;
    // The running tween of each attribute that is being tweened.
    std::unordered_map<std::string, lang::ObjectPtr> attributeTweens;
    bool scriptInit = false;

    // Receives a message for which the script has no member.
    virtual void forwardMessage(const std::string& message);
    virtual void init();
    // Disables the owning behaviour in the scene's manager (ActorScript: in its actor's).
    virtual void disableThisBehavior();

    // The field name for a display name; any other name unchanged.
    std::string toInternalName(const std::string& name) const;
    // Drops the property-change lists (the old lists are not emptied).
    void clearListeners();
    // What every listener body tests first: the owning behaviour exists and is enabled.
    bool behaviorEnabled() const;

    // Listener registration. Every registration on a list made by an actor script is also
    // recorded on the script's own actor, which takes it off again when it dies or is recycled.
    void addListener(const event::EventPtr& list, const lang::Value& callback);
    // `table` is any listener table keyed by `key` (object, id or name); its list is made on first use.
    template <class Table, class Key>
    void addListenerWithKey(Table& table, const Key& key, const lang::Value& callback)
    {
        event::EventPtr& list = table[key];
        if (!list) list = event::makeEvent();
        addListener(list, callback);
    }
    void addListenerWithKey2(CollisionEventTable& table, int32_t key1, int32_t key2, const lang::Value& callback);

    // The typed family: each wraps the callback in an adapter that converts the event's
    // arguments and passes one empty value after them.
    void addWhenCreatedListener(const ScriptActorPtr& actor, const lang::Value& callback);
    void addWhenKilledListener(const ScriptActorPtr& actor, const lang::Value& callback);
    // A null actor means this actor script's own actor, or for a scene script the engine's list.
    void addWhenUpdatedListener(const ScriptActorPtr& actor, const lang::Value& callback);
    void addWhenDrawingListener(const ScriptActorPtr& actor, const lang::Value& callback);
    void addActorEntersRegionListener(const ScriptRegionPtr& region, const lang::Value& callback);
    void addActorExitsRegionListener(const ScriptRegionPtr& region, const lang::Value& callback);
    void addActorPositionListener(const ScriptActorPtr& actor, const lang::Value& callback);
    void addActorTypeGroupPositionListener(int32_t key, const lang::Value& callback);
    void addSwipeListener(const lang::Value& callback);
    void addMultiTouchStartListener(const lang::Value& callback);
    void addMultiTouchMoveListener(const lang::Value& callback);
    void addMultiTouchEndListener(const lang::Value& callback);
    void addKeyStateListener(const std::string& control, const lang::Value& callback);
    void addAnyKeyPressedListener(const lang::Value& callback);
    void addAnyKeyReleasedListener(const lang::Value& callback);
    void addAnyGamepadPressedListener(const lang::Value& callback);
    void addAnyGamepadReleasedListener(const lang::Value& callback);
    void addMousePressedListener(const lang::Value& callback);
    void addMouseReleasedListener(const lang::Value& callback);
    void addMouseMovedListener(const lang::Value& callback);
    void addMouseDraggedListener(const lang::Value& callback);
    void addMouseOverActorListener(const ScriptActorPtr& actor, const lang::Value& callback);
    void addCollisionListener(const ScriptActorPtr& actor, const lang::Value& callback);
    void addSceneCollisionListener(int32_t key1, int32_t key2, const lang::Value& callback);
    // `key` is an actor type or group object.
    void addWhenTypeGroupCreatedListener(const lang::Value& key, const lang::Value& callback);
    void addWhenTypeGroupKilledListener(const lang::Value& key, const lang::Value& callback);
    // A sound resource, or else a channel number.
    void addSoundListener(const lang::Value& soundOrChannel, const lang::Value& callback);
    void addFocusChangeListener(const lang::Value& callback);
    void addPauseListener(const lang::Value& callback);
    void addFullscreenListener(const lang::Value& callback);
    void addGameScaleListener(const lang::Value& callback);
    void addScreenSizeListener(const lang::Value& callback);

    // `secondName` may be null (the display and the field name usually both come).
    void addPropertyChangeListener(const std::string& name, const lang::Value& secondName, const lang::Value& callback);
    // Fires the property-change list of that name, once watching is on.
    void propertyChanged(const std::string& name);

    // Native listeners go on the engine's native list and are never recorded on an actor.
    void addMobileKeyboardListener(int32_t code, const lang::Value& callback);
    void addMobileAdListener(int32_t code, const lang::Value& callback);
    void addGameCenterListener(int32_t code, const lang::Value& callback);

    // Statics shared by the whole script API.
    static inline ScriptEnginePtr engine;
    static constexpr int32_t FRONT = 0;
    static constexpr int32_t MIDDLE = 1;
    static constexpr int32_t BACK = 2;
    static constexpr int32_t CHANNELS = 32;
    static inline ScriptActorPtr lastCreatedActor;
    static inline lang::Value lastCreatedJoint;
    static inline ScriptRegionPtr lastCreatedRegion;
    static inline lang::Value lastCreatedTerrainRegion;
    static inline double mpx = 0, mpy = 0, mrx = 0, mry = 0;
    static inline bool imageApiAutoscale = true;
    static constexpr std::string_view BASE_64_ENCODINGS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    static constexpr std::string_view BASE_64_PADDING = "=";

    static void resetStatics();
    static void registerClass();

protected:
    // The actor that registrations are recorded on; none for scene scripts.
    virtual ScriptActorPtr recordingActor() const { return nullptr; }
    // The engine of the running scene; registering on its lists without one is a caller error.
    static ScriptEngine& requireEngine();

private:
    bool refuseNull(bool isNull, std::string_view what) const;
    void addAdapted(const event::EventPtr& list, const lang::Value& callback, std::initializer_list<ArgKind> kinds);
    void addNative(int32_t kind, int32_t code, const lang::Value& callback);
};

using ScriptPtr = std::shared_ptr<Script>;

} // namespace zorvane::behavior
