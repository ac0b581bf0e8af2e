#pragma once

#include "scripts/frontend/MenuButton.h"

#include <optional>

namespace scripts {

// CoinBoxBehavior: a tile bought with the coins collected in the levels. It shows its price
// with two digit actors; a press with enough free coins (the page's `_NumberOfCoins`) adds the
// price to "SpentCoins", sets the box's flag "CoinBoxUnlocked0<n>", saves, has the counter
// recount, and 300 ms later gives its place to its "NewButton" tile, which is activated a
// second after that. A box whose flag is set arrives bought.
class Design_166_166 : public MenuButton {
public:
    Design_166_166(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value& engine);

    menu::ActorRef _NumberLeft;
    menu::ActorRef _NumberRight;
    menu::ActorRef _NewButton;
    std::string _ControlButton;
    bool _Purchased = false;
    std::string _CoinBoxName = "1";
    std::string _HoverAnimation;
    double _XofCover = 0;
    double _YofCoverInCenter = 0;
    bool _InTransition = false;
    double _CoinTotal = 15;

    void init() override;
    void _customEvent_FrameScaling();
    void _customEvent_SetToUnlocked();

    // The flag a box name selects ("1" to "6"), or none.
    static const char* purchaseFlag(const std::string& coinBoxName);
    // The two characters a price shows: prices 0 to 9 with a leading "0"; none outside 0..99.
    static std::optional<std::pair<std::string, std::string>> priceDigits(double price);

    static void registerClass();

protected:
    void onPress() override;
    void onRelease() override;
    void update() override;

private:
    void buy();
    void moveAway();
    menu::ActorRef makeDigit(double dx, const std::string& animation);
};

} // namespace scripts
