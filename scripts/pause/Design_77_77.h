#pragma once

#include "scripts/frontend/MenuButton.h"

namespace scripts {

// The pause menu's Resume (actor type 57), Restart (59) and Exit (61) buttons, which the pause
// screen makes when it opens and recycles when it closes. Each press flips the normal
// animation between "Out" and "In"; a release that leaves it "In" acts by the button's type:
// Resume tells every pause button `UnPausing`; Restart and Exit slide the level's cover down
// over the view and, 500 ms later, reload the level (the run's checkpoint, speed stage and
// coins reset) or go to the level-select page of "CurrentLevelSelectScene" (the title when it
// names no scene). The engine stays paused: the next scene's controller unpauses it. While the
// pause screen closes the release makes no click and no haptic. Other scripts name it
// "PauseMenuButton".
class Design_77_77 : public MenuButton {
public:
    Design_77_77(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value& engine);

    std::string _ControlButton;
    std::string _HoverAnimation;
    menu::ActorRef _Pausebutton;
    menu::ActorRef _Cover;
    double _XofCover = 0;
    double _YofCoverInCenter = 0;

    void init() override;
    void _customEvent_CoverSlide();
    void _customEvent_FrameScaling();

    static void registerClass();

protected:
    void onPress() override;
    void onRelease() override;

private:
    bool pauseScreenClosing() const;
    // Restart's and Exit's common start, then `task` 500 ms later, bound to this button.
    void leaveLevel(void (*task)());
};

} // namespace scripts
