#pragma once

#include "scripts/frontend/MenuButton.h"

namespace scripts {

// A button of the level's HUD (the walk/run toggle, the latch): it is updated wherever the
// camera is, and its touch start and drag take the screen size it found at its start for the
// whole of its life.
class HudButton : public MenuButton {
public:
    using MenuButton::MenuButton;

    double _ScreenWidth = 0;  // game pixels
    double _ScreenHeight = 0; // game pixels

protected:
    // Always simulated, the registry entries, and the screen size taken once.
    void startHudButton();
    bool onScreen(double x, double y) const override;
};

template <class T>
void registerHudButton(zorvane::lang::ClassBuilder<T>& builder, const char* nameField)
{
    registerTouchModel(builder, nameField, "_frame");
    builder ZV_FIELD(T, _ScreenWidth) ZV_FIELD(T, _ScreenHeight);
}

} // namespace scripts
