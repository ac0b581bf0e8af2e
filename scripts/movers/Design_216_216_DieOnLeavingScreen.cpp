/*
 * Subscribes to its actor's position-state signal and recycles the actor when that signal reports
 * a screen exit.
 */
#include "scripts/movers/Design_216_216_DieOnLeavingScreen.h"

#include "zorvane/lang/Function.h"
#include "zorvane/models/Actor.h"

namespace scripts::movers {

void Design_216_216_DieOnLeavingScreen::init()
{
    auto a = ownActor();
    if (!a) return;
    a->makeAlwaysSimulate();
    addListener(a->whenPositionStateChanged, zorvane::lang::getMember(shared_from_this(), "_event_LeavesScreen"));
}

void Design_216_216_DieOnLeavingScreen::_event_LeavesScreen(bool, bool exitedScreen, bool, bool)
{
    // Only the second flag counts, so leaving the scene does not recycle by itself.
    if (!behaviorEnabled() || !exitedScreen) return;
    if (auto a = ownActor()) recycleActor(a);
}

void Design_216_216_DieOnLeavingScreen::registerClass()
{
    using T = Design_216_216_DieOnLeavingScreen;
    auto b = actorClass<T>("Design_216_216_DieOnLeavingScreen");
    // `init` looks the handler up by this name, so the two must agree.
    b ZV_METHOD(T, _event_LeavesScreen);
    finishClass(b);
}

} // namespace scripts::movers
