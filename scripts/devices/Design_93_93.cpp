/*
 * Throws whatever stands on a button. While active, each update first scans for occupants, then
 * derives the resting look from the result, and runs the base button's update last. A press relies
 * on the flags and actors of the latest scan, except for the hero, who is tested against the
 * region at that moment. The look may change while the button is held; the release then shows the
 * state the updates have kept.
 */
#include "scripts/devices/Design_93_93.h"

#include "scripts/GameIds.h"
#include "scripts/level/LevelSupport.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/models/Region.h"
#include "zorvane/models/actor/Group.h"
#include "zorvane/utils/motion/Easing.h"

namespace scripts {

using zorvane::lang::Value;
using zorvane::utils::motion::Easing;

namespace {

constexpr int EVIL_TWIN_GROUP = 26;
constexpr double UP = 270; // degrees, y downward
constexpr double DEVIL_IMPULSE = 3;
constexpr int LAUNCH_SOUND = 564;
constexpr int EMPTY_SOUND = 565;
constexpr int RELEASE_SOUND = 566;
constexpr int STEP_ON_SOUND = 567;

// Returned by value, and a missing group gives an empty list, so a scan of it simply finds nobody.
std::vector<menu::ActorRef> groupMembers(int id)
{
    auto group = zorvane::behavior::Script::getActorGroup(id);
    return group ? group->list : std::vector<menu::ActorRef>{};
}

// Shared by every kind of throw. The hero and the snowball ask for the shake; the twin and the
// devil go without it.
void launchFeedback(bool shake)
{
    menu::playEffectIfOn(LAUNCH_SOUND);
    level::impactHaptic(0);
    if (shake) zorvane::behavior::Script::startShakingScreen(0.01, 0.1);
}

} // namespace

Design_93_93::Design_93_93(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const Value& engine)
    : LevelButton(placeholder, actor, engine)
{
    nameLevelButton(*this, "ButtonName", "frame");
    const char* names[][2] = {
        {"BabyDevil_In_Region", "_BabyDevilInRegion"}, {"BabyDevilActor_InRegion", "_BabyDevilActorInRegion"},
        {"Hover Animation", "_HoverAnimation"}, {"JumpRegion", "_JumpRegion"}, {"Player", "_Player"}, {"InsideRegion", "_InsideRegion"},
        {"JumpForce", "_JumpForce"}, {"Snowball_In_Region", "_SnowballInRegion"},
        {"SnowballActor_InRegion", "_SnowballActorInRegion"}, {"EvilTwin_In_Region", "_EvilTwinInRegion"},
        {"EvilTwinActor_InRegion", "_EvilTwinActorInRegion"},
    };
    for (const auto& [display, field] : names) nameMap[display] = field;
}

void Design_93_93::init()
{
    auto a = self();
    if (!a) return;
    // Until its pop-in the spring shows its pressed pose.
    startTemplate(_PressedAnimation);
    // Fixed where the spring stands at the start: a spring carried along leaves it behind.
    createBoxRegion(a->getX() + 11, a->getY() + 7, 24, 16);
    // Must directly follow the creation: the region is fetched as the last one created, so another
    // region made in between would be taken instead.
    _JumpRegion = getLastCreatedRegion();
    const auto heroes = level::liveHeroes();
    // Of several live heroes the last in the list is taken. The lookup happens only at the start,
    // so a hero created later is not picked up here.
    if (!heroes.empty()) _Player = heroes.back();
    registerListeners();
}

void Design_93_93::update()
{
    if (_Active) {
        // Scan before look: the look reads the flags the scan sets, and in the other order it
        // would lag one update behind.
        scan();
        stepOnLook();
    }
    LevelButton::update();
}

bool Design_93_93::inRegion(const menu::ActorRef& candidate) const
{
    // Without a region nothing counts as standing on the spring.
    return level::live(candidate) && _JumpRegion && isInRegion(candidate, _JumpRegion);
}

// `found` is written only on a hit. After an empty scan it still holds the actor of an earlier
// one, so callers must check the returned flag before they use it. With two members inside, the
// later one in the list wins.
bool Design_93_93::scanFor(const std::vector<menu::ActorRef>& members, menu::ActorRef& found) const
{
    bool seen = false;
    for (const auto& member : members) {
        if (!inRegion(member)) continue;
        seen = true;
        found = member;
    }
    return seen;
}

void Design_93_93::scan()
{
    // Outside winter a snowball is never looked for, and the last winter scan stands.
    if (menu::number(getValueForScene(level::LEVEL_BEHAVIOR, "_Winter")) == 1)
        _SnowballInRegion = scanFor(groupMembers(SNOWBALL_GROUP), _SnowballActorInRegion);
    // Unlike the snowball, the twin and the devil are looked for in each scan, whatever the
    // season.
    _EvilTwinInRegion = scanFor(groupMembers(EVIL_TWIN_GROUP), _EvilTwinActorInRegion);
    _BabyDevilInRegion = scanFor(menu::liveActorsOfType(BABY_DEVIL_TYPE), _BabyDevilActorInRegion);
}

void Design_93_93::stepOnLook()
{
    auto a = self();
    if (!a) return;
    // The hero is tested here directly, while the others come from the flags of the scan just
    // made.
    _InsideRegion = inRegion(_Player) || _SnowballInRegion || _EvilTwinInRegion || _BabyDevilInRegion;
    // While the pressed pose shows, only the state changes and the picture waits for the release.
    // A hero who arrives during a press sets "SteppedOn" unseen, and `onRelease` then shows it.
    const bool pressed = a->getAnimation() == _PressedAnimation;
    // Comparing with the current state makes sound and haptic fire once per arrival, not in every
    // update. Stepping off is silent, and a second visitor changes nothing while the first still
    // stands there.
    if (_InsideRegion && _NormalAnimation == "Out") {
        menu::playEffectIfOn(STEP_ON_SOUND);
        menu::selectionHaptic();
        _NormalAnimation = "SteppedOn";
        if (!pressed) a->setAnimation(_NormalAnimation);
    } else if (!_InsideRegion && _NormalAnimation == "SteppedOn") {
        _NormalAnimation = "Out";
        if (!pressed) a->setAnimation(_NormalAnimation);
    }
}

void Design_93_93::onPress()
{
    auto a = self();
    _customEvent_FrameScaling();
    if (inRegion(_Player)) {
        throwHero();
    } else if (_SnowballInRegion) {
        launchFeedback(true);
        throwUp(_SnowballActorInRegion, _JumpForce, true);
    } else if (_EvilTwinInRegion) {
        launchFeedback(false);
        // A local copy, so the throw and the delayed recycle below concern the same actor even if
        // the field changes.
        auto twin = _EvilTwinActorInRegion;
        throwUp(twin, _JumpForce, false);
        // The twin thrown now, not whichever the scans hold 50 ms later.
        std::weak_ptr<zorvane::models::Actor> thrown = twin;
        // The weak capture does not keep the twin alive through the delay, and the check for life
        // covers a twin that died within those 50 ms.
        menu::after(50, a, [thrown] {
            if (auto t = thrown.lock(); level::live(t)) recycleActor(t);
        });
    } else if (_BabyDevilInRegion) {
        launchFeedback(false);
        if (auto devil = _BabyDevilActorInRegion) {
            // A devil gets a fixed impulse of 3 instead of `_JumpForce`, which is 40 unless set
            // otherwise: it only hops before it is told to explode.
            throwUp(devil, DEVIL_IMPULSE, false);
            devil->say("BabyDevilBehavior", "_customEvent_ExplodeEvent", {});
        }
    } else {
        // An empty spring still answers the tap with a sound of its own, and the pressed pose
        // below applies to it as well.
        menu::playEffectIfOn(EMPTY_SOUND);
        menu::selectionHaptic();
    }
    a->setAnimation(_PressedAnimation);
    menu::pressPulse(a);
}

void Design_93_93::throwUp(const menu::ActorRef& target, double impulse, bool centred)
{
    auto a = self();
    if (!target || !a) return;
    // Centred targets lose their sideways speed and are moved over the spring's middle, so they
    // rise vertically. The twin and the devil are thrown from where they stand and keep their
    // horizontal speed.
    if (centred) {
        target->setXVelocity(0);
        target->setXCenter(a->getXCenter());
    }
    target->applyImpulseInDirection(UP, impulse);
}

// Called only after `inRegion(_Player)` has held, which is why `_Player` is used here without a
// further check.
void Design_93_93::throwHero()
{
    auto a = self();
    launchFeedback(true);
    const auto& hero = _Player;
    hero->say(level::PLAYER_BEHAVIOR, "_customEvent_CreateSmoke", {});
    hero->setValue(level::PLAYER_BEHAVIOR, "_Moving", Value(false));
    hero->setValue(level::PLAYER_BEHAVIOR, "_Stunned", Value(true));
    std::weak_ptr<zorvane::models::Actor> weak = hero;
    // The stun is lifted by a timer, through a weak reference: a hero gone within the 500 ms is
    // simply skipped.
    menu::after(500, a, [weak] {
        if (auto h = weak.lock()) h->setValue(level::PLAYER_BEHAVIOR, "_Stunned", Value(false));
    });
    // The sign carries the hero's mirroring into the scale: facing left he is stretched to -1.2,
    // where a plain 1.2 would turn him round. It is read again for the way back, because he may
    // have turned in the meantime.
    auto facing = [](zorvane::models::Actor& h) {
        return h.getValue(level::PLAYER_BEHAVIOR, "_Direction").toString() == "right" ? 1.0 : -1.0;
    };
    hero->growTo(1.2 * facing(*hero), 0.8, 0.2, Easing::elasticOut);
    // Starts as the 0.2 s squash ends, so the two growths follow each other instead of competing
    // for the same scale.
    menu::after(200, a, [weak, facing] {
        if (auto h = weak.lock()) h->growTo(facing(*h), 1.0, 0.3, Easing::elasticOut);
    });
    hero->setAnimation("Jumping");
    throwUp(hero, _JumpForce, true);
}

void Design_93_93::onRelease()
{
    auto a = self();
    menu::playEffectIfOn(RELEASE_SOUND);
    menu::selectionHaptic();
    a->setAnimation(_NormalAnimation);
    menu::pressPulse(a);
}

void Design_93_93::registerClass()
{
    using T = Design_93_93;
    auto builder = actorClass<T>("Design_93_93");
    registerLevelButton(builder, "_ButtonName", "_frame");
    builder ZV_FIELD(T, _BabyDevilInRegion) ZV_FIELD(T, _BabyDevilActorInRegion) ZV_FIELD(T, _HoverAnimation)
        ZV_FIELD(T, _JumpRegion) ZV_FIELD(T, _Player) ZV_FIELD(T, _InsideRegion) ZV_FIELD(T, _JumpForce)
            ZV_FIELD(T, _SnowballInRegion) ZV_FIELD(T, _SnowballActorInRegion) ZV_FIELD(T, _EvilTwinInRegion)
                ZV_FIELD(T, _EvilTwinActorInRegion);
    finishClass(builder);
}

} // namespace scripts
