/*
 * Turns the touch or mouse events of one display object into gesture events on that same object.
 * In TOUCH_POINT mode each platform event is converted one for one; in the other modes handleTouch
 * runs a state machine from READY through BEGIN to MOVE or TWO_FINGER_MOVE, and setReady brings it
 * back. The last accepted samples, touch0, touch1 and touchList, are what pans, swipes, pinches
 * and rotations are measured against. A listener from getHandler can then apply those gestures to
 * the owner. An agent works between attach and detach and holds its owner weakly, so sending stops
 * when the owner is gone.
 */
#include "zorvane/gestures/QorGestureAgent.h"

#include "platform/display/Event.h"
#include "platform/display/Multitouch.h"
#include "platform/display/Stage.h"
#include "zorvane/Engine.h"
#include "zorvane/utils/motion/TweenManager.h"

#include <cmath>

namespace zorvane::gestures {

using platform::display::DisplayObject;
using platform::display::DisplayObjectPtr;
using platform::display::MouseEvent;
using platform::display::MouseEventPtr;
using platform::display::TouchEvent;
using platform::display::TouchEventPtr;
using platform::geom::Point;
namespace motion = utils::motion;

const std::vector<std::string> QorGestureAgent::touchEvents{"touchBegin",  "touchEnd",      "touchMove",    "touchOver",
                                                            "touchOut",    "touchRollOver", "touchRollOut", "touchTap"};
const std::vector<std::string> QorGestureAgent::mouseEvents{"mouseDown", "mouseUp",  "mouseMove", "mouseOver",
                                                            "mouseOut",  "rollOver", "rollOut",   "click"};
// The gesture modes need no over, roll or tap events: handleTouch makes its own tap from a begin
// and an end.
const std::vector<std::string> QorGestureAgent::geTouchEvents{"touchBegin", "touchEnd", "touchMove", "touchOut"};
const std::vector<std::string> QorGestureAgent::geMouseEvents{"mouseDown", "mouseUp", "mouseMove", "mouseOut"};
// Touch and mouse names lead to the same agent names, so the code behind this table need not know
// which device an event came from.
const std::vector<std::pair<std::string, std::string>> QorGestureAgent::MAP{
    {"touchBegin", "qor_touch_begin"},        {"mouseDown", "qor_touch_begin"},  {"touchEnd", "qor_touch_end"},
    {"mouseUp", "qor_touch_end"},             {"touchMove", "qor_touch_move"},   {"mouseMove", "qor_touch_move"},
    {"touchOver", "qor_touch_over"},          {"mouseOver", "qor_touch_over"},   {"touchOut", "qor_touch_out"},
    {"mouseOut", "qor_touch_out"},            {"touchRollOver", "qor_touch_roll_over"},
    {"rollOver", "qor_touch_roll_over"},      {"touchRollOut", "qor_touch_roll_in"},
    {"rollOut", "qor_touch_roll_in"},         {"touchTap", "qor_touch_tap"},     {"click", "qor_touch_tap"},
};

namespace {

std::string agentType(const std::string& platformType)
{
    const auto& types = QorGestureAgent::typeMap();
    auto found = types.find(platformType);
    return found == types.end() ? std::string() : found->second;
}

// The unchecked cast of `self` holds because the function is bound to `agent`. A call without
// arguments, or with one that does not come out as an E, is dropped.
template <class E>
lang::FunctionPtr bindHandler(const std::shared_ptr<QorGestureAgent>& agent, const char* member, void (QorGestureAgent::*call)(const std::shared_ptr<E>&))
{
    return lang::Function::bound(agent, member, [call](lang::Object& self, const lang::Args& args) {
        if (auto event = args.empty() ? nullptr : args[0].as<E>()) (static_cast<QorGestureAgent&>(self).*call)(event);
        return lang::Value();
    });
}

// Seconds between two sample times, to the whole millisecond the samples were taken in, so
// that a rest of exactly 100 ms compares as 0.1 s.
double secondsBetween(double later, double earlier) { return std::round((later - earlier) * 1000) / 1000; }

// The object's own stage comes first, then the engine's. Both can be missing, so callers test the
// result for null.
platform::display::Stage* stageOf(const DisplayObject* object)
{
    if (object && object->stage()) return object->stage();
    return Engine::stage.get();
}

// The one-time set-up: the move tolerance from the stage's diagonal. Without a stage yet it
// waits for the next agent.
void measureTolerance(const platform::display::Stage* stage)
{
    if (QorGestureAgent::initialized || !stage) return;
    const double diagonal = std::hypot(double(stage->stageWidth), double(stage->stageHeight));
    // A stage of 600 by 800 has a diagonal of 1000, which gives a tolerance of 8 and a moveToleSqr
    // of 64. It is measured once, so a later resize does not change it until resetStatics clears
    // the flag.
    const double tolerance = 0.008 * diagonal;
    QorGestureAgent::moveToleSqr = tolerance * tolerance;
    if (platform::display::Multitouch::supportsTouchEvents) platform::display::Multitouch::inputMode = "touchPoint";
    QorGestureAgent::initialized = true;
}

} // namespace

std::map<std::string, std::string> QorGestureAgent::initTypeMap()
{
    std::map<std::string, std::string> types;
    for (const auto& [from, to] : MAP) types[from] = to;
    return types;
}

// Built on the first call, and shared by all agents from then on.
const std::map<std::string, std::string>& QorGestureAgent::typeMap()
{
    static const std::map<std::string, std::string> types = initTypeMap();
    return types;
}

bool QorGestureAgent::multitouchSupported()
{
    return platform::display::Multitouch::supportsTouchEvents && platform::display::Multitouch::maxTouchPoints > 1;
}

// Measured in stage coordinates and left squared, because handleTouch compares it with the squared
// tolerance and so needs no root.
double QorGestureAgent::TouchPoint::distSqr(const TouchPoint& other) const
{
    return (other.sx - sx) * (other.sx - sx) + (other.sy - sy) * (other.sy - sy);
}

void QorGestureAgent::init() { measureTolerance(Engine::stage.get()); }

void QorGestureAgent::resetStatics()
{
    moveToleSqr = 1.0;
    initialized = false;
}

std::shared_ptr<QorGestureAgent> QorGestureAgent::create(const DisplayObjectPtr& owner, int mode)
{
    auto agent = std::make_shared<QorGestureAgent>();
    // Has to be set before attach, which picks the event names and the handler by it.
    agent->mode = mode;
    agent->attach(owner);
    return agent;
}

void QorGestureAgent::attach(const DisplayObjectPtr& target)
{
    // Both are in seconds: a finger held for 1 s is a long press, and a lift 0.1 s or more after
    // the last accepted move is no swipe.
    longPressDelay = 1.0;
    swipeTimeout = 0.1;
    // The engine's stage, or the owner's while the engine has none.
    measureTolerance(Engine::stage ? Engine::stage.get() : stageOf(target.get()));
    owner = target;
    // Without a target no listener is registered, and the send methods return early because there
    // is no owner.
    if (!target) return;
    target->mouseEnabled = true;
    const bool touch = platform::display::Multitouch::supportsTouchEvents;
    // Needs an agent already held by a shared_ptr, as create provides; shared_from_this fails on
    // any other.
    auto self = std::static_pointer_cast<QorGestureAgent>(shared_from_this());
    if (mode == TOUCH_POINT) {
        listenEvents = touch ? touchEvents : mouseEvents;
        handler = touch ? bindHandler<TouchEvent>(self, "convertTouch", &QorGestureAgent::convertTouch)
                        : bindHandler<MouseEvent>(self, "convertMouse", &QorGestureAgent::convertMouse);
    } else {
        listenEvents = touch ? geTouchEvents : geMouseEvents;
        handler = touch ? bindHandler<TouchEvent>(self, "onTouch", &QorGestureAgent::onTouch)
                        : bindHandler<MouseEvent>(self, "onMouse", &QorGestureAgent::onMouse);
    }
    for (const auto& name : listenEvents) target->addEventListener(name, handler);
    if (mode == GESTURE_CAPTURE) {
        // A resized stage needs an overlay of the new size: the next gesture builds one.
        resizeListener = lang::Function::bound(self, "resize", [](lang::Object& agent, const lang::Args&) {
            auto& a = static_cast<QorGestureAgent&>(agent);
            // Comes before the reset, because lowerOverlay needs the old overlay to take off its
            // listeners and remove it from its parent.
            a.lowerOverlay();
            a.overlay.reset();
            return lang::Value();
        });
        if (auto* stage = stageOf(target.get())) stage->addEventListener(platform::display::RESIZE, resizeListener);
    }
    touchList.clear();
    setReady();
}

// Undoes attach with the stored event names and the same handler object, since the removal has to
// name what was added. The tween and the long-press timer are cancelled first, so neither acts on
// an owner that has been let go. The overlay comes down in setReady, before its pointer is
// dropped.
void QorGestureAgent::detach()
{
    stopTween();
    setReady();
    if (auto target = owner.lock()) {
        for (const auto& name : listenEvents) target->removeEventListener(name, handler);
        if (resizeListener)
            if (auto* stage = stageOf(target.get())) stage->removeEventListener(platform::display::RESIZE, resizeListener);
    }
    owner.reset();
    overlay.reset();
}

// Every gesture ends here. A finger that is still down afterwards, such as the one left after a
// two-finger gesture, sends nothing more: READY accepts only a begin.
void QorGestureAgent::setReady()
{
    state = READY;
    touch0.reset();
    touch1.reset();
    touchList.clear();
    cancelLongPress();
    lowerOverlay();
}

// Called on each way out of BEGIN, so a finger that has moved, lifted or been joined by a second
// one cannot turn into a long press.
void QorGestureAgent::cancelLongPress()
{
    if (longPressTimer) motion::TweenManager::cancel(*longPressTimer);
    longPressTimer.reset();
}

void QorGestureAgent::stopTween()
{
    if (tweener) motion::TweenManager::cancel(*tweener);
    tweener.reset();
}

void QorGestureAgent::setMove(const TouchPoint& p)
{
    state = MOVE;
    // The old sample goes to the front before p replaces it, so touchList runs from newest to
    // oldest and touch0 is newer than all of it. After a begin at a and moves to b and c, touch0
    // is c and the list is b, a.
    if (touch0) touchList.insert(touchList.begin(), *touch0);
    touch0 = p;
    cancelLongPress();
}

void QorGestureAgent::setTwoFingerMove(const TouchPoint& p)
{
    state = TWO_FINGER_MOVE;
    touch1 = p;
    cancelLongPress();
}

// Runs from the timer with the sample of the first touch. Going back to READY afterwards means
// that the later lift of the same finger sends no tap.
void QorGestureAgent::sendLongPress(const TouchPoint& at)
{
    sendAt(QorGestureEvent::GESTURE_LONG_PRESS, at);
    setReady();
}

QorGestureAgent::TouchPoint QorGestureAgent::sample(const MouseEvent& event, int touchId) const
{
    TouchPoint p;
    p.tid = touchId;
    p.sx = event.stageX;
    p.sy = event.stageY;
    p.spt = {p.sx, p.sy};
    auto target = owner.lock();
    // Worked out from the stage position rather than taken from the event, whose local position
    // belongs to the object that was hit; that may be the overlay.
    p.lpt = target ? target->globalToLocal(p.spt) : p.spt;
    p.lx = p.lpt.x;
    p.ly = p.lpt.y;
    // Milliseconds become seconds, so 1500 gives 1.5; a timestamp below 1 counts as 0.
    p.time = event.timestamp < 1 ? 0.0 : event.timestamp / 1000.0;
    return p;
}

void QorGestureAgent::send(const std::string& type, double lx, double ly, double sx, double sy, GestureExtra extra)
{
    auto target = owner.lock();
    if (!target) return;
    auto self = std::static_pointer_cast<QorGestureAgent>(shared_from_this());
    // The fixed true and false stand where convertTouch passes `bubbles` and `cancelable`: gesture
    // events bubble and cannot be cancelled.
    target->dispatchEvent(std::make_shared<QorGestureEvent>(type, target, true, false, lx, ly, sx, sy, 0, self, extra));
}

void QorGestureAgent::sendAt(const std::string& type, const TouchPoint& at, GestureExtra extra)
{
    send(type, at.lx, at.ly, at.sx, at.sy, extra);
}

// Keeps the touch id, so that listeners can tell the fingers apart; convertMouse puts 0 there.
void QorGestureAgent::convertTouch(const TouchEventPtr& event)
{
    auto target = owner.lock();
    if (!target) return;
    auto self = std::static_pointer_cast<QorGestureAgent>(shared_from_this());
    target->dispatchEvent(std::make_shared<QorGestureEvent>(agentType(event->type), target, event->bubbles, event->cancelable,
                                                            event->localX, event->localY, event->stageX, event->stageY,
                                                            event->touchPointID, self, GestureExtra{}));
}

void QorGestureAgent::convertMouse(const MouseEventPtr& event)
{
    // Moves, overs and outs count only with the button held, since a hovering mouse has no
    // counterpart among touches. The release and the click pass regardless, as the button may
    // already be up by then.
    const bool always = event->type == "mouseDown" || event->type == "mouseUp" || event->type == "click";
    if (!always && !event->buttonDown) return;
    auto target = owner.lock();
    if (!target) return;
    auto self = std::static_pointer_cast<QorGestureAgent>(shared_from_this());
    target->dispatchEvent(std::make_shared<QorGestureEvent>(agentType(event->type), target, event->bubbles, event->cancelable,
                                                            event->localX, event->localY, event->stageX, event->stageY, 0, self,
                                                            GestureExtra{}));
}

// Carries over position and time for sample. The agent type and the touch id are handed to
// handleTouch separately, so the mouse type chosen here does not steer the state machine.
MouseEventPtr QorGestureAgent::touchToMouse(const TouchEventPtr& event)
{
    static const std::map<std::string, std::string> types{
        {"touchBegin", "mouseDown"}, {"touchEnd", "mouseUp"},    {"touchMove", "mouseMove"},        {"touchOut", "mouseOut"},
        {"touchOver", "mouseOver"},  {"touchRollOut", "rollOut"}, {"touchRollOver", "rollOver"}, {"touchTap", "click"}};
    auto found = types.find(event->type);
    // No target: a touch-out converted this way never ends a move.
    auto mouse = std::make_shared<MouseEvent>(found == types.end() ? "mouseMove" : found->second, std::weak_ptr<lang::Object>(),
                                              event->stageX, event->stageY);
    mouse->localX = event->localX;
    mouse->localY = event->localY;
    mouse->timestamp = event->timestamp;
    return mouse;
}

void QorGestureAgent::onTouch(const TouchEventPtr& event)
{
    bool first;
    // With no first finger stored, any id takes that role. If 5 comes down first and 7 second,
    // they stay first and second until setReady, and an event from 9 is ignored meanwhile.
    if (!touch0 || touch0->tid == event->touchPointID) {
        first = true;
    } else if (!touch1 || touch1->tid == event->touchPointID) {
        first = false;
    } else {
        return; // a third finger
    }
    handleTouch(agentType(event->type), touchToMouse(event), first, event->touchPointID);
}

void QorGestureAgent::onMouse(const MouseEventPtr& event)
{
    // A mouse is always the first finger, so it can pan, tap, swipe and long-press but never
    // reaches the two-finger state.
    if (event->type != "mouseDown" && event->type != "mouseUp" && !event->buttonDown) return;
    handleTouch(agentType(event->type), event, true, 0);
}

// Returns true when the current state made use of the event, and false when it was ignored or
// filtered out.
bool QorGestureAgent::handleTouch(const std::string& type, const MouseEventPtr& event, bool firstFinger, int touchId)
{
    const TouchPoint p = sample(*event, touchId);
    // With moveToleSqr at 64, a move 5 units from the stored sample (25) is dropped, and a next
    // one 10 units from it (100) is accepted and reported as the full 10.
    const std::optional<TouchPoint>& prev = firstFinger ? touch0 : touch1;
    // Jitter: small moves do not add up, the last accepted sample stays the reference.
    if (type == QorGestureEvent::TOUCH_MOVE && prev && prev->distSqr(p) < moveToleSqr) return false;

    const bool begin = type == QorGestureEvent::TOUCH_BEGIN;
    const bool end = type == QorGestureEvent::TOUCH_END;
    const bool move = type == QorGestureEvent::TOUCH_MOVE;
    switch (state) {
    case READY:
        if (!firstFinger || !begin) return false;
        touch0 = p;
        state = BEGIN;
        {
            longPressTimer = motion::TweenManager::timer(static_cast<int32_t>(longPressDelay * 1000));
            // Held weakly because the agent owns the timer: a strong pointer in the callback would
            // keep both alive in a cycle.
            std::weak_ptr<QorGestureAgent> self = std::static_pointer_cast<QorGestureAgent>(shared_from_this());
            longPressTimer->doOnComplete([self, p] {
                if (auto agent = self.lock()) agent->sendLongPress(p);
            });
        }
        // A new touch catches an object that is still gliding from an earlier swipe.
        stopTween();
        // From here the overlay receives the moves and the lift, so the gesture goes on when the
        // pointer leaves the owner.
        if (mode == GESTURE_CAPTURE) raiseOverlay();
        return true;
    case BEGIN:
        // Moves within the tolerance never leave BEGIN, so a slightly shaky press still ends as a
        // tap.
        if (firstFinger && end) {
            sendAt(QorGestureEvent::GESTURE_TAP, p);
            setReady();
            return true;
        }
        if (firstFinger && move) {
            pan(p);
            return true;
        }
        if (!firstFinger && begin) {
            setTwoFingerMove(p);
            return true;
        }
        return false;
    case MOVE: {
        const auto target = event->target.lock();
        // Only an out event from the owner itself ends the move, not one that bubbled up from a
        // child. In capture mode the gesture runs on until the lift.
        const bool leftOwner = type == QorGestureEvent::TOUCH_OUT && mode != GESTURE_CAPTURE && target &&
                               target == std::static_pointer_cast<lang::Object>(owner.lock());
        if (firstFinger && move) {
            pan(p);
            return true;
        }
        if (firstFinger && (end || leftOwner)) {
            // Has to come before setReady, which clears the samples the speed is taken from.
            swipeTest(p);
            setReady();
            return true;
        }
        if (!firstFinger && begin) {
            sendAt(QorGestureEvent::GESTURE_BEGIN, p);
            setTwoFingerMove(p);
            return true;
        }
        return false;
    }
    case TWO_FINGER_MOVE:
        // Lifting either finger ends the gesture for both.
        if (end) {
            sendAt(QorGestureEvent::GESTURE_END, p);
            setReady();
            return true;
        }
        if (move) {
            twoFingerMove(p, firstFinger);
            return true;
        }
        return false;
    default: return false;
    }
}

void QorGestureAgent::pan(const TouchPoint& p)
{
    // The offset runs from the last accepted sample, in stage units, so it has to be taken before
    // setMove overwrites touch0.
    sendAt(QorGestureEvent::GESTURE_PAN, p, Point{p.sx - touch0->sx, p.sy - touch0->sy});
    setMove(p);
}

// Takes the speed from the recorded samples, not from the lift itself. Starting at the newest
// entry d, it walks back and keeps the oldest entry within SWIPE_SAMPLE_TIME; at least two entries
// are needed, so a single accepted move is no swipe. With d at x 100 and 1.00 s and the chosen
// entry at x 60 and 0.95 s, the speed is 40 / 0.05 = 800 per second, times VELOCITY_RATIO.
void QorGestureAgent::swipeTest(const TouchPoint& lift)
{
    // A rest of 0.1 s rejects the swipe while 0.099 s lets it pass; a timeout of zero or less
    // turns the check off.
    if (swipeTimeout > 0 && secondsBetween(lift.time, touch0->time) >= swipeTimeout) return;
    if (touchList.empty()) return;
    const TouchPoint d = touchList.front();
    std::optional<TouchPoint> chosen;
    bool stopped = false;
    for (std::size_t i = 1; i < touchList.size() && !stopped; ++i) {
        const TouchPoint& e = touchList[i];
        if (secondsBetween(d.time, e.time) > SWIPE_SAMPLE_TIME) {
            stopped = true;
        } else if (e.time < d.time) {
            // A sample of the same millisecond as d gives no interval to divide by: passed over.
            chosen = e;
        }
    }
    if (!chosen) return;
    const double interval = d.time - chosen->time;
    const Point velocity{(d.sx - chosen->sx) / interval * VELOCITY_RATIO, (d.sy - chosen->sy) / interval * VELOCITY_RATIO};
    if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y)) return;
    sendAt(QorGestureEvent::GESTURE_SWIPE, lift, velocity);
}

