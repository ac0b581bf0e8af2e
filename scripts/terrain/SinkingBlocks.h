#pragma once

#include "scripts/frontend/MenuSupport.h"
#include "scripts/ScriptFrame.h"

#include "zorvane/lang/Value.h"

#include <cstdint>
#include <span>

namespace scripts::terrain {

// How one walking spike's script presses ground blocks.
struct SinkingRow {
    int32_t type = 0;
    std::span<const int32_t> groundGroups; // tested in this order
    bool onlyOnScreen = false;             // the spike itself must be on screen for a step to act
};

// The event scripts of the walking spikes (actor types 47, 263 and 88) that make the ground give
// way under them. Each step in which the spike's `MovingSpikeBehavior` says it is on ground, every
// live, on-screen block of a ground group that the spike stands on (its box less 30 px at the top
// and 11 px at each side overlaps the block's) and that shows neither "Pressed" nor "In" is
// listed in `_CurrentlySteppingOn` and sinks 2 px; a listed block the spike no longer stands on
// comes back up and leaves the list, but only while the list holds two or more, so the last
// block stays down until the spike stands on another. A block in the hero's own list is listed
// without moving, so a block under both sinks once. The hero reads this list (types 47 and 88)
// the same way. The spike also stretches in 400 ms after it is created.
class SinkingBlocks : public GameActorScript {
public:
    SinkingBlocks(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value& engine,
                  const SinkingRow& row);

    zorvane::lang::ListPtr _CurrentlySteppingOn;
    bool _OnGround = false; // carried; the switch is the spike behaviour's own flag
    menu::ActorRef _Player;

    void init() override;
    void _event_Updating(double elapsed);

private:
    const SinkingRow& row; // an entry of the constant table
};

void registerSinkingBlocks();

// The ground groups a presser tests, in this order.
inline constexpr int32_t GROUND_GROUPS[] = {17, 4, 7, 16, 11, 13, 14};

// One step of the sinking rule for a presser standing on ground (a walking spike, the evil
// twin) that keeps its pressed blocks in `list`: first the release pass (only while the list
// holds two or more), then the press pass over the live, on-screen blocks of `groups`. `hero`
// holds the hero's own list of pressed blocks; a block in it is listed or dropped without
// moving. Null: no hero, every block moves.
void pressGround(const zorvane::models::Actor& presser, zorvane::lang::List& list, const menu::ActorRef& hero,
                 std::span<const int32_t> groups);

} // namespace scripts::terrain
