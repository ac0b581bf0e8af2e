/*
 * Gathers the events of the stage and the gesture agent into Input's static state and passes
 * touches and swipes on to the engine's listener lists. enable() wraps the handlers in closures,
 * registers them and notes them in registration, from which resetStatics() later takes them off. A
 * touch goes from arriveTouch() through the queue to deliverTouch() and its handler, which runs
 * the engine's list before it changes the state. Mouse events set flags at once, while a swipe
 * only leaves a direction that the next update() turns into a flag and a dispatch.
 */
#include "zorvane/Input.h"

#include "platform/device/Accelerometer.h"
#include "platform/display/Event.h"
#include "platform/display/Multitouch.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "zorvane/Engine.h"
#include "zorvane/InputEngine.h"
#include "zorvane/TouchQueue.h"
#include "zorvane/event/EventDispatcher.h"

#include <cmath>
#include <optional>

namespace zorvane {

using platform::display::KeyboardEvent;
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
    // Each call makes a new closure, so the one that was registered has to be kept for its
    // removal. When the arguments are empty or the first holds no E, the handler does not run.
    return lang::Function::closure([handler](const lang::Args& args) {
        if (auto event = args.empty() ? nullptr : args[0].as<E>()) handler(event);
        return lang::Value();
    });
}

lang::FunctionPtr listener(void (*handler)())
{
    return lang::Function::closure([handler](const lang::Args&) {
        handler();
        return lang::Value();
    });
}

// Undoes the root's placement on one axis: stage 500 with offset 100 and scale 2 gives (500 - 100)
// / 2 = 200.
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
    // The divisions below cannot take a scale of 0. On this early return covered stays as it was,
    // so the next update() tries again.
    if (!root || !stage || root->scaleX == 0 || root->scaleY == 0) return;
    const Cover now{double(stage->stageWidth), double(stage->stageHeight), root->x, root->y, root->scaleX, root->scaleY};
    // The numbers are copied, not computed, so an exact comparison is enough to skip the redraw
    // while nothing has moved.
    if (covered == now) return;
    covered = now;
    // This also removes anything else drawn into the root's own graphics, so that drawing is
    // reserved for the fill.
    root->graphics.clear();
    root->graphics.beginFill(0, 0);
    // The rectangle is in the root's own coordinates: with x 100, scaleX 2 and a stage 800 wide it
    // starts at -50 and is 400 wide, which lands on stage pixels 0 to 800.
    root->graphics.drawRect(-now.x / now.scaleX, -now.y / now.scaleY, now.width / now.scaleX, now.height / now.scaleY);
    root->graphics.endFill();
}

void deliverTouch(const platform::display::TouchEventPtr& event)
{
    if (event->type == platform::display::TOUCH_BEGIN) {
        Input::onTouchBegin(event);
    } else if (event->type == platform::display::TOUCH_END) {
        Input::onTouchEnd(event);
    } else {
        Input::onTouchMove(event);
    }
}

// The stage's touches on their way to the handlers: a touch lasts at least one logic step.
TouchQueue touches{&deliverTouch};

// The member pointer picks the list, so the three touch handlers share one engine lookup and null
// test. With no engine nothing is dispatched, but the handler still updates its own state.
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
        {platform::display::MOUSE_DOWN, listener(&Input::onMouseDown)},
        {platform::display::MOUSE_UP, listener(&Input::onMouseUp)},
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
    // Finds the root through registration.root, so it has to come after the block above.
    coverStageForTouches();
    touches.clear();
    _swipeDirection = -1;
    swipedLeft = swipedRight = swipedUp = swipedDown = false;
    mouseX = mouseY = 0;
    accelX = accelY = accelZ = 0;
    numTouches = 0;
    _enabled = true;
}

void Input::arriveTouch(const platform::display::TouchEventPtr& event) { touches.arrive(event); }

void Input::endScene() { touches.flush(); }

void Input::onTouchBegin(const platform::display::TouchEventPtr& event)
{
    runTouchList(&behavior::ScriptEngine::whenMTStarted, event);
    if (multiTouchPoints) (*multiTouchPoints)[std::to_string(event->touchPointID)] = event;
    ++numTouches;
}

