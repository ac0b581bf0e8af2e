#pragma once

#include "scripts/frontend/MenuButton.h"

namespace scripts {

// A button of the level's HUD (the walk/run toggle, the latch): it is updated wherever the
// camera is, and its touch start and drag take the screen size it found at its start for the
// whole of its life.
class HudButton : public MenuButton {
public:
    HudButton(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value& engine);

    std::string _ControlButton;
    std::string _HoverAnimation;
    double _ScreenWidth = 0;  // game pixels
    double _ScreenHeight = 0; // game pixels

    // Always simulated, the registry entries, the screen size taken once, the normal animation
    // shown, and the listeners.
    void init() override;

protected:
    bool onScreen(double x, double y) const override;
};

template <class T>
void registerHudButton(zorvane::lang::ClassBuilder<T>& builder)
{
    registerTouchModel(builder, "_ButtonName", "_frame");
    builder ZV_FIELD(T, _ControlButton) ZV_FIELD(T, _HoverAnimation) ZV_FIELD(T, _ScreenWidth) ZV_FIELD(T, _ScreenHeight);
}

} // namespace scripts
