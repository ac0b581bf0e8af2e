#pragma once

#include "scripts/frontend/MenuButton.h"

namespace scripts {

// CoinPushButtonBehavior: a box that holds one coin. Its first press releases the coin, which
// rises 35 px out of the box and then bobs; from then on the box shows its empty look. The
// release lives only in `_Empty`: each start of the scene brings a full box. A lock flag can
// keep the box shut ("Empty").
class Design_181_181 : public MenuButton {
public:
    Design_181_181(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value& engine);

    bool _Empty = false;
    std::string _ControlButton;
    menu::ActorRef _CoinToPush;
    double _ycenter = 0;
    std::string _HoverAnimation;
    bool _Completed = false;
    zorvane::lang::Value _SceneToSwitchTo;
    double _XofCover = 0;
    double _YofCoverInCenter = 0;
    bool _InTransition = false;
    bool _Active = true;
    bool _Open = true;
    std::string _DownButtonName;

    void init() override;
    void _customEvent_FrameScaling();

    static void registerClass();

protected:
    bool updateGate() const override { return _Active && _Open; }
    bool showsPressed(const std::string& animation) const override
    {
        return animation == "Pressed_Coin" || animation == "Pressed_Empty";
    }
    void onPress() override;
    void onRelease() override;

private:
    void releaseCoin();
};

} // namespace scripts
