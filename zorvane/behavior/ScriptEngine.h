#pragma once

#include "zorvane/event/Event.h"
#include "zorvane/event/EventMap_String_func_Bool_Bool_Void.h"
#include "zorvane/event/NativeListener.h"
#include "zorvane/lang/Object.h"
#include "zorvane/lang/Value.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace zorvane::behavior {

class BehaviorManager;

// Listener tables keyed by resource or group objects (actor types, groups, sounds). The
// key is held: those objects live as long as the game data anyway.
using ObjectEventTable = std::unordered_map<lang::ObjectPtr, event::EventPtr>;
// Listener tables keyed by an actor type id, a group id + 1,000,000 or a channel number.
using IntEventTable = std::unordered_map<int32_t, event::EventPtr>;
// Scene collision listeners by the keys of both sides.
using CollisionEventTable = std::unordered_map<int32_t, IntEventTable>;

// Which kind of resource an attribute holds; a resource of another kind reads as none.
enum class ResourceKind { Sound, ActorType, Font };

// What behaviours and scripts need of the engine: the running scene's listener lists and
// tables, its behaviour manager, the pause state, and the look-ups that attribute values
// go through (actors, regions and groups by id; resources and scenes of the game data).
// The engine object derives from it; the lists are fields under the names scripts use, and
// the engine makes them anew for each scene it loads (makeListeners).
class ScriptEngine : public lang::Object {
public:
    ScriptEngine() { makeListeners(); }

    // The scene's behaviours; may be null.
    std::shared_ptr<BehaviorManager> behaviors;

    event::EventPtr whenUpdated, whenDrawing;
    event::EventPtr whenAnyKeyPressed, whenAnyKeyReleased, whenAnyGamepadPressed, whenAnyGamepadReleased;
    event::EventPtr whenMousePressed, whenMouseReleased, whenMouseMoved, whenMouseDragged;
    event::EventPtr whenPaused, whenFullscreenChanged, whenScreenSizeChanged, whenGameScaleChanged;
    event::EventPtr whenSwiped, whenMTStarted, whenMTDragged, whenMTEnded, whenFocusChanged;
    std::shared_ptr<event::EventMap_String_func_Bool_Bool_Void> whenKeyPressedEvents;
    ObjectEventTable whenTypeGroupCreatedEvents, whenTypeGroupKilledEvents;
    IntEventTable whenTypeGroupPositionStateChangedEvents;
    CollisionEventTable whenCollidedEvents;
    ObjectEventTable whenSoundEndedEvents;
    IntEventTable whenChannelEndedEvents;
    std::vector<event::NativeListenerPtr> nativeListeners;

    // Replaces every list, table and the native listener list with new, empty ones.
    void makeListeners();

    virtual bool isPaused() const = 0;
    // The live actor, region or group with that id, or null.
    virtual lang::Value findActor(int32_t id) = 0;
    virtual lang::Value findRegion(int32_t id) = 0;
    virtual lang::Value findGroup(int32_t id) = 0;
    // The resource with that id when it is of that kind, else null.
    virtual lang::Value findResource(int32_t id, ResourceKind kind) = 0;
    // The scene model with that id, or null.
    virtual lang::Value findScene(int32_t id) = 0;
    // Whether a value is a sound resource (sound-ended listeners are keyed by the sound).
    virtual bool isSound(const lang::Value& value) const = 0;
};

using ScriptEnginePtr = std::shared_ptr<ScriptEngine>;

} // namespace zorvane::behavior
