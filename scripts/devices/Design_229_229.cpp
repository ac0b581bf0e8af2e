/*
 * Carries the hero from one pad to its partner in timed steps, each scheduled by the one before:
 * depart hides him, glide moves him from 150 ms, handOver passes him on at 550 ms, and the
 * partner's arrival event lets him out at 1150 ms. The holding field records which pad answers for
 * him and passes from the departing pad to the arriving one. _Teleporting bars a pad from starting
 * another trip meanwhile. A lost partner or a dying pad cuts the trip short through letOut.
 */
#include "scripts/devices/Design_229_229.h"

#include "scripts/level/LevelSupport.h"
#include "zorvane/behavior/BehaviorManager.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/utils/motion/Easing.h"

namespace scripts {

using zorvane::lang::Value;
using zorvane::utils::motion::Easing;

namespace {

constexpr const char* TELEPORT_BEHAVIOR = "TeleportBehavior";
constexpr double REGION_MARGIN = 4;
constexpr int PLAIN_CLICK = 587;
constexpr int DEPART_SOUND = 588;
constexpr int ARRIVE_SOUND = 550;

} // namespace

Design_229_229::Design_229_229(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const Value& engine)
    : HeroHole(placeholder, actor, engine)
{
    nameMap["ControlButton"] = "_ControlButton";
    nameMap["OtherTeleport"] = "_OtherTeleport";
    nameMap["Teleporting"] = "_Teleporting";
    _TouchBuffer = 10;
    _OnScreen = false;
}

std::weak_ptr<Design_229_229> Design_229_229::weakSelf()
{
    return std::static_pointer_cast<Design_229_229>(shared_from_this());
}

void Design_229_229::init()
{
    auto a = self();
    if (!a) return;
    startHole(REGION_MARGIN);
    registerListeners();
    addListener(a->whenKilled, zorvane::lang::getMember(shared_from_this(), "_event_Killed"));
}

void Design_229_229::update()
{
    followRegion(REGION_MARGIN);
    HeroHole::update();
}

menu::ActorRef Design_229_229::partner() const
{
    auto other = _OtherTeleport.lock();
    // A dead actor, the pad itself or an actor without the teleport behaviour counts as no
    // partner, so onPress falls back to a plain click before any trip state changes.
    if (!level::live(other) || other == self() || !other->behaviors || !other->behaviors->hasBehavior(TELEPORT_BEHAVIOR)) return nullptr;
    return other;
}

void Design_229_229::onPress()
{
    auto a = self();
    _customEvent_FrameScaling();
    auto to = partner();
    if (to && heroInRegion() && heroReady() && !_Teleporting) {
        depart(to);
    } else {
        menu::playEffectIfOn(PLAIN_CLICK);
        menu::selectionHaptic();
        a->setAnimation(_PressedAnimation);
    }
    facingPulse();
}

void Design_229_229::onRelease()
{
    self()->setAnimation(_NormalAnimation);
    menu::selectionHaptic();
    facingPulse();
}

void Design_229_229::depart(const menu::ActorRef& to)
{
    auto a = self();
    menu::playEffectIfOn(DEPART_SOUND);
    level::impactHaptic(0);
    _Teleporting = true;
    holding = Holding::Departing;
    aborted = false;
    _Player->say(level::PLAYER_BEHAVIOR, "_customEvent_TeleportEvent", {});
    placeHeroOn(*a);
    a->setAnimation("In");
    std::weak_ptr<Design_229_229> weak = weakSelf();
    // By 600 ms the trip may have been aborted, at 150 or 550 ms, and the normal animation
    // restored. The aborted test keeps this step from blanking the pad after that.
    menu::after(600, a, [weak] {
        auto pad = weak.lock();
        auto p = pad ? pad->self() : nullptr;
        if (p && !pad->aborted) p->setAnimation("Empty");
    });
    std::weak_ptr<zorvane::models::Actor> weakTo = to;
    menu::after(150, a, [weak, weakTo] {
        if (auto pad = weak.lock()) pad->glide(weakTo);
    });
}

void Design_229_229::glide(const std::weak_ptr<zorvane::models::Actor>& weakTo)
{
    auto to = weakTo.lock();
    if (!level::live(to) || !level::live(_Player)) {
        abortDeparture();
        return;
    }
    // Half the hero's width is taken off to centre him on the partner: a pad centred at x 200 and
    // a hero 30 wide give a left edge of 185.
    _Player->moveTo(to->getXCenter() - 0.5 * _Player->getWidth(), to->getY() + 12, 0.4, Easing::quadInOut);
    to->setValue(TELEPORT_BEHAVIOR, "_Teleporting", Value(true));
    partnerBusied = true;
    std::weak_ptr<Design_229_229> weak = weakSelf();
    menu::after(400, actor.lock(), [weak, weakTo] {
        if (auto pad = weak.lock()) pad->handOver(weakTo);
    });
}

void Design_229_229::handOver(const std::weak_ptr<zorvane::models::Actor>& weakTo)
{
    auto to = weakTo.lock();
    _Teleporting = false;
    partnerBusied = false;
    if (!level::live(to)) {
        abortDeparture();
        return;
    }
    placeHeroOn(*to);
    // Given up before the partner is told, so from here the death of this pad no longer lets him
    // out; the partner's own holding covers him.
    holding = Holding::None;
    to->say(TELEPORT_BEHAVIOR, "_customEvent_TeleportArrival", {});
}

void Design_229_229::_customEvent_TeleportArrival()
{
    auto a = self();
    if (!behaviorEnabled() || !a) return;
    _Teleporting = true;
    face();
    a->setAnimation("Out");
    holding = Holding::Arriving;
    std::weak_ptr<Design_229_229> weak = weakSelf();
    menu::after(600, a, [weak] {
        auto pad = weak.lock();
        auto p = pad ? pad->self() : nullptr;
        if (!p) return;
        if (pad->_MovingTeleport) pad->placeHeroOn(*p);
        p->setAnimation(pad->_NormalAnimation);
        pad->letOut();
        menu::playEffectIfOn(ARRIVE_SOUND);
    });
    // Counted from the arrival, so the pad stays busy for 1200 ms after letting him out at 600 ms,
    // and a tap in that time cannot send him straight back.
    menu::after(1800, a, [weak] {
        if (auto pad = weak.lock()) pad->_Teleporting = false;
    });
}

void Design_229_229::letOut()
{
    holding = Holding::None;
    // The same event hid him in depart, so it is sent only while _InPushHole says he is held;
    // otherwise it could hide a hero who is already out.
    if (level::live(_Player) && _Player->getValue(level::PLAYER_BEHAVIOR, "_InPushHole").asBool())
        _Player->say(level::PLAYER_BEHAVIOR, "_customEvent_TeleportEvent", {});
}

void Design_229_229::abortDeparture()
{
    _Teleporting = false;
    aborted = true;
    if (auto a = self()) a->setAnimation(_NormalAnimation);
    letOut();
}

void Design_229_229::_event_Killed()
{
    // The tasks of a teleport are bound to the pad that runs them and end with it: the hero
    // it holds comes out where he is, and a partner it made busy is free again.
    if (holding == Holding::None) return;
    auto other = _OtherTeleport.lock();
    // Matters between 150 and 550 ms of a departure: the partner is marked busy but has not had
    // its arrival event, whose timer would clear the mark.
    if (partnerBusied && level::live(other)) other->setValue(TELEPORT_BEHAVIOR, "_Teleporting", Value(false));
    letOut();
}

void Design_229_229::registerClass()
{
    using T = Design_229_229;
    auto builder = actorClass<T>("Design_229_229");
    registerHeroHole(builder, "_ButtonName", "_frame");
    builder ZV_FIELD(T, _ControlButton)
        .template property<menu::ActorRef>(
            "_OtherTeleport", [](T& t) { return t._OtherTeleport.lock(); }, [](T& t, menu::ActorRef a) { t._OtherTeleport = a; })
            ZV_FIELD(T, _Teleporting)
        ZV_METHOD(T, _customEvent_TeleportArrival) ZV_METHOD(T, _event_Killed);
    finishClass(builder);
}

} // namespace scripts
