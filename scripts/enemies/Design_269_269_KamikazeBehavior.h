#pragma once

#include "scripts/ScriptFrame.h"
#include "scripts/frontend/MenuSupport.h"
#include "scripts/terrain/Burst.h"

#include "zorvane/lang/Value.h"

#include <vector>

namespace scripts::enemies {

// The kamikaze (actor type 392), released by a kamikaze hole: it hangs for 1000 ms, winds up
// ("Transition", stretched) for 600 ms, then drops ("Diving", sound 606 when on screen). Its
// first contact with anything, at any point of that timeline, is its impact (`HitGroundEffect`):
// on screen it plays 605, fades, stops, asks the level controller for a frame pulse, bursts
// (fragments 243, each reported, and dust that grows with a bounce first) and squashes the
// ground blocks under it; 550 ms after the impact it is recycled. An impact off screen shows
// nothing and recycles it at once. Other scripts name it "KamikazeBehavior".
class Design_269_269_KamikazeBehavior : public GameActorScript, public terrain::BurstAttributes {
public:
    Design_269_269_KamikazeBehavior(int placeholder, const zorvane::behavior::ScriptActorPtr& actor,
                                    const zorvane::lang::Value& engine);

    zorvane::lang::Value _FragmentType; // carried for the game data; the burst's pieces are 243
    double _FrameScaleWidth = 0;
    menu::ActorRef _Frame;
    double _FrameScaleHeight = 0;
    bool _HasHitGround = false;

    void init() override;
    void _event_SelfAny(const zorvane::lang::Value& collision);
    void _customEvent_HitGroundEffect();

    static void registerClass();

private:
    // The live blocks, on screen at the last actor pass, that lie under the kamikaze.
    std::vector<menu::ActorRef> blocksUnder(const zorvane::models::Actor& k) const;
    void burst(const zorvane::models::Actor& k);
};

} // namespace scripts::enemies
