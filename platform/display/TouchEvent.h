#pragma once

#include "platform/display/Event.h"

#include <cstdint>
#include <memory>

namespace platform::display {

// One finger's begin, move or end. Positions are in stage pixels (`stageX`, `stageY`) and in
// the target's own coordinates (`localX`, `localY`). Touch ids are small positive numbers
// that stay the same for one finger from its begin to its end; id 0 is the mouse standing in
// for a finger.
class TouchEvent : public Event {
public:
    TouchEvent(std::string type, std::weak_ptr<zorvane::lang::Object> target, int touchPointID, double stageX, double stageY)
        : Event(std::move(type), std::move(target), true, false), touchPointID(touchPointID), stageX(stageX), stageY(stageY),
          localX(stageX), localY(stageY)
    {
    }

    int touchPointID;
    double stageX;
    double stageY;
    double localX;
    double localY;
    // The first finger of a touch sequence (no other finger was down when it began).
    bool isPrimaryTouchPoint = false;
    double pressure = 1.0;
    // The application layer's clock when the platform took the event, whole milliseconds.
    uint32_t timestamp = 0;
};

using TouchEventPtr = std::shared_ptr<TouchEvent>;

} // namespace platform::display
