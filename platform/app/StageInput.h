#pragma once

#include "platform/display/Stage.h"

#include <cstdint>
#include <map>
#include <memory>

namespace platform::app {

enum class MouseButton { Left, Right, Middle };
enum class FingerPhase { Down, Move, Up };

struct KeyModifiers {
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
    bool command = false;
};

// Turns the window's input, already in stage pixels and key codes, into the stage's events.
// Touch and mouse events go to the object under the point and bubble up to the stage, so the
// stage's listeners receive every one wherever it lands; key events go to the stage. Each call
// also moves the stage's mouse position where it gives one.
//
// On a desktop the main mouse button also stands in for one finger, so that a game made for
// touches can be played with a mouse: its touch has the id MOUSE_TOUCH_ID, which no real
// finger gets, and it is sent after the mouse event itself. Mouse events that the system made
// from a finger are sent as mouse events only; the finger already sent its touch.
class StageInput {
public:
    static constexpr int MOUSE_TOUCH_ID = 0;

    explicit StageInput(std::weak_ptr<display::Stage> stage) : stage(std::move(stage)) {}

    // The main button acts as a touch. Turning this off during a press still ends that touch.
    bool mouseActsAsTouch = true;

    // `fromTouch`: the system made this event from a finger.
    void mouseButton(MouseButton button, bool down, double x, double y, uint32_t time, bool fromTouch = false);
    void mouseMove(double x, double y, uint32_t time, bool fromTouch = false);
    void mouseWheel(int delta, uint32_t time);
    // `finger` is the system's own id for the finger, any value, steady while it is down.
    void finger(FingerPhase phase, int64_t finger, double x, double y, uint32_t time, double pressure = 1.0);
    void key(bool down, int keyCode, unsigned charCode, KeyModifiers modifiers, bool repeat = false);

    // Fingers down now, the mouse's stand-in included.
    int touchesDown() const { return int(fingers.size()) + (mouseTouchDown ? 1 : 0); }

private:
    struct Finger {
        int id;
        bool primary;
    };

    void sendMouse(const char* type, double x, double y, uint32_t time, int delta = 0);
    void sendTouch(const char* type, int id, bool primary, double x, double y, uint32_t time, double pressure);
    // The smallest free id above the last one handed out, wrapping before the id range ends.
    int newTouchId();

    std::weak_ptr<display::Stage> stage;
    std::map<int64_t, Finger> fingers;
    int lastTouchId = MOUSE_TOUCH_ID;
    bool mouseTouchDown = false;
    bool mouseTouchPrimary = false;
    bool leftDown = false;
    KeyModifiers modifiers;
};

} // namespace platform::app
