/*
 * Applies one hit to a piece of ice; the stage stored on the ice carries the rule from hit to hit.
 */
#include "scripts/winter/IceProtocol.h"

#include "zorvane/behavior/Script.h"

namespace scripts::winter {

using zorvane::behavior::Script;
using zorvane::lang::Value;

namespace {

constexpr double SHAKE_INTENSITY = 0.01;
constexpr double SHAKE_SECONDS = 0.1;

} // namespace

IceHit hitIce(const menu::ActorRef& ice, const std::string& crackedLook)
{
    Script::startShakingScreen(SHAKE_INTENSITY, SHAKE_SECONDS);
    // Read before "B" is written below, so one call can't both crack and destroy fresh ice.
    if (ice->getValue(ICE_BEHAVIOR, STAGE_FIELD).toString() == CRACKED_STAGE) {
        Script::recycleActor(ice);
        menu::playEffectIfOn(ICE_BREAK_SOUND);
        return IceHit::Destroyed;
    }
    ice->setAnimation(crackedLook);
    menu::playEffectIfOn(ICE_CRACK_SOUND);
    ice->setValue(ICE_BEHAVIOR, STAGE_FIELD, Value(CRACKED_STAGE));
    return IceHit::Cracked;
}

} // namespace scripts::winter
