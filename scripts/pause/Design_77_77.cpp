/*
 * Turns a tap on a pause menu button into resuming, restarting or leaving the level. The press
 * flips `_NormalAnimation` and the release reads it: "Out" ends there, "In" goes on to the action
 * chosen by the actor's type. Restart and Exit share `leaveLevel`, which starts the cover, warns
 * the pause buttons and hands a timer the task that changes the scene. `_Pausebutton`, found at
 * the start, is asked whether the pause screen is already closing.
 */
#include "scripts/pause/Design_77_77.h"

#include "scripts/GameIds.h"
#include "scripts/level/LevelSupport.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/utils/motion/Easing.h"

namespace scripts {

using zorvane::behavior::Script;
using zorvane::lang::Value;
using zorvane::utils::motion::Easing;

namespace {

constexpr double FADE_SECONDS = 0.01; // each way, black
constexpr double COVER_ABOVE = 160;   // pixels between the cover's foot and the view's top at the start

// The attributes are reset before the reload is requested, so the scripts of the reloaded scene
// start from the cleared values.
void restartLevel()
{
    Script::setGameAttribute("CheckpointActive", Value(false));
    Script::setGameAttribute("CurrentSpeedStage", Value(0));
    Script::setGameAttribute("CoinsCollected", Value(0));
    Script::reloadCurrentScene(Script::createFadeOut(FADE_SECONDS, 0), Script::createFadeIn(FADE_SECONDS, 0));
}

void exitLevel()
{
    menu::switchToScene(menu::levelSelectPageOrTitle("Exit button"), "the level-select page", FADE_SECONDS);
}

} // namespace

Design_77_77::Design_77_77(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const Value& engine)
    : MenuButton(placeholder, actor, engine)
{
    nameTouchModel(*this, "ButtonName", "_ButtonName", "frame");
    nameMap["ControlButton"] = "_ControlButton";
    nameMap["Hover Animation"] = "_HoverAnimation";
    nameMap["Pausebutton"] = "_Pausebutton";
    nameMap["Cover"] = "_Cover";
    nameMap["XofCover"] = "_XofCover";
    nameMap["YofCoverInCenter"] = "_YofCoverInCenter";
}

void Design_77_77::init()
{
    if (!self()) return;
    startTemplate(_NormalAnimation);
    _Pausebutton = menu::lastLiveActorOfType(PAUSE_BUTTON_TYPE);
    // Each opening of the pause screen in a run without a checkpoint starts the speed stage over.
    if (!menu::gameFlag("CheckpointActive")) setGameAttribute("CurrentSpeedStage", Value(0));
    registerListeners();
}

void Design_77_77::_customEvent_FrameScaling()
{
    if (behaviorEnabled()) framePulse(1, level::LEVEL_BEHAVIOR);
}

void Design_77_77::onPress()
{
    auto a = self();
    _customEvent_FrameScaling();
    menu::selectionHaptic();
    if (menu::effectsOn()) pressClick();
    // From "Out", the first press gives "In" and its release acts; a second press gives "Out"
    // again, and that release only changes the look, pulses and clicks.
    _NormalAnimation = _NormalAnimation == "Out" ? "In" : "Out";
    a->setAnimation(_PressedAnimation);
    menu::pressPulse(a);
}

bool Design_77_77::pauseScreenClosing() const
{
    // With no pause button found at the start, this answers false, so the release keeps its haptic
    // and click.
    return _Pausebutton && _Pausebutton->getValue("PauseButtonBehavior", "_IsUnpausing").asBool();
}

void Design_77_77::onRelease()
{
    auto a = self();
    a->setAnimation(_NormalAnimation);
    menu::pressPulse(a);
    if (!pauseScreenClosing()) menu::selectionHaptic();
    if (menu::effectsOn() && !pauseScreenClosing()) releaseClick(false);
    // The new look and the feedback come before this test, so they happen on a release that does
    // nothing else too.
    if (_NormalAnimation == "Out") return;
    switch (level::typeOf(a)) {
    case RESUME_TYPE:
        for (const auto& pause : menu::liveActorsOfType(PAUSE_BUTTON_TYPE))
            pause->say("PauseButtonBehavior", "_customEvent_UnPausing", {});
        break;
    case RESTART_TYPE: leaveLevel(&restartLevel); break;
    case EXIT_TYPE: leaveLevel(&exitLevel); break;
    default: break;
    }
}

void Design_77_77::leaveLevel(void (*task)())
{
    _customEvent_CoverSlide();
    // Only a scrolling level is asked for its floating pause button. The fade lasts 0.5 s, as long
    // as the wait before the task below.
    if (getValueForScene(level::LEVEL_BEHAVIOR, "_ScrollingLevel").asBool()) {
        if (auto floating = menu::actorOf(getValueForScene(level::LEVEL_BEHAVIOR, "_PauseButtonFloating")))
            floating->fadeTo(0, 0.5, Easing::linear);
    }
    if (menu::effectsOn()) stopSoundOnChannel(PAUSE_LOOP_CHANNEL);
    // The task is bound to this button: the pause screen must not close and recycle it first.
    for (const auto& pause : menu::liveActorsOfType(PAUSE_BUTTON_TYPE))
        pause->say("PauseButtonBehavior", "_customEvent_LevelLeaving", {});
    // The wait leaves the cover time to come down before the scene changes; shortening it would
    // cut into the slide.
    menu::after(500, actor.lock(), task);
}

void Design_77_77::_customEvent_CoverSlide()
{
    if (!behaviorEnabled()) return;
    // Played before the cover is looked up, so a level without a cover still gives the sound, and
    // its restart or exit still goes ahead.
    menu::playEffectIfOn(536);
    _Cover = menu::lastLiveActorOfType(menu::COVER_TYPE);
    if (!_Cover) {
        zorvane::lang::trace("Cover slide skipped: the level has no cover");
        return;
    }
    _Cover->moveToTop();
    // The start height follows the camera. With the view's top at 1000 and a height of 320, it is
    // 1000 - 320 - 160 = 520, so a cover as tall as the view ends at 840, 160 pixels above it.
    menu::slideCover(_Cover, getScreenY() - getScreenHeight() - COVER_ABOVE, _XofCover, _YofCoverInCenter);
}

void Design_77_77::registerClass()
{
    using T = Design_77_77;
    auto builder = actorClass<T>("Design_77_77");
    registerTouchModel(builder, "_ButtonName", "_frame");
    builder ZV_FIELD(T, _ControlButton) ZV_FIELD(T, _HoverAnimation) ZV_FIELD(T, _Pausebutton) ZV_FIELD(T, _Cover)
        ZV_FIELD(T, _XofCover) ZV_FIELD(T, _YofCoverInCenter) ZV_METHOD(T, _customEvent_CoverSlide)
            ZV_METHOD(T, _customEvent_FrameScaling);
    finishClass(builder);
}

} // namespace scripts
