/*
 * Prepares a HUD button once at its start, then tests touch points against the screen size stored
 * there.
 */
#include "scripts/pause/HudButton.h"

#include "zorvane/behavior/Script.h"

namespace scripts {

HudButton::HudButton(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value& engine)
    : MenuButton(placeholder, actor, engine)
{
    nameTouchModel(*this, "Button Name", "_ButtonName", "frame");
    nameMap["ControlButton"] = "_ControlButton";
    nameMap["Hover Animation"] = "_HoverAnimation";
    nameMap["ScreenWidth"] = "_ScreenWidth";
    nameMap["ScreenHeight"] = "_ScreenHeight";
}

void HudButton::init()
{
    auto a = self();
    if (!a) return;
    a->makeAlwaysSimulate();
    // Read before the listeners are registered: with both sizes still 0, `onScreen` would accept
    // only the point (0, 0).
    _ScreenWidth = getScreenWidth();
    _ScreenHeight = getScreenHeight();
    startTemplate(_NormalAnimation);
    registerListeners();
}

bool HudButton::onScreen(double x, double y) const
{
    // The edges count as inside: at a width of 480, x = 480 passes and 481 does not.
    return x >= 0 && x <= _ScreenWidth && y >= 0 && y <= _ScreenHeight;
}

} // namespace scripts
