#pragma once

#include "scripts/frontend/MenuButton.h"

namespace scripts {

// What the fixed pause button and its floating twin share: the attributes of the pause
// button, a start that keeps the button updated wherever the camera is, the frame looked up
// 100 ms after the start, and a per-step update that keeps the button on top of its layer and
// takes no edge during a scene transition or before `_SelfActive`. Both types are not
// pausable, so their updates, timers and tweens go on while the game is frozen.
class PauseToggle : public MenuButton {
public:
    using MenuButton::MenuButton;

    std::string _HoverAnimation;
    double _CurrentPlayerFrame = 0;
    bool _IsUnpausing = false;
    double _PauseBackgroundOpacity = 0; // percent
    bool _SelfActive = false;

    // The frame pulse of 1 percent, which also takes the level's last live screen frame.
    void _customEvent_FrameScaling();

protected:
    void update() override;
    bool updateGate() const override;

    // The template's start: always simulated, the registry entries, the normal animation, the
    // lists while multi-touch is on; and the screen frame 100 ms later.
    void startToggle();
    // A growth to (x, y) over 0.1 s and back to 1 x 1 100 ms later, bound to the button.
    void pulse(double x, double y);
    static bool enginePaused();
    // Whatever the button keeps up every step, after its edges.
    virtual void afterStep() {}
};

template <class T>
void registerPauseToggle(zorvane::lang::ClassBuilder<T>& builder)
{
    registerTouchModel(builder, "_ButtonName", "_frame");
    builder ZV_FIELD(T, _HoverAnimation) ZV_FIELD(T, _CurrentPlayerFrame) ZV_FIELD(T, _IsUnpausing)
        ZV_FIELD(T, _PauseBackgroundOpacity) ZV_FIELD(T, _SelfActive) ZV_METHOD(T, _customEvent_FrameScaling);
}

// The display names of the pause button's attributes.
void namePauseToggle(MenuButton& button);

} // namespace scripts
