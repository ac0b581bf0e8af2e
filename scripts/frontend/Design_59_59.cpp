/*
 * Runs a button that leaves the current scene in one of two ways, chosen by `_MainMenu`. A press
 * goes through leaveTitle() and a release through startLevel(). Both paths set `_InTransition` at
 * once, recolour the background, slide the cover in and queue a 500 ms callback that works out the
 * target scene when it fires. Nothing here sets the flag back to false, so one instance starts a
 * single switch. Sounds, pulses and animations still run on later taps, because they sit outside
 * that check.
 */
#include "scripts/frontend/Design_59_59.h"

#include "scripts/GameIds.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/actor/Group.h"
#include "zorvane/utils/motion/Easing.h"

namespace scripts {

using zorvane::lang::Value;

namespace {

constexpr int PLAY_BUBBLE_TYPE = 149;
constexpr int TITLE_OPAQUE_TYPE = 145;
constexpr int SWITCH_COLOUR = 0xE1B559;

// Compares the whole name, so the plain "In" this button uses for itself does not count, and
// neither does "Out_Open".
bool selectedLook(const std::string& animation) { return animation == "In_Open" || animation == "In_Completed"; }

} // namespace

Design_59_59::Design_59_59(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const Value& engine)
    : MenuButton(placeholder, actor, engine)
{
    nameTouchModel(*this);
    nameMap["Hover Animation"] = "_HoverAnimation";
    nameMap["Completed?"] = "_Completed";
    nameMap["Main Menu?"] = "_MainMenu";
    nameMap["XofCover"] = "_XofCover";
    nameMap["YofCoverInCenter"] = "_YofCoverInCenter";
    nameMap["InTransition"] = "_InTransition";
}

void Design_59_59::init()
{
    auto a = self();
    if (!a) return;
    setUpRegistry();
    a->setAnimation(_NormalAnimation);
    bindRegistry();
    createBubble(PLAY_BUBBLE_TYPE, 33);
    // The frame is optional: with no live one, `_frame` keeps its value and leaveTitle() skips the
    // colour change if that is null.
    if (auto frame = menu::lastLiveActorOfType(menu::FRAME_TYPE)) _frame = frame;
    registerListeners();
}

void Design_59_59::onPress()
{
    auto a = self();
    _customEvent_FrameScaling();
    if (menu::effectsOn()) pressClick();
    menu::selectionHaptic();
    a->setAnimation(_PressedAnimation);
    menu::pressPulse(a);
    // The second flag covers the 500 ms in which the switch is queued but switchToScene() has not
    // been called yet.
    if (_MainMenu && !isTransitioning() && !_InTransition) leaveTitle();
}

void Design_59_59::leaveTitle()
{
    auto a = self();
    menu::fadeOutMenuChannels(a);
    menu::playEffectIfOn(383);
    if (_frame) _frame->setAnimation("Yellow");
    setColorBackground(SWITCH_COLOUR);
    _InTransition = true;
    shoutToScene("_customEvent_PushInAllLetters");
    for (const menu::ActorRef& actor : menu::liveActorsOfType(TITLE_OPAQUE_TYPE)) actor->alpha = 1;
    _customEvent_CoverSlide();
    // Called from here because onRelease() leaves the bubble alone when `_MainMenu` is true.
    _customEvent_PressAnimation();
    // The page is read when the switch happens, not at the tap.
    menu::after(500, a, [] {
        const std::string page = getGameAttribute("CurrentLevelSelectScene").toString();
        menu::switchToScene(getIDForScene(Value(page)), "CurrentLevelSelectScene \"" + page + "\"");
    });
}

menu::ActorRef Design_59_59::selectedLevelButton()
{
    auto group = getActorGroup(LEVEL_BUTTON_GROUP);
    if (!group) return nullptr;
    for (std::size_t i = 0; i < group->list.size(); ++i) {
        menu::ActorRef button = group->list[i];
        if (!button || button->dead || button->recycled || !selectedLook(button->getAnimation())) continue;
        if (!selectedLook(button->getValue("LevelButtonBehavior", "_NormalAnimation").toString())) continue;
        return button;
    }
    return nullptr;
}

void Design_59_59::startLevel(const menu::ActorRef& button)
{
    auto a = self();
    menu::fadeOutMenuChannels(a);
    // One check covers both sounds: a boss stage plays 557 on top of 383, not in its place.
    if (menu::effectsOn()) {
        menu::playEffect(383);
        if (button->getValue("LevelButtonBehavior", "_BossStage").asBool()) menu::playEffect(557);
    }
    _InTransition = true;
    // Must be set before onRelease() goes on, since it then shows `_NormalAnimation` and hands it
    // to the bubble flash. Both therefore get "In" once a level has been chosen.
    _NormalAnimation = "In";
    _customEvent_CoverSlide();
    setColorBackground(SWITCH_COLOUR);
    // The button may be gone when the timer fires, so the callback holds it weakly and passes -1
    // as the scene in that case. Otherwise `_Level` is read at that moment, not at the release.
    std::weak_ptr<zorvane::models::Actor> weak = button;
    menu::after(500, a, [weak] {
        auto b = weak.lock();
        const int32_t scene = b ? menu::sceneIdOf(b->getValue("LevelButtonBehavior", "_Level")) : -1;
        menu::switchToScene(scene, "the selected level button's Level");
    });
}

void Design_59_59::onRelease()
{
    auto a = self();
    // With no selected level button this does nothing, and the release just gives its usual
    // feedback below.
    if (!isTransitioning() && !_InTransition) {
        if (menu::ActorRef button = selectedLevelButton()) startLevel(button);
    }
    menu::selectionHaptic();
    a->setAnimation(_NormalAnimation);
    menu::pressPulse(a);
    if (menu::effectsOn()) releaseClick(false);
    if (!_MainMenu) _customEvent_PressAnimation();
}

void Design_59_59::_customEvent_CoverSlide()
{
    // The flag outlives this scene: the next page's makeCover() reads it to move its cover on
    // upward, then clears it. It is set only when slideCoverIn() reports true.
    if (menu::slideCoverIn(true, _XofCover, _YofCoverInCenter)) setGameAttribute("Cover_SlideFromBottom", Value(true));
}

void Design_59_59::_customEvent_PressAnimation()
{
    auto a = self();
    if (_PressAnimation && a) menu::bubbleFlash(_PressAnimation, _NormalAnimation, a);
}

void Design_59_59::_customEvent_FrameScaling() { framePulse(2); }

void Design_59_59::registerClass()
{
    using T = Design_59_59;
    auto builder = actorClass<T>("Design_59_59");
    registerTouchModel(builder);
    builder ZV_FIELD(T, _HoverAnimation) ZV_FIELD(T, _Completed) ZV_FIELD(T, _MainMenu) ZV_FIELD(T, _XofCover)
        ZV_FIELD(T, _YofCoverInCenter) ZV_FIELD(T, _InTransition) ZV_METHOD(T, _customEvent_CoverSlide)
            ZV_METHOD(T, _customEvent_PressAnimation) ZV_METHOD(T, _customEvent_FrameScaling);
    finishClass(builder);
}

} // namespace scripts