// Compares the line between the fingers before and after one of them moved, with the other as the
// fixed end. If the other is at (0, 0) and this one goes from (100, 0) to (0, 200), the scale is
// 200 / 100 = 2 and the turn is pi / 2.
void QorGestureAgent::twoFingerMove(const TouchPoint& p, bool firstFinger)
{
    std::optional<TouchPoint>& moving = firstFinger ? touch0 : touch1;
    const std::optional<TouchPoint>& other = firstFinger ? touch1 : touch0;
    if (!moving || !other) {
        moving = p;
        return;
    }
    // References to the stored samples, so `moving = p` has to wait until both are no longer
    // needed.
    const TouchPoint& c = *moving;
    const TouchPoint& o = *other;
    const double before = std::hypot(c.sx - o.sx, c.sy - o.sy);
    const double scale = std::hypot(p.sx - o.sx, p.sy - o.sy) / before;
    const double turn = std::atan2(p.sy - o.sy, p.sx - o.sx) - std::atan2(c.sy - o.sy, c.sx - o.sx);
    // The midpoint of the stored positions, before this move, in the owner's coordinates; it is
    // then mapped to the stage for listeners that work there.
    const Point local{(o.lx + c.lx) / 2, (o.ly + c.ly) / 2};
    auto target = owner.lock();
    const Point centre = target ? target->localToGlobal(local) : local;
    // Fingers that met at one point give no scale to divide by: no pinch for that sample.
    if (before > 0 && std::isfinite(scale) && scale != 1.0)
        send(QorGestureEvent::GESTURE_PINCH, local.x, local.y, centre.x, centre.y, scale);
    if (turn != 0.0) send(QorGestureEvent::GESTURE_ROTATION, local.x, local.y, centre.x, centre.y, turn);
    moving = p;
}

