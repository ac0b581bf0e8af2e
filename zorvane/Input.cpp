#include "zorvane/Input.h"

#include "platform/device/Accelerometer.h"
#include "platform/display/Event.h"
#include "platform/display/Multitouch.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "zorvane/Engine.h"
#include "zorvane/InputEngine.h"
#include "zorvane/event/EventDispatcher.h"

#include <cmath>
#include <deque>
#include <optional>
#include <set>

namespace zorvane {

using platform::display::KeyboardEvent;
using platform::display::MouseEvent;
using platform::display::TouchEvent;

namespace {

// Where enable() registered its listeners, so that resetStatics takes them off the very
// objects they are on, whatever the engine's statics say by then.
struct Registration {
    std::weak_ptr<platform::display::Stage> stage;
    std::weak_ptr<platform::display::DisplayObjectContainer> root;
    std::vector<std::pair<const char*, lang::FunctionPtr>> stageListeners;
    lang::FunctionPtr swipeListener;
};
Registration registration;

template <class E>
lang::FunctionPtr listener(void (*handler)(const std::shared_ptr<E>&))
{
    return lang::Function::closure([handler](const lang::Args& args) {
        if (auto event = args.empty() ? nullptr : args[0].as<E>()) handler(event);
        return lang::Value();
    });
}

double stageToRoot(double stage, int offset, double scale)
{
    // Before the screen set-up the scale is 0: stage and root pixels are then the same.
    return scale != 0 ? (stage - offset) / scale : stage - offset;
}

// A touch where nothing is drawn targets the stage itself, which is not on the way to the root:
// the gesture agent on the root never saw it. An invisible fill over the whole stage in the
// root's own drawing makes the root the target of every touch that no child takes. Drawn again
// whenever the stage's size or the root's placement has changed.
struct Cover {
    double width, height, x, y, scaleX, scaleY;
    bool operator==(const Cover&) const = default;
};
std::optional<Cover> covered;

void coverStageForTouches()
{
    auto root = std::dynamic_pointer_cast<platform::display::Sprite>(registration.root.lock());
    auto stage = registration.stage.lock();
    if (!root || !stage || root->scaleX == 0 || root->scaleY == 0) return;
    const Cover now{double(stage->stageWidth), double(stage->stageHeight), root->x, root->y, root->scaleX, root->scaleY};
    if (covered == now) return;
    covered = now;
    root->graphics.clear();
    root->graphics.beginFill(0, 0);
    root->graphics.drawRect(-now.x / now.scaleX, -now.y / now.scaleY, now.width / now.scaleX, now.height / now.scaleY);
    root->graphics.endFill();
}

// The pointer input that waits for a later logic step, and the edges already handed over since
// the last update. Only the left button's edges are kept apart: the other buttons set no state
// that a step reads.
struct PointerInput {
    platform::display::TouchEventPtr touch; // null for the mouse button
    bool down = false;                      // the button's press (mouse only)
    double stageX = 0;
    double stageY = 0;
};
struct PointerQueue {
    std::deque<PointerInput> waiting;
    bool buttonEdge = false;   // the left button went down or up
    std::set<int> touchesBegun;
    bool touchEnded = false;
};
PointerQueue pointers;

bool isType(const PointerInput& input, const char* type) { return input.touch && input.touch->type == type; }

// Whether the input would meet an edge of this step that it must not share a step with. A move
// meets nothing; a touch's end waits for a step after its own begin; a begin waits for a step
// after any end (a finger that lifts and another that lands in one step would read as one long
// press) and after an earlier begin with its id; the button alternates step by step.
bool mustWait(const PointerInput& input)
{
    if (!input.touch) return pointers.buttonEdge;
    const int id = input.touch->touchPointID;
    if (isType(input, platform::display::TOUCH_BEGIN)) return pointers.touchEnded || pointers.touchesBegun.contains(id);
    if (isType(input, platform::display::TOUCH_END)) return pointers.touchesBegun.contains(id);
    return false;
}

void deliver(const PointerInput& input)
{
    if (!input.touch) {
        pointers.buttonEdge = true;
        // The position of the edge itself: the stage's mouse may have moved on since it came.
        Input::mouseX = stageToRoot(input.stageX, Engine::screenOffsetX, Engine::screenScaleX);
        Input::mouseY = stageToRoot(input.stageY, Engine::screenOffsetY, Engine::screenScaleY);
        Input::leftButton(input.down);
        return;
    }
    if (isType(input, platform::display::TOUCH_BEGIN)) {
        pointers.touchesBegun.insert(input.touch->touchPointID);
        Input::onTouchBegin(input.touch);
    } else if (isType(input, platform::display::TOUCH_END)) {
        pointers.touchEnded = true;
        Input::onTouchEnd(input.touch);
    } else {
        Input::onTouchMove(input.touch);
    }
}

void arrive(PointerInput input)
{
    if (pointers.waiting.empty() && !mustWait(input)) {
        deliver(input);
    } else {
        pointers.waiting.push_back(std::move(input));
    }
}

// After a step: a new step's edges start, and what waited goes on in order until an input
// meets an edge again.
void deliverWaiting()
{
    pointers.buttonEdge = false;
    pointers.touchesBegun.clear();
    pointers.touchEnded = false;
    while (!pointers.waiting.empty() && !mustWait(pointers.waiting.front())) {
        const PointerInput next = std::move(pointers.waiting.front());
        pointers.waiting.pop_front();
        deliver(next);
    }
}

void runTouchList(event::EventPtr behavior::ScriptEngine::*list, const platform::display::TouchEventPtr& event)
{
    if (auto engine = InputEngine::lists()) event::dispatch((*engine).*list, {lang::Value(event)});
}

} // namespace

void Input::enable()
{
    auto stage = Engine::stage;
    if (_enabled || !stage) return;
    registration = {};
    registration.stage = stage;
    const std::pair<const char*, lang::FunctionPtr> pointerListeners[] = {
        {platform::display::KEY_DOWN, listener<KeyboardEvent>(&Input::onKeyDown)},
        {platform::display::KEY_UP, listener<KeyboardEvent>(&Input::onKeyUp)},
        {platform::display::MOUSE_DOWN, listener<MouseEvent>(&Input::arriveMouse)},
        {platform::display::MOUSE_UP, listener<MouseEvent>(&Input::arriveMouse)},
    };
    for (const auto& [type, function] : pointerListeners) {
        stage->addEventListener(type, function, 2);
        registration.stageListeners.emplace_back(type, function);
    }
    if (platform::display::Multitouch::supportsTouchEvents) {
        multiTouchPoints.emplace();
        platform::display::Multitouch::inputMode = "touchPoint";
        const std::pair<const char*, lang::FunctionPtr> touchListeners[] = {
            {platform::display::TOUCH_BEGIN, listener<TouchEvent>(&Input::arriveTouch)},
            {platform::display::TOUCH_MOVE, listener<TouchEvent>(&Input::arriveTouch)},
            {platform::display::TOUCH_END, listener<TouchEvent>(&Input::arriveTouch)},
        };
        for (const auto& [type, function] : touchListeners) {
            stage->addEventListener(type, function, 0);
            registration.stageListeners.emplace_back(type, function);
        }
    }
    if (auto root = InputEngine::root()) {
        _qorAgent = gestures::QorGestureAgent::create(root, gestures::QorGestureAgent::GESTURE);
        registration.root = root;
        registration.swipeListener = listener<gestures::QorGestureEvent>(&Input::onSwipe);
        root->addEventListener(gestures::QorGestureEvent::GESTURE_SWIPE, registration.swipeListener);
    }
    coverStageForTouches();
    pointers = {};
    _swipeDirection = -1;
    swipedLeft = swipedRight = swipedUp = swipedDown = false;
    mouseX = mouseY = 0;
    accelX = accelY = accelZ = 0;
    numTouches = 0;
    _enabled = true;
}

void Input::arriveTouch(const platform::display::TouchEventPtr& event) { arrive({.touch = event}); }

void Input::arriveMouse(const platform::display::MouseEventPtr& event)
{
    arrive({.down = event->type == platform::display::MOUSE_DOWN, .stageX = event->stageX, .stageY = event->stageY});
}

void Input::onTouchBegin(const platform::display::TouchEventPtr& event)
{
    runTouchList(&behavior::ScriptEngine::whenMTStarted, event);
    if (multiTouchPoints) (*multiTouchPoints)[std::to_string(event->touchPointID)] = event;
    ++numTouches;
}

void Input::onTouchMove(const platform::display::TouchEventPtr& event)
{
    runTouchList(&behavior::ScriptEngine::whenMTDragged, event);
    if (multiTouchPoints) (*multiTouchPoints)[std::to_string(event->touchPointID)] = event;
}

void Input::onTouchEnd(const platform::display::TouchEventPtr& event)
{
    runTouchList(&behavior::ScriptEngine::whenMTEnded, event);
    if (multiTouchPoints) multiTouchPoints->erase(std::to_string(event->touchPointID));
    // An end for a touch that began before enable() (or never began) has nothing to undo.
    if (numTouches > 0) --numTouches;
}

void Input::readMouse()
{
    if (!Engine::stage) return;
    mouseX = stageToRoot(Engine::stage->mouseX, Engine::screenOffsetX, Engine::screenScaleX);
    mouseY = stageToRoot(Engine::stage->mouseY, Engine::screenOffsetY, Engine::screenScaleY);
}

void Input::leftButton(bool down)
{
    if (!down) {
        mouseDown = false;
        mouseReleased = true;
    } else if (!mouseDown) {
        mouseDown = true;
        mousePressed = true;
    }
}

void Input::onMouseDown()
{
    readMouse();
    leftButton(true);
}

void Input::onMouseUp()
{
    readMouse();
    leftButton(false);
}

void Input::onRightMouseDown()
{
    if (!rightMouseDown) rightMouseDown = rightMousePressed = true;
}

void Input::onRightMouseUp()
{
    rightMouseDown = false;
    rightMouseReleased = true;
}

void Input::onMiddleMouseDown()
{
    if (!middleMouseDown) middleMouseDown = middleMousePressed = true;
}

void Input::onMiddleMouseUp()
{
    middleMouseDown = false;
    middleMouseReleased = true;
}

void Input::onMouseWheel(const platform::display::MouseEventPtr& event)
{
    mouseWheel = true;
    mouseWheelDelta = event->delta;
}

void Input::onSwipe(const gestures::QorGestureEventPtr& event)
{
    const auto* velocity = std::get_if<platform::geom::Point>(&event->extra);
    if (!velocity) return;
    const double x = std::abs(velocity->x), y = std::abs(velocity->y);
    // Ties go to the vertical; a component that is no number satisfies neither test.
    if (x <= y) {
        _swipeDirection = velocity->y > 0 ? 3 : 2;
    } else if (x > y) {
        _swipeDirection = velocity->x > 0 ? 1 : 0;
    }
}

void Input::update()
{
    coverStageForTouches();
    swipedLeft = swipedRight = swipedUp = swipedDown = false;
    if (_swipeDirection >= 0) {
        bool* flags[] = {&swipedLeft, &swipedRight, &swipedUp, &swipedDown};
        *flags[_swipeDirection] = true;
        if (auto engine = InputEngine::lists()) event::dispatch(engine->whenSwiped);
        _swipeDirection = -1;
    }
    if (const auto reading = platform::device::accelerometer()) {
        accelX = reading->x;
        accelY = reading->y;
        accelZ = reading->z;
    }
    readMouse();
    while (!_controlsToReset.empty()) {
        const ControlPtr control = _controlsToReset.back();
        _controlsToReset.pop_back();
        control->pressed = false;
        control->released = false;
    }
    mousePressed = mouseReleased = false;
    rightMousePressed = rightMouseReleased = false;
    middleMousePressed = middleMouseReleased = false;
    mouseWheelDelta = 0;
    deliverWaiting();
}

void Input::resetStatics()
{
    if (auto stage = registration.stage.lock())
        for (const auto& [type, function] : registration.stageListeners) stage->removeEventListener(type, function);
    if (_qorAgent) _qorAgent->detach();
    if (auto root = registration.root.lock())
        root->removeEventListener(gestures::QorGestureEvent::GESTURE_SWIPE, registration.swipeListener);
    if (covered)
        if (auto root = std::dynamic_pointer_cast<platform::display::Sprite>(registration.root.lock())) root->graphics.clear();
    covered.reset();
    registration = {};
    pointers = {};

    mouseDown = mousePressed = mouseReleased = false;
    rightMouseDown = rightMousePressed = rightMouseReleased = false;
    middleMouseDown = middleMousePressed = middleMouseReleased = false;
    mouseX = mouseY = 0;
    mouseWheelDelta = 0;
    accelX = accelY = accelZ = 0;
    mouseWheel = false;
    multiTouchPoints.reset();
    numTouches = 0;
    _swipeDirection = -1;
    swipedLeft = swipedRight = swipedUp = swipedDown = false;
    _qorAgent.reset();
    _enabled = false;

    _key.clear();
    _keyInput.clear();
    _controlMap.clear();
    _controlsToReset.clear();
}

} // namespace zorvane
