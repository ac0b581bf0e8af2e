#pragma once

#include "platform/display/Event.h"
#include "platform/geom/Point.h"

#include <memory>
#include <string>
#include <variant>

namespace zorvane::gestures {

class QorGestureAgent;

// What a gesture event carries besides its position: nothing, a point (a pan's step, a
// swipe's velocity) or a number (a pinch's scale, a rotation's turn in radians).
using GestureExtra = std::variant<std::monostate, platform::geom::Point, double>;

// An event of the gesture agent, sent on the agent's owner. Gesture events always bubble and
// carry touch id 0, whichever finger made them.
class QorGestureEvent : public platform::display::Event {
public:
    inline static const std::string TOUCH_BEGIN = "qor_touch_begin";
    inline static const std::string TOUCH_END = "qor_touch_end";
    inline static const std::string TOUCH_MOVE = "qor_touch_move";
    inline static const std::string TOUCH_OVER = "qor_touch_over";
    inline static const std::string TOUCH_OUT = "qor_touch_out";
    inline static const std::string TOUCH_ROLL_OVER = "qor_touch_roll_over";
    // A roll-out is reported under this name.
    inline static const std::string TOUCH_ROLL_OUT = "qor_touch_roll_in";
    inline static const std::string TOUCH_TAP = "qor_touch_tap";
    inline static const std::string GESTURE_TAP = "qor_gesture_tap";
    inline static const std::string GESTURE_LONG_PRESS = "qor_gesture_long_press";
    inline static const std::string GESTURE_PAN = "qor_gesture_pan";
    inline static const std::string GESTURE_SWIPE = "qor_gesture_swipe";
    inline static const std::string GESTURE_BEGIN = "qor_gesture_begin";
    inline static const std::string GESTURE_PINCH = "qor_gesture_pinch";
    inline static const std::string GESTURE_ROTATION = "qor_gesture_rotation";
    inline static const std::string GESTURE_END = "qor_gesture_end";

    QorGestureEvent(std::string type, std::weak_ptr<zorvane::lang::Object> target, bool bubbles, bool cancelable,
                    double localX, double localY, double stageX, double stageY, int touchPointID,
                    std::weak_ptr<QorGestureAgent> agent, GestureExtra extra)
        : Event(std::move(type), std::move(target), bubbles, cancelable), localX(localX), localY(localY), stageX(stageX),
          stageY(stageY), touchPointID(touchPointID), agent(std::move(agent)), extra(extra)
    {
    }

    double localX;
    double localY;
    double stageX;
    double stageY;
    int touchPointID;
    std::weak_ptr<QorGestureAgent> agent;
    GestureExtra extra;

    // "type(id): local=(x,y), stage=(x,y), extra=..." with a point as "Point(x,y)".
    std::string toString() const;
};

using QorGestureEventPtr = std::shared_ptr<QorGestureEvent>;

} // namespace zorvane::gestures
