/*
 * Runs a box that is sold for coins, from its price tag to the moment it gives up its place. init
 * checks the saved flag: a bought box leaves the screen at once, an unbought one gets its bubble
 * and two price digits. A press compares the price with the scene's coin count and may call buy,
 * which records the sale and books moveAway. _Purchased ties these together, since update stops
 * passing touches on as soon as it is set.
 */
#include "scripts/frontend/Design_166_166.h"

#include "zorvane/behavior/ScaleUtils.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/utils/ColorMatrix.h"
#include "zorvane/utils/motion/Easing.h"

#include <cmath>

namespace scripts {

using zorvane::lang::Value;
using zorvane::utils::motion::Easing;

namespace {

constexpr int FLASH_TINT = 0xF5DD9B;

// Does nothing when either the digit or the filter is missing, so callers can pass both unchecked.
void filterDigit(const menu::ActorRef& digit, const zorvane::behavior::Script::FilterRef& filter)
{
    if (digit && filter) digit->setFilter({filter->current()});
}

} // namespace

Design_166_166::Design_166_166(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const Value& engine)
    : MenuButton(placeholder, actor, engine)
{
    nameTouchModel(*this, "ButtonName", "_ButtonName");
    const char* names[][2] = {{"NumberLeft", "_NumberLeft"},       {"NumberRight", "_NumberRight"},
                              {"NewButton", "_NewButton"},         {"ControlButton", "_ControlButton"},
                              {"Purchased", "_Purchased"},         {"CoinBoxName", "_CoinBoxName"},
                              {"Hover Animation", "_HoverAnimation"}, {"XofCover", "_XofCover"},
                              {"YofCoverInCenter", "_YofCoverInCenter"}, {"InTransition", "_InTransition"},
                              {"CoinTotal", "_CoinTotal"}};
    for (const auto& n : names) nameMap[n[0]] = n[1];
}

// The name is compared as text: "3" gives "CoinBoxUnlocked03", while "03", "7" or an empty name
// give null. The result points to a string literal, so callers may keep it.
const char* Design_166_166::purchaseFlag(const std::string& name)
{
    static constexpr const char* FLAGS[] = {"CoinBoxUnlocked01", "CoinBoxUnlocked02", "CoinBoxUnlocked03",
                                            "CoinBoxUnlocked04", "CoinBoxUnlocked05", "CoinBoxUnlocked06"};
    for (int i = 0; i < 6; ++i) {
        if (name == std::to_string(i + 1)) return FLAGS[i];
    }
    return nullptr;
}

std::optional<std::pair<std::string, std::string>> Design_166_166::priceDigits(double price)
{
    // The range test is written as a negation so that NaN, which fails both comparisons, is turned
    // away too. The floor test rejects fractions such as 4.5.
    if (!(price >= 0 && price <= 99) || price != std::floor(price)) return std::nullopt;
    const int whole = static_cast<int>(price);
    // A price of 7 gives "0" and "7", and 42 gives "4" and "2".
    return std::pair{std::to_string(whole / 10), std::to_string(whole % 10)};
}

// Requires a live actor, as self() is used unchecked. The result is null when the digit could not
// be created, and an empty animation name leaves the digit in its creation look.
menu::ActorRef Design_166_166::makeDigit(double dx, const std::string& animation)
{
    auto a = self();
    menu::ActorRef digit = menu::createOnLayerOf(menu::DIGIT_TYPE, *a, a->getX() + dx, a->getY() + 24);
    if (!digit) return digit;
    digit->setZIndex(a->getZIndex() + 1);
    // The price shows with its box: a box the page hid before it started (world one's tutorial
    // hides it) would otherwise leave its digits floating over nothing.
    digit->alpha = a->alpha;
    if (!animation.empty()) digit->setAnimation(animation);
    zorvane::behavior::ScaleUtils::scale("size", 75, *digit);
    return digit;
}

void Design_166_166::init()
{
    auto a = self();
    if (!a) return;
    setUpRegistry();
    a->setAnimation(_NormalAnimation);
    bindRegistry();
    if (const char* flag = purchaseFlag(_CoinBoxName); flag && menu::gameFlag(flag)) {
        _Purchased = true;
        if (_NewButton) {
            // The tile copies the box's centre, so this has to happen before the box is moved to
            // -100, -100.
            _NewButton->setXCenter(a->getXCenter());
            _NewButton->setYCenter(a->getYCenter());
        }
        a->setX(-100);
        a->setY(-100);
    }
    // Tests the field and not the flag, so a box marked as bought before init gets no bubble or
    // digits either.
    if (!_Purchased) {
        createBubble(menu::BUBBLE_TYPE, 22);
        placeBubbleLater(200, 22);
        const auto digits = priceDigits(_CoinTotal);
        if (!digits) zorvane::lang::trace("Coin box " + buttonName + ": a price of " + Value(_CoinTotal).toString() + " cannot be shown or paid");
        // Without a valid price the digit actors are still created, but with no animation chosen
        // for them.
        _NumberLeft = makeDigit(6, digits ? digits->first : "");
        _NumberRight = makeDigit(23, digits ? digits->second : "");
    }
    registerListeners();
}

void Design_166_166::update()
{
    // Both edges are ignored once the box is bought.
    if (!_Purchased) MenuButton::update();
}

void Design_166_166::onPress()
{
    auto a = self();
    _customEvent_FrameScaling();
    menu::playEffectIfOn(553);
    a->setAnimation(_PressedAnimation);
    if (_NumberLeft) _NumberLeft->alpha = 0;
    if (_NumberRight) _NumberRight->alpha = 0;
    menu::selectionHaptic();
    const double coins = menu::number(getValueForScene(menu::SCENE_BEHAVIOR, "_NumberOfCoins"));
    // An exact amount is enough: 15 coins buy a box priced at 15. If the count is NaN the
    // comparison is false and nothing is bought.
    if (_CoinTotal <= coins) buy();
    menu::pressPulse(a);
    if (_PressAnimation) menu::bubbleFlash(_PressAnimation, "In", a);
}

void Design_166_166::buy()
{
    const char* flag = purchaseFlag(_CoinBoxName);
    // A box that could not record its purchase, or whose price cannot be paid, would take the
    // coins and come back for sale on the next visit.
    if (!flag || !priceDigits(_CoinTotal)) {
        zorvane::lang::trace("Coin box " + buttonName + " refused: name \"" + _CoinBoxName + "\", price " +
                             Value(_CoinTotal).toString());
        return;
    }
    // Set before the coins are charged, so that update ignores further touches and the price is
    // taken only once.
    _Purchased = true;
    const double spent = menu::number(getGameAttribute("SpentCoins"));
    // A total that is not a number counts as 0. With 30 already spent and a price of 15, the new
    // total is 45.
    setGameAttribute("SpentCoins", Value((std::isnan(spent) ? 0 : spent) + _CoinTotal));
    // Sent after "SpentCoins" has changed, because the recount has to see the new total.
    sayToScene(menu::SCENE_BEHAVIOR, "_customEvent_NewCountEvent");
    menu::playEffectIfOn(556);
    // Has to be set before saveGame, since init relies on this flag to recognise the box as bought
    // on a later visit.
    setGameAttribute(flag, Value(true));
    saveGame(menu::SAVE_NAME);
    if (_NumberRight) _NumberRight->setXY(-100, -100);
    if (_NumberLeft) _NumberLeft->setXY(-100, -100);
    std::weak_ptr<Design_166_166> me = std::static_pointer_cast<Design_166_166>(shared_from_this());
    menu::after(300, actor.lock(), [me] {
        if (auto box = me.lock()) box->moveAway();
    });
}

// Puts the replacement tile where the box stands, inactive and with its "Empty" animation, and
// wakes it a second later. The box is moved away last because the tile takes its position from it.
void Design_166_166::moveAway()
{
    auto a = self();
    if (!a) return;
    if (_NewButton) {
        _NewButton->setValue("SceneSwitchBehavior", "_Active", Value(false));
        _NewButton->setAnimation("Empty");
        _NewButton->setXCenter(a->getXCenter());
        _NewButton->setYCenter(a->getYCenter());
        std::weak_ptr<zorvane::models::Actor> tile = _NewButton;
        // The task is bound to the box's actor, which is only moved off screen and not removed.
        // The sound plays even if the tile has gone by then.
        menu::after(1000, a, [tile] {
            if (auto t = tile.lock()) t->shout("_customEvent_ActivateEvent", {});
            menu::playEffectIfOn(550);
        });
    }
    a->setXY(-100, -100);
}

void Design_166_166::onRelease()
{
    auto a = self();
    if (_PressAnimation) _PressAnimation->setAnimation("Out");
    menu::playEffectIfOn(554);
    menu::playEffectIfOn(555);
    menu::selectionHaptic();
    a->setAnimation(_NormalAnimation);
    const menu::ActorRef digits[] = {_NumberLeft, _NumberRight};
    for (const auto& d : digits) {
        // Brings the digits back from the zero alpha that onPress gave them.
        if (d) d->fadeTo(1, 0.1, Easing::linear);
    }
    for (const auto& d : digits) filterDigit(d, createNegativeFilter());
    for (const auto& d : digits) filterDigit(d, createTintFilter(FLASH_TINT, 0.8));
    std::weak_ptr<Design_166_166> me = std::static_pointer_cast<Design_166_166>(shared_from_this());
    menu::after(300, a, [me] {
        auto box = me.lock();
        auto b = box ? box->self() : nullptr;
        // If the box has been pressed again within the 300 ms it shows another animation, and the
        // filters stay on. The release of that later press books its own clearing.
        if (!b || b->getAnimation() != box->_NormalAnimation) return;
        if (box->_NumberLeft) box->_NumberLeft->clearFilters();
        if (box->_NumberRight) box->_NumberRight->clearFilters();
    });
    menu::pressPulse(a);
}

void Design_166_166::_customEvent_FrameScaling() { framePulse(2); }

// Swaps the box for its tile at once, without charging coins, setting the saved flag or sending
// the tile its activation message. _Purchased is set even when there is no actor.
void Design_166_166::_customEvent_SetToUnlocked()
{
    auto a = self();
    _Purchased = true;
    if (!a) return;
    if (_NewButton) {
        _NewButton->setXCenter(a->getXCenter());
        _NewButton->setYCenter(a->getYCenter());
    }
    a->setXY(-100, -100);
}

void Design_166_166::registerClass()
{
    using T = Design_166_166;
    auto builder = actorClass<T>("Design_166_166");
    registerTouchModel(builder, "_ButtonName");
    builder ZV_FIELD(T, _NumberLeft) ZV_FIELD(T, _NumberRight) ZV_FIELD(T, _NewButton) ZV_FIELD(T, _ControlButton)
        ZV_FIELD(T, _Purchased) ZV_FIELD(T, _CoinBoxName) ZV_FIELD(T, _HoverAnimation) ZV_FIELD(T, _XofCover)
            ZV_FIELD(T, _YofCoverInCenter) ZV_FIELD(T, _InTransition) ZV_FIELD(T, _CoinTotal)
                ZV_METHOD(T, _customEvent_FrameScaling) ZV_METHOD(T, _customEvent_SetToUnlocked);
    finishClass(builder);
}

} // namespace scripts