// A move stores its event even when no begin was seen for its id, and leaves numTouches alone.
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

// enable() registers no listener for mouse movement, so the position is polled: at each left
// button event, and once per update(). Without a stage the last position stays.
void Input::readMouse()
{
    if (!Engine::stage) return;
    mouseX = stageToRoot(Engine::stage->mouseX, Engine::screenOffsetX, Engine::screenScaleX);
    mouseY = stageToRoot(Engine::stage->mouseY, Engine::screenOffsetY, Engine::screenScaleY);
}

void Input::onMouseDown()
{
    readMouse();
    // Only the change from up to down is a press; a second down with no up in between raises no
    // new edge.
    if (!mouseDown) mouseDown = mousePressed = true;
}

void Input::onMouseUp()
{
    readMouse();
    // mousePressed is left alone, so a click that goes down and up within one step shows both
    // edges until update(), with mouseDown already false.
    mouseDown = false;
    mouseReleased = true;
}

// The right and middle handlers follow the left button's edge rule but do not read the position
// again.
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
    // The latest event wins, with no summing: deltas 3 and then 1 in one step leave 1.
    mouseWheelDelta = event->delta;
}

// A second swipe before the next update() replaces the first. An event whose extra holds no Point
// is ignored.
void Input::onSwipe(const gestures::QorGestureEventPtr& event)
{
    const auto* velocity = std::get_if<platform::geom::Point>(&event->extra);
    if (!velocity) return;
    // The larger component decides, and y grows downwards: (-8, 3) has 8 > 3 and x below 0, giving
    // 0 for left, while (5, -5) is a tie with y below 0, giving 2 for up.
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
    // A swipe flag lasts from one update() to the next, so the old ones go before a new one is
    // raised.
    swipedLeft = swipedRight = swipedUp = swipedDown = false;
    if (_swipeDirection >= 0) {
        // The order must match the codes of _swipeDirection, which serves as the index.
        bool* flags[] = {&swipedLeft, &swipedRight, &swipedUp, &swipedDown};
        *flags[_swipeDirection] = true;
        // The flag is already up, so the listeners can read it.
        if (auto engine = InputEngine::lists()) event::dispatch(engine->whenSwiped);
        _swipeDirection = -1;
    }
    // Without a reading the last values stay.
    if (const auto reading = platform::device::accelerometer()) {
        accelX = reading->x;
        accelY = reading->y;
        accelZ = reading->z;
    }
    readMouse();
    while (!_controlsToReset.empty()) {
        // A copy, because pop_back destroys the list's own pointer. down is not touched, so a held
        // control stays down; one pressed and released in the same step is listed twice, and its
        // second pass changes nothing.
        const ControlPtr control = _controlsToReset.back();
        _controlsToReset.pop_back();
        control->pressed = false;
        control->released = false;
    }
    mousePressed = mouseReleased = false;
    rightMousePressed = rightMouseReleased = false;
    middleMousePressed = middleMouseReleased = false;
    mouseWheelDelta = 0;
    // Comes last because the touches handed on here run listeners: a control press they cause must
    // not fall to the clearing above, or the next step would miss its edge.
    touches.stepEnded();
}

void Input::resetStatics()
{
    // All removals have to come before registration is emptied, since it holds the only record of
    // what was registered where.
    if (auto stage = registration.stage.lock())
        for (const auto& [type, function] : registration.stageListeners) stage->removeEventListener(type, function);
    if (_qorAgent) _qorAgent->detach();
    if (auto root = registration.root.lock())
        root->removeEventListener(gestures::QorGestureEvent::GESTURE_SWIPE, registration.swipeListener);
    if (covered)
        if (auto root = std::dynamic_pointer_cast<platform::display::Sprite>(registration.root.lock())) root->graphics.clear();
    // With covered empty, the next enable() draws the fill again even at an unchanged size.
    covered.reset();
    registration = {};
    // Waiting touches are dropped here, whereas endScene() hands them on.
    touches.clear();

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

    // A key still held now counts as up until its next key-down event, and no name finds a control
    // until controls are defined or loaded again.
    _key.clear();
    _keyInput.clear();
    _controlMap.clear();
    _controlsToReset.clear();
}

} // namespace zorvane
