#pragma once

#include "scripts/events/PopIn.h"
#include "scripts/terrain/Burst.h"
#include "scripts/terrain/CollisionStamp.h"

#include <cstdint>

namespace scripts::terrain {

// One member of the breakable family: where its solid tiles lie, what it does while it lives,
// and what its break leaves.
struct BreakableRow {
    int32_t type = 0;
    bool centreAnchor = false; // the stamp's anchor: the centre, or the top-left corner shifted by (dx, dy)
    double dx = 0;
    double dy = 0;
    int width = 1;
    int32_t tile = SOLID_TILE;
    double clearDy = 0;         // the clearing anchor lies this much lower than the stamping one
    bool shakes = false;        // "Shaking" under the hero
    bool popsIn = true;         // waits in "In" until it scrolls into view; otherwise active from the start
    int32_t breakSound = 0;     // 0: a silent break
    int32_t coinType = 0;       // a coin left where it stood; 0: none
    int32_t fragmentType = 0;
    bool wideBurst = false;     // fragments along its width, each told to the level controller
};

// The breakable blocks and platforms, and the coin box: event scripts of the actor types of the
// table in BreakableBlock.cpp. Each makes its footprint solid when it is created, pops in (when
// its row says so) 400 ms after its centre comes above the bottom of the view, shakes while the
// hero touches it (when its row says so), and when it is killed or recycled during play clears
// its footprint, plays its break sound and bursts, leaving a coin when it holds one. Nothing here
// kills it: the hero's smash, a falling spike or any other recycling does.
class BreakableBlock : public PopIn, public BurstAttributes {
public:
    BreakableBlock(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value& engine,
                   const BreakableRow& row);

    bool _PlayerHit = false;
    bool _PlayerOnSelf = false;
    bool _Active = false;
    bool _Activating = false;

    void init() override;
    void _event_PlayerSelf(const zorvane::lang::Value& collision);
    void _event_Updating(double elapsed);
    void _event_SelfKilled();

protected:
    void beforeEndAnimation() override { _Active = true; }

private:
    // The cells under the block where it stands now; `clearing` takes the clearing anchor.
    Footprint footprint(bool clearing) const;
    // The cells the other live blocks of the family stamp: they stay solid when this one breaks.
    std::vector<Footprint> othersStamps() const;
    void wideBurst(const zorvane::models::Actor& a);

    const BreakableRow& row; // an entry of the constant table
};

void registerBreakableBlocks();

} // namespace scripts::terrain
