#pragma once

#include "scripts/ScriptFrame.h"

#include <utility>
#include <vector>

namespace scripts {

// The breakable blocks the hero stands on and smashes from above: the one-tile shaking block
// (actor type 35), the wide shaking platform (49), the double shaking platform (133) and the
// coin box (265). Each holds solid tiles of tileset 6 under its picture while it lives; it
// shakes ("Shaking", with a rattle) while the hero touches it and settles ("Normal") a moment
// after he has gone. When the hero smashes it, the engine recycles it: its tiles go with it, and
// the coin box leaves a coin (type 167) where it stood.
class ShakingBlock : public GameActorScript {
public:
    ShakingBlock(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value& engine);

    void init() override;
    void _event_Touched(const zorvane::lang::Value& collision);
    void _event_Updated(double elapsed);
    void _event_Gone();

    // The cells (row, column) a block of `type` at (x, y) holds: tiles of the row at y + 10 from
    // column (x + 2) on, as many as the type is wide; the coin box holds the cell of its centre.
    static std::vector<std::pair<int, int>> cells(int32_t type, double x, double y, double width, double height);

private:
    std::vector<std::pair<int, int>> held;
    int settleSteps = 0; // logic steps until a block the hero left shows "Normal" again
};

void registerShakingBlocks();

} // namespace scripts
