#pragma once

#include "scripts/frontend/LevelButton.h"

namespace scripts::terrain {

// The tap cannon: each press while it is ready fires one cannon shot (actor type 456)
// horizontally the way it faces, with a frame pulse, a small shake, sound 626 and a medium
// haptic; it is ready 500 ms after it is made and 500 ms after each shot. A cannon whose
// "DirectionRight" is false is drawn mirrored and fires left; every scale it gives itself keeps
// that mirror. A press while it is not ready still shows its pressed pose and pulses. The
// release is silent. Other scripts name it "TapCannonBehavior".
class Design_316_316 : public LevelButton {
public:
    Design_316_316(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value& engine);

    menu::ActorRef _Player;
    bool _ReadyToShoot = false;
    bool _DirectionRight = true;

    void init() override;

    static void registerClass();

protected:
    double facing() const override { return _DirectionRight ? 1.0 : -1.0; }
    void onPress() override;
    void onRelease() override;

private:
    void fire();
    void readyLater();
};

} // namespace scripts::terrain
