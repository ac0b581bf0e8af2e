/*
 * Tells whether a collision's other actor is in the players' group, and switches a block between
 * its two looks.
 */
#include "scripts/terrain/ShakingState.h"

#include "scripts/level/LevelSupport.h"
#include "zorvane/models/actor/Collision.h"

namespace scripts::terrain {

namespace {

constexpr int32_t RATTLE_SOUND = 561;

} // namespace

bool heroInContact(const zorvane::lang::Value& collision)
{
    auto c = collision.as<zorvane::models::actor::Collision>();
    return c && level::groupOf(level::actorOf(c->otherActor)) == level::PLAYERS_GROUP;
}

void showShaking(zorvane::models::Actor& block, bool heroOnSelf)
{
    const std::string shown = block.getAnimation();
    // Comparing with the look already shown makes the rattle play once as shaking starts, not in
    // every step.
    if (heroOnSelf && shown != "Shaking") {
        menu::playEffectIfOn(RATTLE_SOUND);
        block.setAnimation("Shaking");
    } else if (!heroOnSelf && shown != "Normal") {
        block.setAnimation("Normal");
    }
}

} // namespace scripts::terrain
