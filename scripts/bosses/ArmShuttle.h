#pragma once

#include "scripts/ScriptFrame.h"

#include "zorvane/lang/Value.h"

#include <cstdint>

namespace scripts::bosses {

// The two ends (left edges, whole pixels) of an arm's travel.
struct ShuttleRow {
    int32_t type = 0;
    double rightEnd = 0;
    double leftEnd = 0;
    bool carriesSpeed = false; // the right arm's script also has "Speed" and "X-locations", read by nothing
};

// The arm shuttle, the event script of an arm's type ("ActorEvents_137", "ActorEvents_139").
// While `_Active` it drives the arm toward `_GoalX` (right at 7, left at 5), waits 1000 ms once
// its whole-pixel x meets the goal and then heads for the other end. Switching it off stops
// the rule, not the arm: whoever does so also stops the arm. `StartMoving` and `StartMoving2`
// aim it at the right or left end, and only while it is on.
class ArmShuttle : public GameActorScript {
public:
    ArmShuttle(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value& engine,
               const ShuttleRow& row);

    double _GoalX = 0;
    double _Speed = 10;
    zorvane::lang::Value _Xlocations;
    bool _NewMovementTriggered = false;
    bool _Active = false;

    void init() override;
    void _event_Updating(double elapsed);
    void _customEvent_StartMoving();
    void _customEvent_StartMoving2();

private:
    const ShuttleRow& row; // an entry of the constant table
};

void registerArmShuttles();

} // namespace scripts::bosses
