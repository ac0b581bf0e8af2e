/*
 * Two actor behaviours live here: one carries the exit hole from side to side, the other makes a
 * coin appear and bob. The mover fixes its limits from its starting position in init, then
 * corrects direction and hole position in each update until a collision ends the movement. The
 * coin runs on timers instead: a one-time start sets _Started, and a periodic tick does the
 * bobbing once that is set. Both reach their own actor through ownActor and do nothing without it.
 */
#include "scripts/level/Design_185_185_ExitHoleMovement.h"

#include "scripts/GameIds.h"
#include "scripts/level/LevelSupport.h"
#include "zorvane/behavior/ScaleUtils.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/lang/Function.h"
#include "zorvane/models/actor/Collision.h"
#include "zorvane/utils/motion/Easing.h"

namespace scripts {

using zorvane::lang::Value;
using zorvane::utils::motion::Easing;

namespace {

constexpr int HERO_TYPE = 2;

} // namespace

Design_185_185_ExitHoleMovement::Design_185_185_ExitHoleMovement(int placeholder, const zorvane::behavior::ScriptActorPtr& actor,
                                                                 const Value& engine)
    : GameActorScript(placeholder, actor, engine)
{
    // Each pair links a display name to the field that holds its value, so a renamed field has to
    // be changed here and in registerClass too.
    const char* names[][2] = {{"Speed", "_Speed"}, {"Distance Left", "_DistanceLeft"}, {"Distance Right", "_DistanceRight"},
                              {"Initial Direction", "_InitialDirection"},
                              {"Change Direction on Collision", "_ChangeDirectiononCollision"}, {"Active", "_Active"},
                              {"ExitHole", "_ExitHole"}, {"Start", "_Start"}, {"End", "_End"}};
    for (const auto& [display, field] : names) nameMap[display] = field;
}

// Actor and hole get the same speed so that they travel together. Either may be absent, and the
// other still moves.
void Design_185_185_ExitHoleMovement::setSpeed(double speed)
{
    if (auto a = ownActor()) a->setXVelocity(speed);
    if (_ExitHole) _ExitHole->setXVelocity(speed);
}

void Design_185_185_ExitHoleMovement::init()
{
    auto a = ownActor();
    if (!a) return;
    // The field is replaced only when a live hole is found, so a value it already holds survives a
    // failed search.
    if (auto hole = menu::lastLiveActorOfType(EXIT_HOLE_TYPE)) _ExitHole = hole;
    a->makeAlwaysSimulate();
    if (_ExitHole) _ExitHole->makeAlwaysSimulate();
    // The limits are distances from the starting centre and must be taken before the actor moves.
    // A centre of 400 with 100 to the left and 150 to the right gives 300 and 550.
    _Start = a->getXCenter() - _DistanceLeft;
    _End = a->getXCenter() + _DistanceRight;
    // _InitialDirection is a factor: 1 starts towards _End, -1 towards _Start, and 0 leaves the
    // actor standing.
    setSpeed(_InitialDirection * _Speed);
    addListener(a->whenUpdated, zorvane::lang::getMember(shared_from_this(), "_event_Updated"));
    addListener(a->whenCollided, zorvane::lang::getMember(shared_from_this(), "_event_ActorAny"));
}

void Design_185_185_ExitHoleMovement::_event_Updated(double)
{
    auto a = ownActor();
    if (!behaviorEnabled() || !_Active || !a) return;
    // Equal speeds alone could let the two drift apart, so the hole is put back on the actor's
    // centre in each active step.
    if (_ExitHole) _ExitHole->setXCenter(a->getXCenter());
    // The sign is set outright and not flipped, so several steps beyond a limit keep heading back
    // instead of switching to and fro. This relies on _Speed being positive.
    if (a->getXCenter() > _End) setSpeed(-_Speed);
    else if (a->getXCenter() < _Start) setSpeed(_Speed);
}

// A collision with anything ends the movement, because _Active is cleared and nothing in this
// class sets it again. If the other actor is the hero, he also changes to the "Box" animation.
void Design_185_185_ExitHoleMovement::_event_ActorAny(const Value& event)
{
    if (!behaviorEnabled()) return;
    _Active = false;
    setSpeed(0);
    auto c = event.as<zorvane::models::actor::Collision>();
    auto other = c ? level::actorOf(c->otherActor) : nullptr;
    if (other && level::typeOf(other) == HERO_TYPE) other->setAnimation("Box");
}

void Design_185_185_ExitHoleMovement::registerClass()
{
    using T = Design_185_185_ExitHoleMovement;
    auto b = actorClass<T>("Design_185_185_ExitHoleMovement");
    // init fetches both event handlers by their names as text, so those strings and this list must
    // agree.
    b ZV_FIELD(T, _Speed) ZV_FIELD(T, _DistanceLeft) ZV_FIELD(T, _DistanceRight) ZV_FIELD(T, _InitialDirection)
        ZV_FIELD(T, _ChangeDirectiononCollision) ZV_FIELD(T, _Active) ZV_FIELD(T, _ExitHole) ZV_FIELD(T, _Start)
            ZV_FIELD(T, _End) ZV_METHOD(T, _event_Updated) ZV_METHOD(T, _event_ActorAny);
    finishClass(b);
}

// A coin outside a box starts at size zero, springs up from 400 ms and may bob from 1000 ms. With
// _InBox set both steps are skipped, so the periodic tick runs but bob returns early until
// _Started is set from elsewhere.
void Design_182_182_CoinBehavior::init()
{
    auto a = ownActor();
    if (!a) return;
    // The timers hold only weak pointers, so they do not keep the behaviour alive and do nothing
    // once it is gone.
    std::weak_ptr<Design_182_182_CoinBehavior> weak = std::static_pointer_cast<Design_182_182_CoinBehavior>(shared_from_this());
    if (!_InBox) {
        zorvane::behavior::ScaleUtils::scale("size", 0, *a);
        std::weak_ptr<zorvane::models::Actor> weakActor = a;
        menu::after(400, a, [weakActor] {
            if (auto b = weakActor.lock()) b->growTo(1, 1, 1, Easing::elasticOut);
        });
        // Created before the periodic bob, so at 1000 ms the start comes first and the bob runs.
        menu::after(1000, a, [weak] {
            if (auto self = weak.lock()) self->_Started = true;
        });
    }
    runPeriodically(500, Value(zorvane::lang::Function::closure([weak](const zorvane::lang::Args&) {
                        if (auto self = weak.lock()) self->bob();
                        return Value();
                    })),
                    a);
}

// Each tick plays half of the motion, and its 0.5 seconds fill the 500 ms period. Two ticks move
// the coin by 1 and back by 1, so it does not wander. Once a pickup changes the animation to
// "Taken" the bobbing stops, which leaves the coin's last growth and fade undisturbed.
void Design_182_182_CoinBehavior::bob()
{
    auto a = ownActor();
    if (!a || !_Started || a->getAnimation() != "Normal") return;
    _SlideDown = !_SlideDown;
    if (!_SlideDown) {
        a->moveBy(0, 1, 0.5, Easing::elasticIn);
        a->growTo(1.06, 1.04, 0.5, Easing::elasticIn);
    } else {
        a->moveBy(0, -1, 0.5, Easing::elasticIn);
        a->growTo(1, 1, 0.5, Easing::elasticIn);
    }
}

void Design_182_182_CoinBehavior::registerClass()
{
    using T = Design_182_182_CoinBehavior;
    auto b = actorClass<T>("Design_182_182_CoinBehavior");
    b ZV_FIELD(T, _Started) ZV_FIELD(T, _SlideDown) ZV_FIELD(T, _InBox);
    finishClass(b);
}

} // namespace scripts
