/*
 * Drives a tile that switches scenes and can be shut by a saved flag. init() settles `_Open`
 * first, and that choice decides between popping in and showing "Empty", and through updateGate()
 * whether the tile is active. The actor's type number picks the other variations: whether a bubble
 * is made and from which side the cover comes. onPress() starts the switch once, guarded by
 * `_InTransition`, while its feedback runs on every press.
 */
#include "scripts/frontend/Design_60_60.h"

#include "zorvane/behavior/Script.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/actor/ActorType.h"
#include "zorvane/utils/motion/Easing.h"

#include <algorithm>
#include <iterator>

namespace scripts {

using zorvane::lang::Value;
using zorvane::utils::motion::Easing;

namespace {

// This type also appears in the list below, so such a tile gets a bubble as well as the cover from
// below.
constexpr int SLIDE_FROM_BELOW_TYPE = 69;
constexpr int BUBBLED_TYPES[] = {69, 67, 155};

} // namespace

Design_60_60::Design_60_60(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const Value& engine)
    : MenuButton(placeholder, actor, engine)
{
    nameTouchModel(*this);
    nameMap["Actor"] = "actor";
    nameMap["Completed?"] = "_Completed";
    nameMap["SceneToSwitchTo"] = "_SceneToSwitchTo";
    nameMap["XofCover"] = "_XofCover";
    nameMap["YofCoverInCenter"] = "_YofCoverInCenter";
    nameMap["InTransition"] = "_InTransition";
    nameMap["Active"] = "_Active";
    nameMap["Open"] = "_Open";
    nameMap["DownButtonName"] = "_DownButtonName";
}

// Needs an exact match: "3" gives "ArrowButtonOpen03", while "03" gives null. init() treats null
// as having no lock, so a tile with an unlisted name keeps the `_Open` it came with.
const char* Design_60_60::lockFlag(const std::string& name)
{
    static constexpr const char* FLAGS[][2] = {
        {"1", "ArrowButtonOpen01"},         {"2", "ArrowButtonOpen02"},         {"3", "ArrowButtonOpen03"},
        {"4", "ArrowButtonOpen04"},         {"StarButton_01", "StarButtonOpen01"}, {"StarButton_02", "StarButtonOpen02"},
    };
    for (const auto& f : FLAGS) {
        if (name == f[0]) return f[1];
    }
    return nullptr;
}

int32_t Design_60_60::tileType() const
{
    auto a = self();
    // The fallback -1 equals none of the type numbers used here, so a tile without an actor or
    // type gets no bubble and no cover from below.
    return a && a->getType() ? a->getType()->ID : -1;
}

void Design_60_60::init()
{
    auto a = self();
    if (!a) return;
    setUpRegistry();
    // This can only shut a tile, not open one: a set flag leaves `_Open` as it was.
    if (const char* flag = lockFlag(_DownButtonName); flag && !menu::gameFlag(flag)) _Open = false;
    if (_Open) {
        popIn("In", [](const MenuButton& b) { return b._NormalAnimation; });
    } else {
        a->setAnimation("Empty");
    }
    bindRegistry();
    const int32_t type = tileType();
    if (std::find(std::begin(BUBBLED_TYPES), std::end(BUBBLED_TYPES), type) != std::end(BUBBLED_TYPES)) {
        createBubble(menu::BUBBLE_TYPE, 26);
        placeBubbleLater(200, 26);
    }
    registerListeners();
}

void Design_60_60::onPress()
{
    auto a = self();
    if (!isTransitioning() && !_InTransition) {
        _InTransition = true;
        menu::fadeOutMenuChannels(a);
        _customEvent_CoverTransition();
        // Held weakly so that the timer does not keep the tile alive. If the tile is gone after
        // 500 ms, no switch takes place.
        std::weak_ptr<Design_60_60> me = std::static_pointer_cast<Design_60_60>(shared_from_this());
        menu::after(500, a, [me] {
            if (auto tile = me.lock()) menu::switchToScene(menu::sceneIdOf(tile->_SceneToSwitchTo), "the tile's SceneToSwitchTo");
        });
    }
    _customEvent_FrameScaling();
    if (menu::effectsOn()) pressClick();
    menu::selectionHaptic();
    a->setAnimation(_PressedAnimation);
    menu::pressPulse(a);
    // The bubble stays on the "In" side while the tile is held; onRelease() sends it "Out".
    if (_PressAnimation) menu::bubbleFlash(_PressAnimation, "In", a);
}

void Design_60_60::onRelease()
{
    auto a = self();
    if (menu::effectsOn()) releaseClick(false);
    if (_PressAnimation) _PressAnimation->setAnimation("Out");
    menu::selectionHaptic();
    a->setAnimation(_NormalAnimation);
    menu::pressPulse(a);
}

void Design_60_60::_customEvent_CoverTransition()
{
    const bool fromBelow = tileType() == SLIDE_FROM_BELOW_TYPE;
    // slideCoverIn() has to stay the first operand: with `fromBelow` in front, the short circuit
    // would skip the slide for the other tile types. The flag tells the next page to move its
    // cover on upward, so it is set just for the slide from below.
    if (menu::slideCoverIn(fromBelow, _XofCover, _YofCoverInCenter) && fromBelow) {
        setGameAttribute("Cover_SlideFromBottom", Value(true));
    }
}

void Design_60_60::_customEvent_FrameScaling() { framePulse(2); }

void Design_60_60::_customEvent_ActivateEvent()
{
    // Set even on a shut tile, but updateGate() also asks for `_Open`, so a locked tile stays
    // inactive and returns below without showing anything.
    _Active = true;
    auto a = self();
    if (!_Open || !a) return;
    a->setAnimation(_NormalAnimation);
    menu::pressPulse(a);
    if (_PressAnimation) {
        // The bubble is raised and placed on the tile before it flashes, so that the flash appears
        // at the tile's present position.
        _PressAnimation->moveToTop();
        menu::placeBubble(_PressAnimation, *a, 26);
        menu::bubbleFlash(_PressAnimation, "Out", a);
    }
    _customEvent_FrameScaling();
}

void Design_60_60::registerClass()
{
    using T = Design_60_60;
    auto builder = actorClass<T>("Design_60_60");
    registerTouchModel(builder);
    builder ZV_FIELD(T, _Completed) ZV_FIELD(T, _SceneToSwitchTo) ZV_FIELD(T, _XofCover) ZV_FIELD(T, _YofCoverInCenter)
        ZV_FIELD(T, _InTransition) ZV_FIELD(T, _Active) ZV_FIELD(T, _Open) ZV_FIELD(T, _DownButtonName)
            ZV_METHOD(T, _customEvent_ActivateEvent) ZV_METHOD(T, _customEvent_CoverTransition)
                ZV_METHOD(T, _customEvent_FrameScaling);
    finishClass(builder);
}

} // namespace scripts
