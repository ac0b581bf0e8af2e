#pragma once

#include "scripts/events/PopIn.h"
#include "scripts/terrain/Burst.h"

#include <cstdint>

namespace scripts::terrain {

// The breakable ice block (actor type 398) and the ice wall (313): they wait in "IN" until
// their centre comes above the bottom of the view, pop in 400 ms later to "OUT" (the block) or
// "Stage01" (the wall), and shatter into a burst when they are killed or recycled during play,
// the block with the break sound, the wall silently. They hold no tiles: their own bodies are
// solid. What breaks them (the hero, a spike, a snowball) lies outside them.
struct IceRow {
    int32_t type;
    const char* popsTo;
    int32_t fragmentType;
    int32_t breakSound; // 0: silent
};

class IceBreakable : public PopInOnScroll, public BurstAttributes {
public:
    IceBreakable(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value& engine,
                 const IceRow& row);

    void init() override;
    void _event_SelfKilled();

private:
    const IceRow& row; // an entry of the constant table
};

void registerIceBreakables();

} // namespace scripts::terrain
