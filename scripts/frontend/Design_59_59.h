#pragma once

#include "scripts/frontend/MenuButton.h"

namespace scripts {

// PlayButtonBehavior. On the title ("Main Menu?" true) it is the start button and acts on the
// press: it leaves for the page named by "CurrentLevelSelectScene". On a page it acts on the
// release: it starts the level of the selected level button. Either way the music and
// ambience fade out, the jingle plays, the page's cover slides up over the screen and 500 ms
// later the scene switches; `_InTransition` keeps it from starting a second switch.
class Design_59_59 : public MenuButton {
public:
    Design_59_59(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value& engine);

    std::string _HoverAnimation;
    bool _Completed = false;
    bool _MainMenu = false;
    double _XofCover = 0;
    double _YofCoverInCenter = 0;
    bool _InTransition = false;

    void init() override;
    void _customEvent_CoverSlide();
    void _customEvent_PressAnimation();
    void _customEvent_FrameScaling();

    // The level button a release starts: the first live member of group 9 that shows a selected
    // animation and was really selected (its normal animation is a selected one too: during a
    // page's first 400 ms every open button shows "In_..." while it pops in).
    static menu::ActorRef selectedLevelButton();

    static void registerClass();

protected:
    void onPress() override;
    void onRelease() override;

private:
    void leaveTitle();
    void startLevel(const menu::ActorRef& button);
};

} // namespace scripts