void QorGestureAgent::raiseOverlay()
{
    auto* stage = stageOf(owner.lock().get());
    if (!stage) return;
    if (!overlay) {
        // Built once and reused for later gestures until a resize drops it. The fill has an alpha
        // of 1/255, so it is practically invisible.
        overlay = std::make_shared<platform::display::Sprite>();
        overlay->name = "overlay";
        overlay->graphics.beginFill(0xFFFFFF, 1.0 / 255.0);
        overlay->graphics.drawRect(0, 0, stage->stageWidth, stage->stageHeight);
        overlay->graphics.endFill();
    }
    // Adding it last puts it above the stage's other children, in front of whatever lies under the
    // pointer.
    stage->addChild(overlay);
    for (const auto& name : listenEvents) overlay->addEventListener(name, handler);
}

// Takes off the listeners and removes the overlay from its parent but keeps the object, so that
// the next raiseOverlay need not draw it again.
void QorGestureAgent::lowerOverlay()
{
    if (mode != GESTURE_CAPTURE || !overlay) return;
    for (const auto& name : listenEvents) overlay->removeEventListener(name, handler);
    if (auto* parent = overlay->parent()) parent->removeChild(overlay);
}

// Converts a stage offset to the parent's coordinates by moving the object's position on the stage
// and mapping it back. Under a parent scaled by 2, an offset of 10 on the stage becomes 5.
Point QorGestureAgent::localOffset(const DisplayObject& object, Point offset)
{
    const auto* parent = object.parent();
    if (!parent) return offset;
    const Point at = parent->localToGlobal({object.x, object.y});
    const Point back = parent->globalToLocal({at.x + offset.x, at.y + offset.y});
    return {back.x - object.x, back.y - object.y};
}

