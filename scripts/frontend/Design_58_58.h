#pragma once

#include "scripts/frontend/MenuButton.h"

namespace scripts {

// LevelButtonBehavior: a level of a level-select page. It shows the level locked ("Empty"),
// open or completed from its state in "LevelsCompleted", keeps up to three coin markers that
// show while it is selected, and lets the player select it: a button is selected while its
// `_NormalAnimation` begins with "I" ("In_Open", "In_Completed"). Pressing it pushes every
// other selected button of collision group 9 out; pressing it again unselects it.
class Design_58_58 : public MenuButton {
public:
    Design_58_58(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value& engine);

    bool _JustPlayedPressSound = false;
    std::string _LevelName;
    zorvane::lang::Value _Level;
    bool _Locked = true;
    bool _Completed = false;
    bool _BossStage = false;
    menu::ActorRef _LevelCoin1;
    menu::ActorRef _LevelCoin2;
    menu::ActorRef _LevelCoin3;
    bool _Open = true;
    bool _Active = true;

    void init() override;
    void _customEvent_FrameScaling();
    void _customEvent_PushedOutAnimation();
    void _customEvent_ActivateEvent();

    static void registerClass();

protected:
    bool touchGate() const override { return !_Locked; }
    void onPress() override;
    void onRelease() override;

private:
    double bubbleHeight() const { return _BossStage ? 13 : 26; }
    void makeMarkers();
    void showMarkers(bool selected);
    void placeMarkers();
    void hideMarkers();
    void pushOutOthers();
    std::string outAnimation() const { return _Completed ? "Out_Completed" : "Out_Open"; }
    std::string inAnimation() const { return _Completed ? "In_Completed" : "In_Open"; }
};

} // namespace scripts
