#pragma once

#include "scripts/pause/HudButton.h"

namespace scripts {

// The latch button: a bare multi-touch button that only changes its look. The first finger
// put down on it while "ButtonActive" is true shows the pressed animation and makes "In" its
// normal animation for good (the latch); a finger sliding on (with "Allow Slide") shows the
// pressed animation without latching. The touch handlers change the look at once, even while
// the game is paused; the per-step update only prunes and releases. Other scripts name it
// "LatchButton".
class Design_6_6 : public HudButton {
public:
    Design_6_6(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value& engine);

    bool _ButtonActive = true;

    static void registerClass();

protected:
    void onPress() override {}
    void onRelease() override;
    void fingerDown() override;
    void fingerSlidOn() override;
    void fingerSlidOff() override;
    bool fingerLifts() override;
};

} // namespace scripts
