/*
 * Drives a box that gives up a single coin on its first press. init settles whether the box is
 * open, and updateGate holds only while it is both active and open. onPress calls releaseCoin
 * once, guarded by _Empty; this swaps the box's two looks and sends the coin upwards. _ycenter,
 * stored by init, is the fixed height from which both the start and the end of the coin's rise are
 * measured.
 */
#include "scripts/frontend/Design_181_181.h"

#include "zorvane/behavior/Script.h"
#include "zorvane/utils/motion/Easing.h"

namespace scripts {

using zorvane::lang::Value;
using zorvane::utils::motion::Easing;

Design_181_181::Design_181_181(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const Value& engine)
    : MenuButton(placeholder, actor, engine)
{
    nameTouchModel(*this, "ButtonName", "_ButtonName");
    const char* names[][2] = {{"Empty", "_Empty"},
                              {"ControlButton", "_ControlButton"},
                              {"CoinToPush", "_CoinToPush"},
                              {"y-center", "_ycenter"},
                              {"Hover Animation", "_HoverAnimation"},
                              {"Completed?", "_Completed"},
                              {"SceneToSwitchTo", "_SceneToSwitchTo"},
                              {"XofCover", "_XofCover"},
                              {"YofCoverInCenter", "_YofCoverInCenter"},
                              {"InTransition", "_InTransition"},
                              {"Active", "_Active"},
                              {"Open", "_Open"},
                              {"DownButtonName", "_DownButtonName"}};
    for (const auto& n : names) nameMap[n[0]] = n[1];
}

void Design_181_181::init()
{
    auto a = self();
    if (!a) return;
    setUpRegistry(false);
    // Only the names "1" and "2" have a lock flag; with another name, or none, _Open keeps the
    // value it was given. The flag can only shut a box: having it set does not open one whose
    // _Open is already false.
    const char* flag = _DownButtonName == "1" ? "ArrowButtonOpen01" : _DownButtonName == "2" ? "ArrowButtonOpen02" : nullptr;
    if (flag && !menu::gameFlag(flag)) _Open = false;
    if (_Open) {
        // The callback reads _NormalAnimation at the time it is run, so it sees a change that
        // releaseCoin has made in the meantime.
        popIn("In", [](const MenuButton& b) { return b._NormalAnimation; });
    } else {
        a->setAnimation("Empty");
    }
    bindRegistry();
    createBubble(menu::BUBBLE_TYPE, 26);
    placeBubbleLater(200, 26);
    _ycenter = a->getYCenter();
    registerListeners();
}

void Design_181_181::onPress()
{
    auto a = self();
    _customEvent_FrameScaling();
    menu::selectionHaptic();
    // Comes before releaseCoin, which changes _PressedAnimation. The first press therefore still
    // shows the full box being pushed, and "Pressed_Empty" appears from the second press on.
    a->setAnimation(_PressedAnimation);
    menu::playEffectIfOn(553);
    if (!_Empty) releaseCoin();
    menu::pressPulse(a);
    if (_PressAnimation) menu::bubbleFlash(_PressAnimation, "In", a);
}

// The box turns empty even when no coin actor is attached; in that case only the looks and the
// sound change.
void Design_181_181::releaseCoin()
{
    auto a = self();
    _Empty = true;
    _NormalAnimation = "Out_Empty";
    _PressedAnimation = "Pressed_Empty";
    if (_CoinToPush) {
        _CoinToPush->alpha = 0;
        // The coin's own behaviour is held back while the tweens below move it, and is started
        // again once the rise is over.
        _CoinToPush->setValue("CoinBehavior", "_Started", Value(false));
        _CoinToPush->setXCenter(a->getXCenter());
        _CoinToPush->setYCenter(_ycenter);
        _CoinToPush->moveToTop();
        _CoinToPush->fadeTo(1, 0.1, Easing::linear);
        _CoinToPush->moveBy(0, -35, 0.8, Easing::elasticOut);
    }
    menu::playEffectIfOn(552);
    std::weak_ptr<Design_181_181> me = std::static_pointer_cast<Design_181_181>(shared_from_this());
    // Runs 10 ms after the 0.8 s rise should have ended. The height is then set outright, so the
    // coin starts from an exact place: a box centre of 200 puts it at 165.
    menu::after(810, a, [me] {
        auto box = me.lock();
        if (!box || !box->_CoinToPush) return;
        box->_CoinToPush->setYCenter(box->_ycenter - 35);
        box->_CoinToPush->setValue("CoinBehavior", "_Started", Value(true));
    });
}

void Design_181_181::onRelease()
{
    auto a = self();
    if (_PressAnimation) _PressAnimation->setAnimation("Out");
    menu::selectionHaptic();
    menu::playEffectIfOn(554);
    // After the first press this is already "Out_Empty", because releaseCoin ran during the press.
    a->setAnimation(_NormalAnimation);
    menu::pressPulse(a);
}

void Design_181_181::_customEvent_FrameScaling() { framePulse(2, "LevelBehavior"); }

void Design_181_181::registerClass()
{
    using T = Design_181_181;
    auto builder = actorClass<T>("Design_181_181");
    registerTouchModel(builder, "_ButtonName");
    builder ZV_FIELD(T, _Empty) ZV_FIELD(T, _ControlButton) ZV_FIELD(T, _CoinToPush) ZV_FIELD(T, _ycenter)
        ZV_FIELD(T, _HoverAnimation) ZV_FIELD(T, _Completed) ZV_FIELD(T, _SceneToSwitchTo) ZV_FIELD(T, _XofCover)
            ZV_FIELD(T, _YofCoverInCenter) ZV_FIELD(T, _InTransition) ZV_FIELD(T, _Active) ZV_FIELD(T, _Open)
                ZV_FIELD(T, _DownButtonName) ZV_METHOD(T, _customEvent_FrameScaling);
    finishClass(builder);
}

} // namespace scripts
