#pragma once

#include "scripts/bosses/ArmBossPart.h"

namespace scripts::bosses {

// The arm boss's head (its behaviour "BossBehaviorHead"), sunk at the bottom of the arena. It
// leans 2 degrees toward the hero once started, breathes every 200 ms, kills the hero on its
// spike shapes (group 6) and takes any other hero contact as a hit: squash, shake, haptic,
// sound 560, frame pulse and a burst, then one of the scene events `StageEventA`, `StageEventB`
// or `StageEventC` by its new stage. After the first two hits it drops below the view, shows
// the next stage's look with its lowered arms, rises again and takes hits 3000 ms after the
// hit; the third leaves it invisible in a larger burst, with a short slow motion. Its timers
// are bound to the head, which is never killed.
class Design_110_110_BossBehaviorHead : public ArmBossPart {
public:
    Design_110_110_BossBehaviorHead(int placeholder, const zorvane::behavior::ScriptActorPtr& actor,
                                    const zorvane::lang::Value& engine);

    double _StageOfHead = 1;
    bool _ChangingStage = false;
    bool _GrownBig = false;
    ActorRef _ArmsDown;
    bool _Dead = false;
    ActorRef _Player;
    bool _Started = false;
    double _FragmentSpawnY = 65;

    void init() override;
    void _event_Updating(double elapsed);
    void _event_SelfPlayer(const zorvane::lang::Value& collision);
    void _customEvent_ExtraFragments();
    void _customEvent_FrameScaling();

    static void registerClass();

    // The head's resting place between stages, and its lowered arms'.
    static constexpr double REST_Y = 762;
    static constexpr double ARMS_X = 329;
    static constexpr double ARMS_Y = 790;

private:
    void breathe();
    void hit(const ActorRef& hero);
    void stageChange(const std::string& look);
};

} // namespace scripts::bosses
