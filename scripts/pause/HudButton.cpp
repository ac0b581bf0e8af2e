#include "scripts/pause/HudButton.h"

#include "zorvane/behavior/Script.h"

namespace scripts {

void HudButton::startHudButton()
{
    auto a = self();
    if (!a) return;
    a->makeAlwaysSimulate();
    setUpRegistry();
    _ScreenWidth = getScreenWidth();
    _ScreenHeight = getScreenHeight();
}

bool HudButton::onScreen(double x, double y) const
{
    return x >= 0 && x <= _ScreenWidth && y >= 0 && y <= _ScreenHeight;
}

} // namespace scripts
