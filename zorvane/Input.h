#pragma once

#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TouchEvent.h"
#include "zorvane/Control.h"
#include "zorvane/InputMethod.h"
#include "zorvane/gestures/QorGestureAgent.h"
#include "zorvane/gestures/QorGestureEvent.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zorvane {

// The engine's input layer: static state only. It listens to the stage's touch, mouse and key
// events and to the gesture agent's swipes, hands every touch to the engine's multi-touch
// lists as it comes (but no touch shorter than a logic step), keeps the mouse, swipe,
// accelerometer and control state that the engine and the script API read, and ends every
// one-step state in update(), after each logic step.
//
// Positions: the stage reports stage pixels; mouseX and mouseY are root pixels,
// (stage - Engine::screenOffset) / Engine::screenScale, which are scene pixels times
// Engine::SCALE.
class Input {
public:
    // --- pointer state ---
    inline static double mouseX = 0;
    inline static double mouseY = 0;
    inline static bool mouseDown = false;
    inline static bool mousePressed = false;
    inline static bool mouseReleased = false;
    inline static bool rightMouseDown = false;
    inline static bool rightMousePressed = false;
    inline static bool rightMouseReleased = false;
    inline static bool middleMouseDown = false;
    inline static bool middleMousePressed = false;
    inline static bool middleMouseReleased = false;
    // A wheel event has arrived; only resetStatics clears it.
    inline static bool mouseWheel = false;
    inline static int32_t mouseWheelDelta = 0;
    inline static double accelX = 0;
    inline static double accelY = 0;
    inline static double accelZ = 0;
    // The touches that are down, by touch id in decimal: each one's latest begin or move.
    // Nothing before enable().
    inline static std::optional<std::map<std::string, platform::display::TouchEventPtr>> multiTouchPoints;
    // Begins minus ends since enable(), never below 0.
    inline static int32_t numTouches = 0;
    inline static bool swipedLeft = false;
    inline static bool swipedRight = false;
    inline static bool swipedUp = false;
    inline static bool swipedDown = false;
    // The swipe reported since the last update: -1 none, 0 left, 1 right, 2 up, 3 down.
    inline static int32_t _swipeDirection = -1;
    inline static gestures::QorGestureAgentPtr _qorAgent;
    inline static bool _enabled = false;

    // --- control state ---
    // Held keys by key code; grows to the highest code pressed (at most 7000).
    inline static std::vector<bool> _key;
    inline static std::map<std::string, ControlPtr> _controlMap;
    inline static InputMethod_Int _keyInput{[](Control& control) -> std::vector<int32_t>& { return control.keys; }};
    // Controls whose edges the next update clears; a control may be listed more than once.
    inline static std::vector<ControlPtr> _controlsToReset;

    // Registers the listeners on the stage and starts the gesture agent on the engine's root.
    // Nothing when already enabled or when there is no stage.
    static void enable();
    // After every logic step, and once at a scene switch: ends the one-step states, takes the
    // pending swipe (running the engine's swipe listeners), then hands on the touches that
    // waited for this step.
    static void update();
    // Takes every listener off and puts all input state back to empty (game restart).
    static void resetStatics();

    // The stage's touches pass through here on their way to the touch handlers, which take them
    // at once unless the touch would not last a logic step (see TouchQueue): a quick tap still
    // reaches the buttons as a press in one step and a release in a later one. The mouse
    // buttons' handlers take their events at once.
    static void arriveTouch(const platform::display::TouchEventPtr& event);
    // At a scene switch, before the update that ends the old scene: every touch that waits is
    // handed on now, while the old scene's listeners are gone and the new scene's not yet there.
    static void endScene();

    // The handlers, which take an event at once; the touch handlers run the engine's
    // multi-touch lists first, so a listener sees the touch state from before its own event.
    static void onTouchBegin(const platform::display::TouchEventPtr& event);
    static void onTouchMove(const platform::display::TouchEventPtr& event);
    static void onTouchEnd(const platform::display::TouchEventPtr& event);
    static void onMouseDown();
    static void onMouseUp();
    static void onRightMouseDown();
    static void onRightMouseUp();
    static void onMiddleMouseDown();
    static void onMiddleMouseUp();
    static void onMouseWheel(const platform::display::MouseEventPtr& event);
    static void onSwipe(const gestures::QorGestureEventPtr& event);
    static void onKeyDown(const platform::display::KeyboardEventPtr& event);
    static void onKeyUp(const platform::display::KeyboardEventPtr& event);

    // --- controls; a name that names no control reads as up, pressure 0, and changes nothing ---
    static bool check(const std::string& name);
    static bool pressed(const std::string& name);
    static bool released(const std::string& name);
    static double getButtonPressure(const std::string& name);
    static void simulateKeyPress(const std::string& name);
    static void simulateKeyRelease(const std::string& name);
    // Creates the control, or rebinds the existing one (the same object) to these codes.
    static void define(const std::string& name, const std::vector<int32_t>& codes);
    // The controls of the configuration's "keys" section. A key name the table lacks is traced
    // and left out; the control's other keys and the other controls still load.
    static void loadInputConfig();
    static void mapKey(int32_t code, const std::string& name);
    static void unmapKey(int32_t code);
    static void addKeyToControl(int32_t code, const std::string& name);
    static void removeKeyFromControl(int32_t code, const std::string& name);
    // The control's own list (not a copy); null when no control has the name.
    static std::vector<int32_t>* getKeys(const std::string& name);
    static void unmapControl(const std::string& name);
    static void unmapKeyboardFromControl(const std::string& name);
    // The edges. A null control does nothing.
    static void controlPressed(const ControlPtr& control, double pressure);
    static void controlReleased(const ControlPtr& control);
    static void controlsPressed(const std::vector<ControlPtr>& controls, double pressure);
    static void controlsReleased(const std::vector<ControlPtr>& controls);
    // Presses or releases the control after its keys changed, by whether one of them is held.
    static void controlStateUpdated(const ControlPtr& control);

    // Game controllers are not supported on this platform: these do nothing.
    static void enableJoystick() {}
    static void mapJoystickButton(const std::string&, const std::string&) {}
    static void unmapJoystickButton(const std::string&) {}
    static void addJoystickButtonToControl(const std::string&, const std::string&) {}
    static void removeJoystickButtonFromControl(const std::string&, const std::string&) {}
    static std::vector<std::string>* getJoystickButtons(const std::string&) { return nullptr; }
    static void unmapJoystickFromControl(const std::string&) {}
    static void setJoySensitivity(double) {}
    static void saveJoystickConfig() {}
    static void loadJoystickConfig() {}
    static void clearJoystickConfig() {}

private:
    static ControlPtr control(const std::string& name);
    static void readMouse();
};

} // namespace zorvane
