#pragma once

#include "scripts/bosses/ArmBossPart.h"

namespace scripts::bosses {

inline constexpr int32_t RIGHT_ARM_TYPE = 137; // the boss's right arm, on the left half of the arena
inline constexpr int32_t LEFT_ARM_TYPE = 139;  // its left arm, on the right half
// How far left of the view the right arm waits, about its length.
inline constexpr double RIGHT_ARM_PARKING = 245;

// The shuttle behaviour name of an arm's type: "ActorEvents_137" for the right arm, otherwise
// "ActorEvents_139" (an arm of another type counts as a left arm).
std::string shuttleOf(int32_t armType);
// Switches the arm's shuttle off and stops it where it is.
void stopArm(zorvane::models::Actor& arm, const std::string& shuttle);

// One spiked arm of the arm boss (its behaviour "BossBehaviorArm"); the arm shuttle of its type
// moves it. It rocks a degree either way every 300 ms for its whole life, kills the hero on its
// spike shapes (group 6) and is smashed by any other hero contact: it bursts, fades, parks off
// the view with its shuttle off, and the game stops for a 300 ms hit-stop while the hero bounces
// back into shape. Every hero contact stops the arm's shuttle. `KilledEvent` (the burst and the
// parking, also said by the scene at each head hit) never kills the actor: the scene brings it
// back by clearing `_SelfKilled` and starting its shuttle again.
class Design_114_114_BossBehaviorArm : public ArmBossPart {
public:
    Design_114_114_BossBehaviorArm(int placeholder, const zorvane::behavior::ScriptActorPtr& actor,
                                   const zorvane::lang::Value& engine);

    bool _SelfKilled = false;
    bool _Rotated = false;

    void init() override;
    void _event_SelfPlayer(const zorvane::lang::Value& collision);
    void _customEvent_KilledEvent();

    static void registerClass();

private:
    void wobble();
    void smash(const ActorRef& hero);
};

} // namespace scripts::bosses
