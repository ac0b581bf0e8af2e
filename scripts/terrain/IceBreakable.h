#pragma once

#include "scripts/events/PopIn.h"

#include <cstdint>

namespace scripts::terrain {

// The breakable ice block (actor type 398) and the ice wall (313): they wait in "IN" until
// their centre comes above the bottom of the view, pop in 400 ms later to "OUT" (the block) or
// "Stage01" (the wall), and shatter into a burst when they are killed or recycled during play,
// the block with the break sound, the wall silently. They hold no tiles: their own bodies are
// solid. What breaks them (the hero, a spike, a snowball) lies outside them.
class IceBreakable : public PopInOnScroll {
public:
    IceBreakable(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value& engine,
                 PopInLook look, int32_t fragmentType, int32_t breakSound);

    double _Direction = 0;
    double _Offset = 6;
    double _MinimumSpeed = 5;
    double _MaximumSpeed = 10;

    void init() override;
    void _event_SelfKilled();

private:
    int32_t fragmentType;
    int32_t breakSound; // 0: silent
};

void registerIceBreakables();

} // namespace scripts::terrain
