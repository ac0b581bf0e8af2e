#pragma once

#include "platform/display/Event.h"

#include <cstdint>
#include <memory>

namespace platform::display {

// A mouse button, move or wheel event. Positions are in stage pixels and in the target's own
// coordinates.
class MouseEvent : public Event {
public:
    MouseEvent(std::string type, std::weak_ptr<zorvane::lang::Object> target, double stageX, double stageY)
        : Event(std::move(type), std::move(target), true, false), stageX(stageX), stageY(stageY), localX(stageX), localY(stageY)
    {
    }

    double stageX;
    double stageY;
    double localX;
    double localY;
    // The main button is down.
    bool buttonDown = false;
    // Wheel steps, positive away from the user.
    int delta = 0;
    int clickCount = 0;
    bool ctrlKey = false;
    bool altKey = false;
    bool shiftKey = false;
    bool commandKey = false;
    // The application layer's clock when the platform took the event, whole milliseconds.
    uint32_t timestamp = 0;
};

using MouseEventPtr = std::shared_ptr<MouseEvent>;

} // namespace platform::display
