#pragma once

#include "scripts/terrain/SpikeBlock.h"

namespace scripts::terrain {

// The spike toggle: a block whose spikes the player turns up or down by tapping it. The press
// shows its pressed animation (click 532); the release spins it ("HALF", click 637 or 638 drawn
// at random) and 50 ms later shows the other spike state ("UP_OUT"/"DOWN_OUT" and their pressed
// forms), with a wobble, a second frame pulse and a puff of its bubble. What the spikes do lies
// in the shapes of the animation it shows. Its touch band leaves out "NegativeTouchBuffer" pixels
// at its top and bottom. It changes no tiles. Other scripts name it "SpikeToggleBehavior".
class Design_352_352 : public SpikeBlock {
public:
    Design_352_352(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value& engine);

    double _NegativeTouchBuffer = 45;

    void init() override;

    static void registerClass();

protected:
    bool inTouchBox(double x, double y) const override;
    void onRelease() override;

private:
    void flip(bool wasUp);
};

} // namespace scripts::terrain
