#pragma once

#include "scripts/frontend/LevelButton.h"

namespace scripts::terrain {

// The push switch: a one-shot switch. After its pop-in the first tap pushes it ("Normal" to
// "Pushed", click 628, a light haptic, frame and press pulses) and 650 ms later it shows "Done"
// with another pulse; from then on a finger on it shows "Done_pressed" (click 531) and lifting
// it shows "Done" again. It changes no tiles and tells nobody. Its registry keys for the finger
// positions are its own "ButtonNameX"/"ButtonNameY" values followed by "x" and "y", so switches
// left without those names share the maps "x" and "y". Other scripts name it "PushSwitchBehavior".
class Design_295_295 : public LevelButton {
public:
    Design_295_295(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value& engine);

    void init() override;

    static void registerClass();

protected:
    // The pop-in changes no animation: the switch waits in the one its actor type gives it,
    // whatever the data says of "Normal Animation".
    bool popInShowsNormal() const override { return false; }
    void update() override;
    void onPress() override {}
    void onRelease() override {}

private:
    void push();
    void pressDone();
    void releaseDone();
};

} // namespace scripts::terrain
