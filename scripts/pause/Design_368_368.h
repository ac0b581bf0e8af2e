#pragma once

#include "scripts/pause/PauseToggle.h"

namespace scripts {

// The floating pause button of scrolling levels: it rides at the top right of the view (the
// level controller places it, fades it in once the fixed button has left the screen and sets
// `_SelfActive`) and forwards each tap to the fixed button's `PauseButtonBehavior`, as
// `UnPausing` while the engine is paused and as `PauseScreen` otherwise. It keeps no pause
// state of its own. Other scripts name it "PauseButtonFloatBehavior".
class Design_368_368 : public PauseToggle {
public:
    Design_368_368(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value& engine);

    menu::ActorRef _PauseButton;

    void init() override;

    static void registerClass();

protected:
    void onPress() override;
    void onRelease() override;
};

} // namespace scripts
