/*
 * Holds a button back until it has come into view, then animates it in and lets the normal button
 * logic take over. The per-step update watches the top edge and starts one delayed pop-in;
 * `_Activating` marks that it has begun, and `_Active`, set when the delay ends, passes later
 * updates on to MenuButton.
 */
#include "scripts/frontend/LevelButton.h"

#include "scripts/level/LevelSupport.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/utils/motion/Easing.h"

#include <cmath>

namespace scripts {

using zorvane::utils::motion::Easing;

void nameLevelButton(MenuButton& button, const char* nameDisplay, const char* frameDisplay)
{
    nameTouchModel(button, nameDisplay, "_ButtonName", frameDisplay);
    button.nameMap["Active"] = "_Active";
    button.nameMap["Activating"] = "_Activating";
}

void LevelButton::_customEvent_FrameScaling() { framePulse(1, level::LEVEL_BEHAVIOR); }

void LevelButton::update()
{
    if (_Active) {
        MenuButton::update();
        return;
    }
    auto a = self();
    if (_Activating || !a) return;
    // In a view whose top is 100 and height 480, a top edge at 579.4 rounds to 579 and starts the
    // pop-in, while 579.6 rounds to 580 and waits.
    if (std::round(a->getY()) < getScreenY() + getScreenHeight()) {
        _Activating = true;
        popIn();
    }
}

void LevelButton::popIn()
{
    std::weak_ptr<LevelButton> weak = weakSelf();
    auto bound = actor.lock();
    menu::after(400, bound, [weak, bound] {
        auto button = weak.lock();
        auto a = button ? button->self() : nullptr;
        if (!a) return;
        const double x = button->facing();
        a->growTo(x, 1.1, 0.3, Easing::elasticOut);
        if (button->popInShowsNormal()) a->setAnimation(button->_NormalAnimation);
        // Set as the stretch begins, so presses count during the 300 ms before the height settles.
        button->_Active = true;
        std::weak_ptr<zorvane::models::Actor> weakActor = a;
        menu::after(300, bound, [weakActor, x] {
            if (auto b = weakActor.lock()) b->growTo(x, 1.0, 0.2, Easing::elasticOut);
        });
    });
}

void LevelButton::putTiles(const std::vector<std::pair<int, int>>& cells)
{
    for (auto [row, col] : cells) level::putSolidTile(row, col);
}

void LevelButton::removeTiles(const std::vector<std::pair<int, int>>& cells)
{
    for (auto [row, col] : cells) level::removeSolidTile(row, col);
}

} // namespace scripts
