#pragma once

#include "scripts/pause/HudButton.h"

namespace scripts {

// The HUD's walk/run toggle. Its state is its normal animation: "Out" walking, "In" running.
// A press flips it; the release writes the matching speed and walking animation (8 and
// "Walking", or 13 and "Running") into the `PlayerBehavior` of every live actor of the
// players' group, and a hero already walking switches his animation at once on the same frame
// of his cycle. It plays no sound and sends no haptic. Other scripts name it "WalkRunToggle".
class Design_17_17 : public HudButton {
public:
    Design_17_17(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value& engine);

    double _CurrentPlayerFrame = 0;

    static void registerClass();

protected:
    void onPress() override;
    void onRelease() override;
};

} // namespace scripts
