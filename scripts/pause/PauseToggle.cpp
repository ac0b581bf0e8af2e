/*
 * Starts a pause button and runs its step: raise it, let `MenuButton` handle the touch, then call
 * `afterStep`. The gate is a separate override, so raising the button and `afterStep` go on while
 * it is shut.
 */
#include "scripts/pause/PauseToggle.h"

#include "scripts/level/LevelSupport.h"
#include "zorvane/behavior/Script.h"

namespace scripts {

void namePauseToggle(MenuButton& button)
{
    nameTouchModel(button, "Button Name", "_ButtonName", "frame");
    auto& names = button.nameMap;
    names["Hover Animation"] = "_HoverAnimation";
    names["CurrentPlayerFrame"] = "_CurrentPlayerFrame";
    names["IsUnpausing?"] = "_IsUnpausing";
    names["PauseBackgroundOpacity"] = "_PauseBackgroundOpacity";
    names["SelfActive"] = "_SelfActive";
}

void PauseToggle::_customEvent_FrameScaling()
{
    if (behaviorEnabled()) framePulse(1, level::LEVEL_BEHAVIOR);
}

void PauseToggle::startToggle()
{
    auto a = self();
    if (!a) return;
    a->makeAlwaysSimulate();
    startTemplate(_NormalAnimation);
    // The timer's closure holds only a weak pointer, so waiting for the frame does not keep the
    // button alive.
    std::weak_ptr<PauseToggle> weak = std::static_pointer_cast<PauseToggle>(shared_from_this());
    menu::after(100, a, [weak] {
        auto button = weak.lock();
        if (!button) return;
        // Without a live frame, `_frame` keeps the value it had.
        if (auto frame = menu::lastLiveActorOfType(menu::FRAME_TYPE)) button->_frame = frame;
    });
}

bool PauseToggle::updateGate() const { return !isTransitioning() && _SelfActive; }

void PauseToggle::update()
{
    auto a = self();
    if (!a) return;
    a->moveToTop();
    MenuButton::update();
    afterStep();
}

void PauseToggle::pulse(double x, double y) { menu::pressPulse(self(), {.x = x, .y = y}); }

// A missing engine counts as not paused.
bool PauseToggle::enginePaused() { return engine && engine->isPaused(); }

} // namespace scripts
