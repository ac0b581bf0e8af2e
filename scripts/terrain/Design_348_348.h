#pragma once

#include "scripts/terrain/CollisionStamp.h"
#include "scripts/terrain/SpikeBlock.h"

namespace scripts::terrain {

// The rotating spike block: a tappable block whose spikes point up or down, standing on one or
// two collision tiles that it puts when it is created (the columns of the point 25 px right of
// its left edge, in the row of its centre) and keeps until it is killed. The press clicks 642;
// the release (643) turns it in two animated parts, the second starting 160 ms (spikes up) or
// 240 ms (spikes down) after the release, and at 580 ms it shows the other direction's
// animations with a frame pulse and a squash. Killed or recycled during play it takes its tiles
// away, recycles its bubble and bursts into spike fragments (355) with the break sound. Other
// scripts name it "RotatingSpikeBehavior".
class Design_348_348 : public SpikeBlock {
public:
    Design_348_348(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value& engine);

    void init() override;
    void _event_SelfKilled();

    static void registerClass();

protected:
    void onRelease() override;

private:
    Footprint footprint() const;
};

} // namespace scripts::terrain
