// Listener registration of the script base class.
#include "zorvane/behavior/Script.h"

#include "zorvane/behavior/Behavior.h"
#include "zorvane/event/EventDispatcher.h"
#include "zorvane/event/EventMaster.h"
#include "zorvane/lang/Trace.h"


namespace zorvane::behavior {

using event::EventPtr;
using lang::Value;

// Connects script callbacks to event lists. Most methods pick a list from an actor, a region or
// the engine, wrap the callback in an adapter made for given argument kinds, and pass both to
// addListener, which appends the adapter and then records it with the recording actor, if there is
// one. Lists found by key go through addListenerWithKey instead, and native listeners go straight
// into the engine's nativeListeners. Property lists are kept in propertyChangeEvents and are run
// from here, by propertyChanged.
void Script::addListener(const EventPtr& list, const Value& callback)
{
    // A null list is traced and dropped here, so neither a list nor an actor's record changes.
    if (refuseNull(!list, "list")) return;
    // Append first, record after: the record must name a callback that is on the list.
    list->add(callback);
    // Without a recording actor the callback stays on the list with no record of it. Calls that
    // come through addAdapted hand in the adapter, so list and record get that adapter and not the
    // script's own callback.
    if (ScriptActorPtr owner = recordingActor()) owner->registerListener(list, callback);
}

// key1 picks the inner table and key2 the list inside it. The pair is not put in order: (1, 2)
// goes through table[1] and (2, 1) through table[2].
void Script::addListenerWithKey2(CollisionEventTable& table, int32_t key1, int32_t key2, const Value& callback)
{
    addListenerWithKey(table[key1], key2, callback);
}

// Returns true when the caller has to stop. Callers test their actor or region before reading a
// list from it, because the null check in addListener would come too late for that.
bool Script::refuseNull(bool isNull, std::string_view what) const
{
    if (!isNull) return false;
    // The behaviour is held weakly and may be gone; the message then has an empty name, as in
    // "Error in : Cannot add listener function to null actor."
    BehaviorPtr owner = wrapper.lock();
    lang::trace("Error in " + (owner ? owner->classname : std::string()) + ": Cannot add listener function to null " +
                std::string(what) + ".");
    return true;
}

void Script::addAdapted(const EventPtr& list, const Value& callback, std::initializer_list<ArgKind> kinds)
{
    addListener(list, makeListenerAdapter(callback, kinds));
}

void Script::addWhenCreatedListener(const ScriptActorPtr& actor, const Value& callback)
{
    if (refuseNull(!actor, "actor")) return;
    addAdapted(actor->whenCreated, callback, {});
}

void Script::addWhenKilledListener(const ScriptActorPtr& actor, const Value& callback)
{
    if (refuseNull(!actor, "actor")) return;
    addAdapted(actor->whenKilled, callback, {});
}

void Script::addWhenUpdatedListener(const ScriptActorPtr& actor, const Value& callback)
{
    // A null actor is not refused here as it is in addWhenCreatedListener: the recording actor
    // stands in for it, and only when that is null too is the engine asked for its own list.
    ScriptActorPtr target = actor ? actor : recordingActor();
    addAdapted(target ? target->whenUpdated : requireEngine().whenUpdated, callback, {ArgKind::Number});
}

void Script::addWhenDrawingListener(const ScriptActorPtr& actor, const Value& callback)
{
    ScriptActorPtr target = actor ? actor : recordingActor();
    addAdapted(target ? target->whenDrawing : requireEngine().whenDrawing, callback,
               {ArgKind::Object, ArgKind::Number, ArgKind::Number});
}

void Script::addActorEntersRegionListener(const ScriptRegionPtr& region, const Value& callback)
{
    if (refuseNull(!region, "region")) return;
    addAdapted(region->whenActorEntered, callback, {ArgKind::Actor});
}

void Script::addActorExitsRegionListener(const ScriptRegionPtr& region, const Value& callback)
{
    if (refuseNull(!region, "region")) return;
    addAdapted(region->whenActorExited, callback, {ArgKind::Actor});
}

void Script::addActorPositionListener(const ScriptActorPtr& actor, const Value& callback)
{
    if (refuseNull(!actor, "actor")) return;
    addAdapted(actor->whenPositionStateChanged, callback, {ArgKind::Bool, ArgKind::Bool, ArgKind::Bool, ArgKind::Bool});
}

void Script::addActorTypeGroupPositionListener(int32_t key, const Value& callback)
{
    // The argument kinds are those of addActorPositionListener with the actor put in front. The
    // list is looked up by key, so the adapter is made here instead of in addAdapted.
    addListenerWithKey(requireEngine().whenTypeGroupPositionStateChangedEvents, key,
                       makeListenerAdapter(callback, {ArgKind::Actor, ArgKind::Bool, ArgKind::Bool, ArgKind::Bool, ArgKind::Bool}));
}

void Script::addSwipeListener(const Value& callback) { addAdapted(requireEngine().whenSwiped, callback, {}); }

void Script::addMultiTouchStartListener(const Value& callback) { addAdapted(requireEngine().whenMTStarted, callback, {ArgKind::Object}); }

void Script::addMultiTouchMoveListener(const Value& callback) { addAdapted(requireEngine().whenMTDragged, callback, {ArgKind::Object}); }

void Script::addMultiTouchEndListener(const Value& callback) { addAdapted(requireEngine().whenMTEnded, callback, {ArgKind::Object}); }

void Script::addKeyStateListener(const std::string& control, const Value& callback)
{
    addAdapted(requireEngine().whenKeyPressedEvents->getOrCreateEvent(control), callback, {ArgKind::Bool, ArgKind::Bool});
}

void Script::addAnyKeyPressedListener(const Value& callback) { addAdapted(requireEngine().whenAnyKeyPressed, callback, {ArgKind::Object}); }

void Script::addAnyKeyReleasedListener(const Value& callback) { addAdapted(requireEngine().whenAnyKeyReleased, callback, {ArgKind::Object}); }

void Script::addAnyGamepadPressedListener(const Value& callback)
{
    addAdapted(requireEngine().whenAnyGamepadPressed, callback, {ArgKind::Text});
}

void Script::addAnyGamepadReleasedListener(const Value& callback)
{
    addAdapted(requireEngine().whenAnyGamepadReleased, callback, {ArgKind::Text});
}

void Script::addMousePressedListener(const Value& callback) { addAdapted(requireEngine().whenMousePressed, callback, {}); }

void Script::addMouseReleasedListener(const Value& callback) { addAdapted(requireEngine().whenMouseReleased, callback, {}); }

void Script::addMouseMovedListener(const Value& callback) { addAdapted(requireEngine().whenMouseMoved, callback, {}); }

void Script::addMouseDraggedListener(const Value& callback) { addAdapted(requireEngine().whenMouseDragged, callback, {}); }

void Script::addMouseOverActorListener(const ScriptActorPtr& actor, const Value& callback)
{
    if (refuseNull(!actor, "actor")) return;
    addAdapted(actor->whenMousedOver, callback, {ArgKind::Integer});
}

void Script::addCollisionListener(const ScriptActorPtr& actor, const Value& callback)
{
    if (refuseNull(!actor, "actor")) return;
    addAdapted(actor->whenCollided, callback, {ArgKind::Object});
}

void Script::addSceneCollisionListener(int32_t key1, int32_t key2, const Value& callback)
{
    addListenerWithKey2(requireEngine().whenCollidedEvents, key1, key2, makeListenerAdapter(callback, {ArgKind::Object}));
}

void Script::addWhenTypeGroupCreatedListener(const Value& key, const Value& callback)
{
    addListenerWithKey(requireEngine().whenTypeGroupCreatedEvents, key.object(), makeListenerAdapter(callback, {ArgKind::Actor}));
}

void Script::addWhenTypeGroupKilledListener(const Value& key, const Value& callback)
{
    addListenerWithKey(requireEngine().whenTypeGroupKilledEvents, key.object(), makeListenerAdapter(callback, {ArgKind::Actor}));
}

void Script::addSoundListener(const Value& soundOrChannel, const Value& callback)
{
    ScriptEngine& scene = requireEngine();
    // The kind of value decides both the table and the key: a sound is filed under its object,
    // anything else is read as an integer channel. If isSound is false for 3, the callback goes
    // under key 3 of whenChannelEndedEvents.
    if (scene.isSound(soundOrChannel)) {
        addListenerWithKey(scene.whenSoundEndedEvents, soundOrChannel.object(), makeListenerAdapter(callback, {}));
    } else {
        addListenerWithKey(scene.whenChannelEndedEvents, soundOrChannel.asInt(), makeListenerAdapter(callback, {}));
    }
}

void Script::addFocusChangeListener(const Value& callback) { addAdapted(requireEngine().whenFocusChanged, callback, {ArgKind::Bool}); }

void Script::addPauseListener(const Value& callback) { addAdapted(requireEngine().whenPaused, callback, {ArgKind::Bool}); }

void Script::addFullscreenListener(const Value& callback) { addAdapted(requireEngine().whenFullscreenChanged, callback, {}); }

void Script::addGameScaleListener(const Value& callback) { addAdapted(requireEngine().whenGameScaleChanged, callback, {}); }

void Script::addScreenSizeListener(const Value& callback) { addAdapted(requireEngine().whenScreenSizeChanged, callback, {}); }

void Script::addPropertyChangeListener(const std::string& name, const Value& secondName, const Value& callback)
{
    // One adapter under both names. The list fires without arguments, so the one converted
    // argument and the trailing one are both empty: the callback gets two empty values.
    const Value adapter = makeListenerAdapter(callback, {ArgKind::Object});
    addListenerWithKey(propertyChangeEvents, name, adapter);
    // A null secondName means one name only. A secondName equal to name is not filtered out, so
    // the adapter is then handed over twice under one key.
    if (!secondName.isNull()) addListenerWithKey(propertyChangeEvents, secondName.toString(), adapter);
    // propertyChanged returns at once until this is set, so a script without property listeners
    // skips the map lookup.
    checkProperties = true;
}

void Script::propertyChanged(const std::string& name)
{
    if (!checkProperties) return;
    // find, not operator[], so a change to a name nobody listens to adds no entry to the map.
    auto found = propertyChangeEvents.find(name);
    if (found == propertyChangeEvents.end()) return;
    // A copy of the pointer: a listener may clear the map while the list runs.
    EventPtr list = found->second;
    event::dispatch(list);
}

void Script::addNative(int32_t kind, int32_t code, const Value& callback)
{
    // No adapter and no actor record: the callback goes to the engine as given, with its kind and
    // code, and registerListener is not called for it.
    requireEngine().nativeListeners.push_back(std::make_shared<event::NativeListener>(kind, code, callback));
}

void Script::addMobileKeyboardListener(int32_t code, const Value& callback)
{
    addNative(event::EventMaster::TYPE_KEYBOARD, code, callback);
}

void Script::addMobileAdListener(int32_t code, const Value& callback) { addNative(event::EventMaster::TYPE_ADS, code, callback); }

void Script::addGameCenterListener(int32_t code, const Value& callback)
{
    addNative(event::EventMaster::TYPE_GAMECENTER, code, callback);
}

} // namespace zorvane::behavior
