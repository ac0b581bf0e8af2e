/*
 * Breaks a push block for good in one event: the toggle behaviour is stopped, the tiles it filled
 * are opened and a burst of short-lived pieces replaces it. The "Empty" animation doubles as the
 * broken flag, tested first and set before the tiles go, so a repeated event does not remove tiles
 * or spawn pieces again.
 */
#include "scripts/devices/BreakablePushBlock.h"

#include "scripts/level/LevelSupport.h"
#include "zorvane/behavior/BehaviorManager.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/utils/motion/Easing.h"

#include <cmath>
#include <numbers>

namespace scripts {

using zorvane::lang::Value;
using zorvane::utils::motion::Easing;

namespace {

constexpr const char* TOGGLE_BEHAVIOR = "PushformBehavior";
constexpr int FRAGMENT_TYPE = 37;
constexpr int FRAGMENTS = 6;
constexpr double FRAGMENT_SECONDS = 0.6;
constexpr double FRAGMENT_REACH = 40; // px the pieces fly out

} // namespace

void BreakablePushBlock::_customEvent_BreakSelf()
{
    auto a = ownActor();
    if (!a || a->getAnimation() == "Empty") return;
    if (auto bubble = menu::actorOf(a->getValue(TOGGLE_BEHAVIOR, "_PressAnimation")); level::live(bubble)) recycleActor(bubble);
    if (a->behaviors) a->behaviors->disableBehavior(TOGGLE_BEHAVIOR);
    a->setAnimation("Empty");
    // The toggle's own cells: the row of y + 10, two columns from x.
    const int row = getTilePosition(1, a->getY() + 10);
    const int col = getTilePosition(0, a->getX());
    level::removeSolidTile(row, col);
    level::removeSolidTile(row, col + 1);
    for (int i = 0; i < FRAGMENTS; ++i) {
        auto piece = menu::createOnLayerOf(FRAGMENT_TYPE, *a);
        if (!piece) continue;
        piece->setXCenter(a->getXCenter());
        piece->setYCenter(a->getYCenter());
        // Spread evenly over the lower half-turn: the pieces fall away from where he stood.
        const double angle = std::numbers::pi * (i + 0.5) / FRAGMENTS;
        // The angles run from 15 to 165 degrees in steps of 30. With y growing downwards every
        // sine is positive, so the first piece moves about 38.6 px right and 10.4 px down.
        piece->moveBy(FRAGMENT_REACH * std::cos(angle), FRAGMENT_REACH * std::sin(angle), FRAGMENT_SECONDS, Easing::quadOut);
        piece->fadeTo(0, FRAGMENT_SECONDS, Easing::linear);
        std::weak_ptr<zorvane::models::Actor> weak = piece;
        // Due at 600 ms, when the move and the fade end. The task is bound to no actor, so it does
        // not depend on the block, and the weak pointer skips a piece that went earlier.
        menu::after(FRAGMENT_SECONDS * 1000, nullptr, [weak] {
            if (auto p = weak.lock(); level::live(p)) recycleActor(p);
        });
    }
}

void BreakablePushBlock::registerClass()
{
    using T = BreakablePushBlock;
    auto b = actorClass<T>("ActorEvents_104");
    b ZV_METHOD(T, _customEvent_BreakSelf);
    finishClass(b);
}

} // namespace scripts