// The flags are fixed in the returned listener and choose the axes of a pan; pinch, rotation and
// swipe do not consult them.
lang::FunctionPtr QorGestureAgent::getHandler(int panFlags)
{
    return lang::Function::bound(shared_from_this(), "handleEvent", [panFlags](lang::Object& self, const lang::Args& args) {
        if (auto event = args.empty() ? nullptr : args[0].as<QorGestureEvent>())
            static_cast<QorGestureAgent&>(self).handleEvent(panFlags, event);
        return lang::Value();
    });
}

void QorGestureAgent::startTweenXY(const DisplayObjectPtr& target, double seconds, double x, double y)
{
    tweener = std::make_shared<motion::TweenFloat2>();
    std::weak_ptr<DisplayObject> moved = target;
    // Weak, because the tween stores this callback and a strong pointer would make it own itself.
    // If the object is gone, the update does nothing.
    std::weak_ptr<motion::TweenFloat2> tween = tweener;
    tweener->doOnUpdate([moved, tween] {
        auto object = moved.lock();
        auto t = tween.lock();
        if (!object || !t) return;
        object->x = t->value1;
        object->y = t->value2;
    });
    tweener->tween(target->x, x, target->y, y, motion::Easing::linear, static_cast<int32_t>(seconds * 1000));
}

