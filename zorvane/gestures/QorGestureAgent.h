#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/TouchEvent.h"
#include "zorvane/gestures/QorGestureEvent.h"
#include "zorvane/lang/Function.h"
#include "zorvane/lang/Object.h"
#include "zorvane/utils/motion/TweenFloat.h"

#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zorvane::gestures {

// Recognises gestures from the touches (or, without touch input, the mouse) that reach one
// display object, its owner, and sends them on the owner as QorGestureEvents: a tap, a long
// press, one-finger pans and a swipe on lifting, and with two fingers a begin, pinches,
// rotations and an end. In touch-point mode it only passes each platform event on under its
// own type name. Positions are stage pixels or the owner's coordinates; sample times are the
// platform events' own times, in seconds; timers and glides run on the engine's tween clock.
class QorGestureAgent : public lang::Object {
public:
    static constexpr int TOUCH_POINT = 1;
    static constexpr int GESTURE = 2;
    // As GESTURE, and during a gesture a see-through overlay on top of the stage catches the
    // fingers wherever they go.
    static constexpr int GESTURE_CAPTURE = 3;

    static constexpr int READY = 0;
    static constexpr int BEGIN = 1;
    static constexpr int TWO_FINGER_MOVE = 2;
    static constexpr int MOVE = 4;

    static constexpr int PAN_X = 1;
    static constexpr int PAN_Y = 2;
    static constexpr int PAN_XY = 3;

    static constexpr double R2D = 180.0 / std::numbers::pi;
    // Seconds: how far back the swipe velocity looks, and how long a swipe glides.
    static constexpr double SWIPE_SAMPLE_TIME = 0.2;
    static constexpr double VELOCITY_RATIO = 0.25;
    static constexpr double SWIPE_SCROLL_TIME = 2.0;

    // Squared stage pixels: moves closer than this to the last accepted sample are jitter.
    // Set once per process from the first stage's diagonal.
    inline static double moveToleSqr = 1.0;
    inline static bool initialized = false;

    static const std::vector<std::string> touchEvents;
    static const std::vector<std::string> mouseEvents;
    static const std::vector<std::string> geTouchEvents;
    static const std::vector<std::string> geMouseEvents;
    // (platform event type, agent event type), touch and mouse names alike.
    static const std::vector<std::pair<std::string, std::string>> MAP;
    static const std::map<std::string, std::string>& typeMap();
    static std::map<std::string, std::string> initTypeMap();
    static bool multitouchSupported();

    // One sample of one finger.
    struct TouchPoint {
        int tid = 0; // 0 for the mouse
        double lx = 0, ly = 0;
        double sx = 0, sy = 0;
        platform::geom::Point lpt, spt;
        double time = 0; // seconds

        double distSqr(const TouchPoint& other) const;
    };

    // Attaches at once; no mode means GESTURE.
    static std::shared_ptr<QorGestureAgent> create(const platform::display::DisplayObjectPtr& owner, int mode = GESTURE);

    int mode = GESTURE;
    double longPressDelay = 1.0; // seconds
    // Seconds: the longest rest between the last accepted move and the lift for a swipe; zero
    // or less switches the test off.
    double swipeTimeout = 0.1;
    std::weak_ptr<platform::display::DisplayObject> owner; // the owner outlives its listeners
    std::optional<TouchPoint> touch0, touch1;
    // The first finger's earlier accepted samples during a move, newest first.
    std::vector<TouchPoint> touchList;
    std::vector<std::string> listenEvents;
    lang::FunctionPtr handler;
    std::shared_ptr<utils::motion::TweenTimer> longPressTimer;
    std::shared_ptr<utils::motion::TweenFloat2> tweener;
    platform::display::SpritePtr overlay;
    int state = READY;

    // Ends the agent's use: no listener stays on the owner.
    void detach();
    void setReady();
    // A listener that applies the gesture events it receives to the owner (see handleEvent).
    lang::FunctionPtr getHandler(int panFlags = PAN_XY);
    // Moves, scales, turns or glides the owner by a gesture event whose target is the owner.
    void handleEvent(int panFlags, const QorGestureEventPtr& event);
    void startTweenXY(const platform::display::DisplayObjectPtr& target, double seconds, double x, double y);
    void stopTween();
    // The recogniser. `type` is an agent touch type; true when the event was acted upon.
    bool handleTouch(const std::string& type, const platform::display::MouseEventPtr& event, bool firstFinger, int touchId);

    void convertTouch(const platform::display::TouchEventPtr& event);
    void convertMouse(const platform::display::MouseEventPtr& event);
    void onTouch(const platform::display::TouchEventPtr& event);
    void onMouse(const platform::display::MouseEventPtr& event);
    static platform::display::MouseEventPtr touchToMouse(const platform::display::TouchEventPtr& event);

    void sendLongPress(const TouchPoint& at);
    void setMove(const TouchPoint& sample);
    void setTwoFingerMove(const TouchPoint& sample);
    void cancelLongPress();

    static void init();
    // A stage-pixel offset in the coordinates of the object's parent.
    static platform::geom::Point localOffset(const platform::display::DisplayObject& object, platform::geom::Point offset);
    // Back to the start of the process (tests).
    static void resetStatics();

private:
    void attach(const platform::display::DisplayObjectPtr& target);
    TouchPoint sample(const platform::display::MouseEvent& event, int touchId) const;
    void send(const std::string& type, double lx, double ly, double sx, double sy, GestureExtra extra = {});
    void sendAt(const std::string& type, const TouchPoint& at, GestureExtra extra = {});
    void pan(const TouchPoint& p);
    void swipeTest(const TouchPoint& lift);
    void twoFingerMove(const TouchPoint& p, bool firstFinger);
    void raiseOverlay();
    void lowerOverlay();

    lang::FunctionPtr resizeListener;
};

using QorGestureAgentPtr = std::shared_ptr<QorGestureAgent>;

} // namespace zorvane::gestures
