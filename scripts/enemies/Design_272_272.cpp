/*
 * Runs a flying enemy that is also a touch button. init() hangs an attack region under it and
 * wires the listeners; each update then steers the patrol and moves the region along, or holds the
 * x velocity at zero once the enemy is tapped or diving. A hero entering the region starts the
 * dive, a tap leads to a timed recycle, and a contact outside the players group to an immediate
 * one. _Active, _Falling and _Moving select between these paths, and they share dropRegion() as
 * cleanup.
 */
#include "scripts/enemies/Design_272_272.h"

#include "scripts/GameIds.h"
#include "scripts/enemies/EnemySupport.h"
#include "scripts/level/LevelSupport.h"
#include "zorvane/behavior/ScaleUtils.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/lang/Function.h"
#include "zorvane/models/actor/Collision.h"
#include "zorvane/utils/motion/Easing.h"

namespace scripts::enemies {

using zorvane::lang::Value;
using zorvane::models::Actor;
using zorvane::utils::motion::Easing;

namespace {

// The attack region, from the enemy's top-left corner, in pixels.
constexpr double REGION_DX = 30;
// With the offsets and sizes here, an enemy at (100, 50) has a region from x 130 to 184 and from y
// 126 to 266.
constexpr double REGION_DY = 76;
constexpr double DIVE_REGION_WIDTH = 54;
constexpr double REGION_HEIGHT = 140;
// As long as the dive's 0.3 s growth, so the return to normal size starts when that growth ends.
constexpr double DIVE_BACK_MS = 300;
// Matches the bubble's 0.5 s growth and fade; a shorter delay would cut them off.
constexpr double BUBBLE_MS = 500;
constexpr double TAPPED_MS = 510;

} // namespace

Design_272_272::Design_272_272(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const Value& engine)
    : MenuButton(placeholder, actor, engine)
{
    // Apart from "actor", the values are the names under which registerClass() registers the
    // fields, so renaming one means changing both places.
    auto& names = nameMap;
    names["Actor"] = "actor";
    names["Start"] = "_Start";
    names["End"] = "_End";
    names["Speed"] = "_Speed";
    names["Distance Left"] = "_DistanceLeft";
    names["Distance Right"] = "_DistanceRight";
    names["Initial Direction"] = "_InitialDirection";
    names["Moving"] = "_Moving";
    names["Button Name"] = "_ButtonName";
    names["ButtonNameX"] = "_ButtonNameX";
    names["ButtonNameY"] = "_ButtonNameY";
    names["Touching IDs"] = "_TouchingIDs";
    names["XtouchMap"] = "_XtouchMap";
    names["YtouchMap"] = "_YtouchMap";
    names["TouchBuffer"] = "_TouchBuffer";
    names["Frame"] = "_frame";
    names["FrameScaleWidth"] = "_FrameScaleWidth";
    names["FrameScaleHeight"] = "_FrameScaleHeight";
    names["On Self"] = "_OnSelf";
    names["Enable Multi-Touch"] = "_EnableMultiTouch";
    names["Was Touching"] = "_WasTouching";
    names["Allow Slide"] = "_AllowSlide";
    names["PressAnimation"] = "_PressAnimation";
    terrain::BurstAttributes::name(names);
    names["Active"] = "_Active";
    names["AttackRegion"] = "_AttackRegion";
    names["Falling"] = "_Falling";
    names["BossStage?"] = "_BossStage";
    names["RandomNumber"] = "_RandomNumber";
    _AllowSlide = true;
}

void Design_272_272::init()
{
    auto a = self();
    if (!a) return;
    a->makeAlwaysSimulate(true);
    setUpRegistry();
    bindRegistry();
    // Turn points are fixed from the starting place: x 400 with distances of 100 gives 300 and
    // 500. _InitialDirection has to set the patrol going, because outside boss mode fly() sets a
    // speed only beyond a turn point; with 0 the enemy hovers between them.
    if (_Moving) {
        _Start = a->getX() - _DistanceLeft;
        _End = a->getX() + _DistanceRight;
        a->setXVelocity(_InitialDirection * _Speed);
    }
    _AttackRegion = createBoxRegion(a->getX() + REGION_DX, a->getY() + REGION_DY, DIVE_REGION_WIDTH, REGION_HEIGHT);
    auto me = shared_from_this();
    registerListeners();
    if (_AttackRegion) addListener(_AttackRegion->whenActorEntered, zorvane::lang::getMember(me, "_event_ActorEntered"));
    addListener(a->whenCollided, zorvane::lang::getMember(me, "_event_SelfAny"));
    // However it goes (recycled off screen, by the hero, by the boss's end), the region goes
    // with it: a region left behind would make a dead enemy's dive listener outlive it.
    addListener(a->whenKilled, zorvane::lang::getMember(me, "_event_Killed"));
}

void Design_272_272::update()
{
    auto a = self();
    if (!a) return;
    // _Active goes false on a tap. Returning before step() also keeps the inherited button logic
    // from running on an enemy that is already popping.
    if (!_Active) {
        a->setXVelocity(0);
        return;
    }
    fly(*a);
    step();
}

void Design_272_272::fly(Actor& a)
{
    // A dive gets no sideways speed, so gravity alone moves it. The region is no longer placed
    // from here on, which is harmless because _Falling already refuses a second dive.
    if (!_Moving || _Falling) {
        a.setXVelocity(0);
        return;
    }
    const double x = a.getX();
    // Boss mode comes first, so the turn points are ignored and the sign of _Speed gives the
    // direction. On patrol with points 300 and 500, x 501 turns the enemy left, while x 500 leaves
    // its velocity as it is.
    if (_BossStage) a.setXVelocity(_Speed);
    else if (x > _End) a.setXVelocity(-_Speed);
    else if (x < _Start) a.setXVelocity(_Speed);
    placeRegion(a);
}

void Design_272_272::placeRegion(const Actor& a)
{
    if (_AttackRegion) _AttackRegion->setLocation(a.getX() + REGION_DX, a.getY() + REGION_DY);
}

void Design_272_272::onPress()
{
    auto a = self();
    // Cleared first: this closes touchGate(), stops the steering in update() and bars a dive
    // during the 510 ms the enemy still exists.
    _Active = false;
    a->setAnimation("Pressed");
    // A dive switches gravity on, so an enemy tapped in mid-dive would keep falling without this.
    a->setIgnoreGravity(true);
    a->setXVelocity(0);
    a->setYVelocity(0);
    randomPop(_RandomNumber);
    level::impactHaptic(1);
    _customEvent_FrameScaling();
    _customEvent_PushedInAnimation();
    _customEvent_FragmentEvent();
    startShakingScreen(0.01, 0.1);
    a->growTo(1.2, 1.2, 0.3, Easing::elasticOut);
    a->fadeTo(0, 0.3, Easing::linear);
    // The wait outlasts the 0.3 s pop and fade. The region stays until then, but its listener
    // ignores entries while _Active is false.
    laterOn(*this, TAPPED_MS, [](Design_272_272& me, Actor& enemy) {
        me.dropRegion();
        recycleActor(enemy.self());
    });
}

void Design_272_272::_customEvent_FrameScaling() { framePulse(1, level::LEVEL_BEHAVIOR); }

void Design_272_272::_customEvent_PushedInAnimation()
{
    auto a = self();
    if (!a) return;
    _PressAnimation = menu::createOnLayerOf(menu::BUBBLE_TYPE, *a, a->getX(), a->getY());
    auto bubble = _PressAnimation;
    if (!bubble) return;
    // The bubble is created at the enemy's corner and then centred on it, so the two need not be
    // the same size.
    bubble->setXCenter(a->getXCenter());
    bubble->setYCenter(a->getYCenter());
    bubble->setAnimation("In");
    zorvane::behavior::ScaleUtils::scale("size", 90, *bubble);
    bubble->alpha = 0.5;
    bubble->growTo(1.7, 1.7, 0.5, Easing::quadOut);
    bubble->fadeTo(0, 0.5, Easing::linear);
    // Bound to the bubble, not to the enemy: an enemy that breaks on a wall within the half
    // second would otherwise leave its bubble in the scene for good.
    std::weak_ptr<Actor> weak = bubble;
    menu::after(BUBBLE_MS, bubble, [weak] {
        if (auto b = weak.lock()) recycleActor(b);
    });
}

// Shared by the tap and the breaking contact, so both give the same fragments.
void Design_272_272::_customEvent_FragmentEvent()
{
    if (auto a = self()) terrain::standardBurst(*a, ENEMY_FRAGMENT_TYPE, speeds());
}

void Design_272_272::_event_ActorEntered(const Value& entered)
{
    auto a = self();
    auto other = entered.as<Actor>();
    // A tapped enemy hangs frozen until it goes: it does not dive.
    if (!a || !other || !behaviorEnabled() || _Falling || !_Active) return;
    // Only a fully opaque hero triggers the dive: an alpha of 0.99 gives 99 and is refused.
    if (level::groupOf(other) != level::PLAYERS_GROUP || other->alpha * 100 < 100) return;
    // Latches the dive, as nothing here clears it again. Together with _Moving it makes fly() stop
    // the patrol, while gravity, switched on below, does the dropping.
    _Falling = true;
    _Moving = false;
    a->setIgnoreGravity(false);
    a->setAnimation("Diving");
    a->growTo(1.3, 1.3, 0.3, Easing::elasticOut);
    laterOn(*this, DIVE_BACK_MS, [](Design_272_272&, Actor& enemy) { enemy.growTo(1.0, 1.0, 0.2, Easing::quadInOut); });
}

void Design_272_272::_event_SelfAny(const Value& event)
{
    auto c = event.as<zorvane::models::actor::Collision>();
    auto a = self();
    // Overlaps with regions, its own attack region's included, never come here as contacts.
    if (!c || !a || !behaviorEnabled()) return;
    // _Active is not asked, so a tapped enemy that meets a wall still breaks at once instead of
    // waiting for its timer.
    if (level::groupOf(level::actorOf(c->otherActor)) == level::PLAYERS_GROUP) return;
    menu::playEffectIfOn(BREAK_SOUND);
    startShakingScreen(0.01, 0.1);
    // The burst takes the live actor, so it has to come before the recycle.
    _customEvent_FragmentEvent();
    dropRegion();
    recycleActor(a);
}

void Design_272_272::_event_Killed() { dropRegion(); }

void Design_272_272::dropRegion()
{
    // The field is emptied before the removal, so a second call, such as the one from the killed
    // listener, finds nothing to do. Comparing the pointer found under the id tells this region
    // from a later one.
    auto region = std::move(_AttackRegion);
    _AttackRegion = nullptr;
    if (region && getRegion(region->getID()) == region) removeRegion(region->getID());
}

void Design_272_272::registerClass()
{
    using T = Design_272_272;
    auto b = actorClass<T>("Design_272_272");
    // _ButtonName is registered by hand because its C++ member is called buttonName, which the
    // field macro would not match.
    b ZV_FIELD(T, _Start) ZV_FIELD(T, _End) ZV_FIELD(T, _Speed) ZV_FIELD(T, _DistanceLeft) ZV_FIELD(T, _DistanceRight)
        ZV_FIELD(T, _InitialDirection) ZV_FIELD(T, _Moving).field("_ButtonName", &T::buttonName)
            ZV_FIELD(T, _ButtonNameX) ZV_FIELD(T, _ButtonNameY) ZV_FIELD(T, _TouchingIDs) ZV_FIELD(T, _XtouchMap)
                ZV_FIELD(T, _YtouchMap) ZV_FIELD(T, _TouchBuffer) ZV_FIELD(T, _frame) ZV_FIELD(T, _FrameScaleWidth)
                    ZV_FIELD(T, _FrameScaleHeight) ZV_FIELD(T, _OnSelf) ZV_FIELD(T, _EnableMultiTouch)
                        ZV_FIELD(T, _WasTouching) ZV_FIELD(T, _AllowSlide) ZV_FIELD(T, _PressAnimation);
    terrain::registerBurstAttributes(b);
    // The handlers that init() looks up by string are registered in this chain under the same
    // names.
    b ZV_FIELD(T, _Active) ZV_FIELD(T, _AttackRegion) ZV_FIELD(T, _Falling) ZV_FIELD(T, _BossStage)
        ZV_FIELD(T, _RandomNumber) ZV_METHOD(T, _event_Updating) ZV_METHOD(T, _event_MultiTouch)
            ZV_METHOD(T, _event_MultiTouch2) ZV_METHOD(T, _event_MultiTouch3) ZV_METHOD(T, _event_ActorEntered)
                ZV_METHOD(T, _event_SelfAny) ZV_METHOD(T, _event_Killed) ZV_METHOD(T, _customEvent_FrameScaling)
                    ZV_METHOD(T, _customEvent_PushedInAnimation) ZV_METHOD(T, _customEvent_FragmentEvent);
    finishClass(b);
}

} // namespace scripts::enemies
