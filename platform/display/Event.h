#pragma once

#include "zorvane/lang/Object.h"

#include <memory>
#include <string>

namespace platform::display {

// Event types sent by the display list.
inline constexpr const char* ADDED_TO_STAGE = "addedToStage";
inline constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
inline constexpr const char* ENTER_FRAME = "enterFrame";
// Sent to the stage: the application gained or lost the input focus, the window changed size.
inline constexpr const char* ACTIVATE = "activate";
inline constexpr const char* DEACTIVATE = "deactivate";
inline constexpr const char* RESIZE = "resize";
// Input, sent by the application layer (TouchEvent, MouseEvent, KeyboardEvent).
inline constexpr const char* TOUCH_BEGIN = "touchBegin";
inline constexpr const char* TOUCH_MOVE = "touchMove";
inline constexpr const char* TOUCH_END = "touchEnd";
inline constexpr const char* TOUCH_OUT = "touchOut";
inline constexpr const char* MOUSE_DOWN = "mouseDown";
inline constexpr const char* MOUSE_UP = "mouseUp";
inline constexpr const char* MOUSE_MOVE = "mouseMove";
inline constexpr const char* MOUSE_OUT = "mouseOut";
inline constexpr const char* MOUSE_WHEEL = "mouseWheel";
inline constexpr const char* RIGHT_MOUSE_DOWN = "rightMouseDown";
inline constexpr const char* RIGHT_MOUSE_UP = "rightMouseUp";
inline constexpr const char* MIDDLE_MOUSE_DOWN = "middleMouseDown";
inline constexpr const char* MIDDLE_MOUSE_UP = "middleMouseUp";
inline constexpr const char* KEY_DOWN = "keyDown";
inline constexpr const char* KEY_UP = "keyUp";

// What a listener receives: the event's type and the object it was sent to. Events with data
// derive from it. A bubbling event is sent to its target and then to each of the target's
// ancestors up to the stage, as the same object.
class Event : public zorvane::lang::Object {
public:
    Event(std::string type, std::weak_ptr<zorvane::lang::Object> target, bool bubbles = false, bool cancelable = false)
        : type(std::move(type)), target(std::move(target)), bubbles(bubbles), cancelable(cancelable)
    {
    }

    const std::string type;
    const std::weak_ptr<zorvane::lang::Object> target;
    const bool bubbles;
    const bool cancelable;
};

using EventPtr = std::shared_ptr<Event>;

} // namespace platform::display
