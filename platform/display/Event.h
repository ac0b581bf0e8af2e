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

// What a listener receives: the event's type and the object it was sent to. Events with data
// derive from it.
class Event : public zorvane::lang::Object {
public:
    Event(std::string type, std::weak_ptr<zorvane::lang::Object> target) : type(std::move(type)), target(std::move(target)) {}

    const std::string type;
    const std::weak_ptr<zorvane::lang::Object> target;
};

} // namespace platform::display
