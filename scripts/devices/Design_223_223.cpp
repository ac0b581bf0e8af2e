/*
 * Catches, holds and frees the hero through the press and release hooks of the hole base class. A
 * press decides the outcome by setting _NormalAnimation, which the following release both shows
 * and reads back as state. _PlayerInsideHole links the two: while it is set, each step puts the
 * hero back on the hole, and a release that finds it set together with "Empty" lets him go.
 */
#include "scripts/devices/Design_223_223.h"

#include "scripts/GameIds.h"
#include "scripts/level/LevelSupport.h"
#include "zorvane/behavior/Script.h"

namespace scripts {

using zorvane::lang::Value;

namespace {

constexpr int RELEASE_CLICK = 533;
constexpr int EMPTY_CLICK = 587;

} // namespace

Design_223_223::Design_223_223(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const Value& engine)
    : HeroHole(placeholder, actor, engine)
{
    nameMap["Hover Animation"] = "_HoverAnimation";
    nameMap["BigPushRegion"] = "_BigPushRegion";
    _TouchBuffer = 15;
}

void Design_223_223::init()
{
    auto a = self();
    if (!a) return;
    startHole(margin());
    registerListeners();
    addListener(a->whenKilled, zorvane::lang::getMember(shared_from_this(), "_event_Killed"));
}

void Design_223_223::update()
{
    auto a = self();
    if (!a) return;
    followRegion(margin());
    if (_PlayerInsideHole) placeHeroOn(*a);
    HeroHole::update();
}

void Design_223_223::onPress()
{
    auto a = self();
    _customEvent_FrameScaling();
    if (_NormalAnimation == "In") {
        _NormalAnimation = "Empty";
        _PressedAnimation = "In_Pressed";
        // Stays true although the hole already counts as "Empty": that pair tells onRelease to let
        // him out, and update keeps holding him until then.
        _PlayerInsideHole = true;
        menu::selectionHaptic();
        menu::playEffectIfOn(PRESS_CLICK_SOUND);
    } else if (heroInRegion() && heroReady()) {
        _Player->say(level::PLAYER_BEHAVIOR, "_customEvent_PushHoleEvent", {});
        _PlayerInsideHole = true;
        placeHeroOn(*a);
        level::impactHaptic(0);
        menu::playEffectIfOn(PRESS_CLICK_SOUND);
        _NormalAnimation = "In";
        _PressedAnimation = "In_Pressed";
    } else {
        _NormalAnimation = "Empty";
        _PressedAnimation = "Empty_Pressed";
        menu::selectionHaptic();
        menu::playEffectIfOn(EMPTY_CLICK);
    }
    a->setAnimation(_PressedAnimation);
    facingPulse();
}

void Design_223_223::onRelease()
{
    auto a = self();
    a->setAnimation(_NormalAnimation);
    // After a press that caught no one the flag is false and the release ends here. After a catch
    // _NormalAnimation is "In", so the test further down ends it and he stays held.
    if (!_PlayerInsideHole) return;
    menu::playEffectIfOn(RELEASE_CLICK);
    menu::selectionHaptic();
    if (_NormalAnimation != "Empty") return;
    // Let out: told while he is still held here, so he comes out where he went in.
    if (level::live(_Player)) _Player->say(level::PLAYER_BEHAVIOR, "_customEvent_PushHoleEvent", {});
    placeHeroOn(*a);
    _PlayerInsideHole = false;
    facingPulse();
}

void Design_223_223::_event_Killed()
{
    // Nothing else would ever let him out: he would stay hidden and still for good.
    if (!_PlayerInsideHole) return;
    _PlayerInsideHole = false;
    // The same event is sent to put him in and to let him out, so without the _InPushHole test a
    // hero already out could be taken in again.
    if (level::live(_Player) && _Player->getValue(level::PLAYER_BEHAVIOR, "_InPushHole").asBool())
        _Player->say(level::PLAYER_BEHAVIOR, "_customEvent_PushHoleEvent", {});
}

void Design_223_223::registerClass()
{
    using T = Design_223_223;
    auto builder = actorClass<T>("Design_223_223");
    registerHeroHole(builder, "_ButtonName", "_frame");
    builder ZV_FIELD(T, _HoverAnimation) ZV_FIELD(T, _BigPushRegion) ZV_METHOD(T, _event_Killed);
    finishClass(builder);
}

} // namespace scripts
