/*
 * Turns mouse, finger and key input into display events. A mouse or touch call finds the object
 * under the stage point, adds that object's local coordinates and dispatches along its path; a key
 * event goes straight to the stage. State carries over between calls: the left button and the
 * modifier keys colour later mouse events, and the finger map keeps each touch's id and primary
 * flag from its first event to its end. The stage is held weakly, so once it is gone events are
 * dropped while that state is still updated.
 */
#include "platform/app/StageInput.h"

#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TouchEvent.h"

#include <climits>

namespace platform::app {

namespace {

const char* buttonEvent(MouseButton button, bool down)
{
    switch (button) {
    case MouseButton::Left: return down ? display::MOUSE_DOWN : display::MOUSE_UP;
    case MouseButton::Right: return down ? display::RIGHT_MOUSE_DOWN : display::RIGHT_MOUSE_UP;
    case MouseButton::Middle: return down ? display::MIDDLE_MOUSE_DOWN : display::MIDDLE_MOUSE_UP;
    }
    return display::MOUSE_DOWN;
}

// Mouse and keyboard events carry the modifier keys alike.
template <class E>
void setModifiers(E& event, const KeyModifiers& keys)
{
    event.ctrlKey = keys.ctrl;
    event.altKey = keys.alt;
    event.shiftKey = keys.shift;
    event.commandKey = keys.command;
}

// Where a stage point lands: the object under it, and the point in that object's coordinates.
struct Landing {
    display::DisplayObjectPtr target;
    geom::Point local;
};

Landing land(display::Stage& stage, double x, double y)
{
    auto under = stage.objectUnder(x, y);
    // Worked out before `under` is moved into the result, since the move leaves it empty.
    const geom::Point local = under->globalToLocal({x, y});
    return {std::move(under), local};
}

} // namespace

void StageInput::sendMouse(const char* type, double x, double y, uint32_t time, int delta)
{
    auto target = stage.lock();
    if (!target)
        return;
    // Stored before the dispatch, so listeners already read the new position; the wheel, which
    // brings no position of its own, reuses it.
    target->mouseX = x;
    target->mouseY = y;
    const Landing at = land(*target, x, y);
    auto event = std::make_shared<display::MouseEvent>(type, at.target, x, y);
    event->localX = at.local.x;
    event->localY = at.local.y;
    // The left button's state, even when the event is about another button.
    event->buttonDown = leftDown;
    event->delta = delta;
    setModifiers(*event, modifiers);
    event->timestamp = time;
    display::Stage::dispatchAlongPath(event);
}

void StageInput::sendTouch(const char* type, int id, bool primary, double x, double y, uint32_t time, double pressure)
{
    auto target = stage.lock();
    if (!target)
        return;
    const Landing at = land(*target, x, y);
    auto event = std::make_shared<display::TouchEvent>(type, at.target, id, x, y);
    event->localX = at.local.x;
    event->localY = at.local.y;
    event->isPrimaryTouchPoint = primary;
    event->pressure = pressure;
    event->timestamp = time;
    display::Stage::dispatchAlongPath(event);
}

int StageInput::newTouchId()
{
    for (;;) {
        // Wraps from INT_MAX to 1, not 0, because 0 is the mouse's own id. Ids still held by a
        // finger are passed over: after 4, with 5 held, the next is 6.
        lastTouchId = lastTouchId == INT_MAX ? MOUSE_TOUCH_ID + 1 : lastTouchId + 1;
        bool used = false;
        for (const auto& [system, finger] : fingers)
            used = used || finger.id == lastTouchId;
        if (!used)
            return lastTouchId;
    }
}

void StageInput::mouseButton(MouseButton button, bool down, double x, double y, uint32_t time, bool fromTouch)
{
    // Set before sending, so the press itself already reports the button down and the release
    // reports it up.
    if (button == MouseButton::Left)
        leftDown = down;
    sendMouse(buttonEvent(button, down), x, y, time);
    if (button != MouseButton::Left)
        return;
    if (down && mouseActsAsTouch && !fromTouch && !mouseTouchDown) {
        // Counted before the flag below is set, because touchesDown() includes the mouse's own
        // touch; the other order would never give a primary one.
        mouseTouchPrimary = touchesDown() == 0;
        mouseTouchDown = true;
        sendTouch(display::TOUCH_BEGIN, MOUSE_TOUCH_ID, mouseTouchPrimary, x, y, time, 1.0);
    } else if (!down && mouseTouchDown && !fromTouch) {
        // Cleared first, so a listener of the end that leads back to touchesDown() no longer
        // counts this touch.
        mouseTouchDown = false;
        sendTouch(display::TOUCH_END, MOUSE_TOUCH_ID, mouseTouchPrimary, x, y, time, 1.0);
    }
}

void StageInput::mouseMove(double x, double y, uint32_t time, bool fromTouch)
{
    sendMouse(display::MOUSE_MOVE, x, y, time);
    if (mouseTouchDown && !fromTouch)
        sendTouch(display::TOUCH_MOVE, MOUSE_TOUCH_ID, mouseTouchPrimary, x, y, time, 1.0);
}

void StageInput::mouseWheel(int delta, uint32_t time)
{
    auto target = stage.lock();
    if (target)
        sendMouse(display::MOUSE_WHEEL, target->mouseX, target->mouseY, time, delta);
}

void StageInput::finger(FingerPhase phase, int64_t finger, double x, double y, uint32_t time, double pressure)
{
    auto known = fingers.find(finger);
    switch (phase) {
    case FingerPhase::Down:
        // Primary means no other touch was down at the start. If the first of two fingers lifts,
        // the second stays non-primary, and a third put down beside it is non-primary too. A
        // repeated down keeps the finger's id.
        if (known == fingers.end())
            known = fingers.emplace(finger, Finger{newTouchId(), touchesDown() == 0}).first;
        sendTouch(display::TOUCH_BEGIN, known->second.id, known->second.primary, x, y, time, pressure);
        break;
    case FingerPhase::Move:
        // A finger first seen moving (it went down before the window had the focus) is taken up.
        if (known == fingers.end())
            known = fingers.emplace(finger, Finger{newTouchId(), touchesDown() == 0}).first;
        sendTouch(display::TOUCH_MOVE, known->second.id, known->second.primary, x, y, time, pressure);
        break;
    case FingerPhase::Up: {
        // Copied, because the erase below invalidates the entry. An unknown finger's end still
        // goes out, under a fresh id and as non-primary, without entering the map.
        const Finger ended = known != fingers.end() ? known->second : Finger{newTouchId(), false};
        if (known != fingers.end())
            fingers.erase(known);
        sendTouch(display::TOUCH_END, ended.id, ended.primary, x, y, time, pressure);
        break;
    }
    }
}

void StageInput::key(bool down, int keyCode, unsigned charCode, KeyModifiers keys, bool repeat)
{
    // Kept even without a stage: mouse events bring no modifiers and take those of the last key
    // event.
    modifiers = keys;
    auto target = stage.lock();
    if (!target)
        return;
    auto event = std::make_shared<display::KeyboardEvent>(down ? display::KEY_DOWN : display::KEY_UP, target, keyCode);
    event->charCode = charCode;
    setModifiers(*event, keys);
    event->repeat = repeat;
    target->dispatchEvent(event);
}

} // namespace platform::app
