#pragma once

#include "scripts/frontend/MenuButton.h"

namespace scripts {

// SceneSwitchBehavior: a page switch tile (an arrow, a star tile, or the tile a bought coin box
// reveals). A lock flag chosen by `_DownButtonName` keeps it shut ("Empty", no taps); an open
// tile pops in 400 ms after the page starts, and its first press fades the music out, slides
// the cover over the screen and 500 ms later switches to `_SceneToSwitchTo`.
class Design_60_60 : public MenuButton {
public:
    Design_60_60(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value& engine);

    bool _Completed = false;
    zorvane::lang::Value _SceneToSwitchTo;
    double _XofCover = 0;
    double _YofCoverInCenter = 0;
    bool _InTransition = false;
    bool _Active = true;
    bool _Open = true;
    std::string _DownButtonName;

    void init() override;
    void _customEvent_ActivateEvent();
    void _customEvent_CoverTransition();
    void _customEvent_FrameScaling();

    // The game attribute that unlocks a tile, or none for a name outside the table.
    static const char* lockFlag(const std::string& downButtonName);

    static void registerClass();

protected:
    bool updateGate() const override { return _Active && _Open; }
    void onPress() override;
    void onRelease() override;

private:
    int32_t tileType() const;
};

} // namespace scripts
