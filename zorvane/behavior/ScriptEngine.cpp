/*
 * Gives a ScriptEngine its empty listener lists and tables, at construction and again for each
 * scene, so no listener carries over from one scene to the next.
 */
#include "zorvane/behavior/ScriptEngine.h"

namespace zorvane::behavior {

void ScriptEngine::makeListeners()
{
    // Walks pointers to the fields, so the assignment reaches the members themselves. A new event
    // field must be added here too.
    for (event::EventPtr* list :
         {&whenUpdated, &whenDrawing, &whenAnyKeyPressed, &whenAnyKeyReleased, &whenAnyGamepadPressed, &whenAnyGamepadReleased,
          &whenMousePressed, &whenMouseReleased, &whenMouseMoved, &whenMouseDragged, &whenPaused, &whenFullscreenChanged,
          &whenScreenSizeChanged, &whenGameScaleChanged, &whenSwiped, &whenMTStarted, &whenMTDragged, &whenMTEnded,
          &whenFocusChanged}) {
        *list = event::makeEvent();
    }
    whenKeyPressedEvents = std::make_shared<event::EventMap_String_func_Bool_Bool_Void>();
    whenTypeGroupCreatedEvents.clear();
    whenTypeGroupKilledEvents.clear();
    whenTypeGroupPositionStateChangedEvents.clear();
    whenCollidedEvents.clear();
    whenSoundEndedEvents.clear();
    whenChannelEndedEvents.clear();
    nativeListeners.clear();
}

} // namespace zorvane::behavior