void QorGestureAgent::handleEvent(int panFlags, const QorGestureEventPtr& event)
{
    auto target = owner.lock();
    // Gesture events bubble, so those sent by the agent of a child pass through here too; they
    // must not move this owner.
    if (!target || event->target.lock() != std::static_pointer_cast<lang::Object>(target)) return;
    const auto* parent = target->parent();
    const auto toStage = [&](Point p) { return parent ? parent->localToGlobal(p) : p; };
    const auto fromStage = [&](Point p) { return parent ? parent->globalToLocal(p) : p; };
    const Point* point = std::get_if<Point>(&event->extra);
    const double number = std::holds_alternative<double>(event->extra) ? std::get<double>(event->extra) : 0.0;
    const Point c{event->stageX, event->stageY};
    if (event->type == QorGestureEvent::GESTURE_PAN && point) {
        const Point offset = localOffset(*target, *point);
        if (panFlags & PAN_X) target->x += offset.x;
        if (panFlags & PAN_Y) target->y += offset.y;
    } else if (event->type == QorGestureEvent::GESTURE_PINCH) {
        // Scales the position about the fingers' centre on the stage, so the spot between them
        // stays put. With the centre at (100, 100), a position of (50, 100) and a factor of 2, the
        // object moves to (0, 100) as its scale doubles.
        const Point p = toStage({target->x, target->y});
        const Point moved = fromStage({c.x + (p.x - c.x) * number, c.y + (p.y - c.y) * number});
        target->x = moved.x;
        target->y = moved.y;
        target->scaleX *= number;
        target->scaleY *= number;
    } else if (event->type == QorGestureEvent::GESTURE_ROTATION) {
        const Point p = toStage({target->x, target->y});
        const double cosA = std::cos(number), sinA = std::sin(number);
        // Turns the position about the same centre by `number` in radians: with the centre at (0,
        // 0), (10, 0) turned by pi / 2 lands on (0, 10).
        const Point turned{c.x + (p.x - c.x) * cosA - (p.y - c.y) * sinA, c.y + (p.x - c.x) * sinA + (p.y - c.y) * cosA};
        const Point moved = fromStage(turned);
        target->x = moved.x;
        target->y = moved.y;
        target->rotation += number * R2D;
    } else if (event->type == QorGestureEvent::GESTURE_SWIPE && point) {
        // Speed times SWIPE_SCROLL_TIME is the distance, and the linear tween takes that same
        // time, so the object glides at the swipe's speed and then stops.
        const Point offset = localOffset(*target, {point->x * SWIPE_SCROLL_TIME, point->y * SWIPE_SCROLL_TIME});
        startTweenXY(target, SWIPE_SCROLL_TIME, target->x + offset.x, target->y + offset.y);
    }
}

} // namespace zorvane::gestures
