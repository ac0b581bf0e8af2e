/*
 * Releases enemies from a hole, on request or by timer. The automatic mode waits once, makes the
 * first release and only then starts the repeating task, so the interval counts from that first
 * release and not from the start of the level. Both ways lead to the same release method, which
 * opens the hole and creates the enemy after a delay. The end of the level is checked again at
 * that point, since it can come while the hole is opening.
 */
#include "scripts/enemies/Design_267_267_KamikazeHoleBehavior.h"

#include "scripts/enemies/EnemySupport.h"
#include "scripts/level/LevelSupport.h"
#include "zorvane/behavior/ScaleUtils.h"
#include "zorvane/behavior/TimedTask.h"
#include "zorvane/lang/Function.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/utils/motion/Easing.h"

#include <cmath>

namespace scripts::enemies {

using zorvane::lang::Value;
using zorvane::models::Actor;
using zorvane::utils::motion::Easing;

namespace {

constexpr int32_t KAMIKAZE_TYPE = 392;
constexpr int32_t RELEASE_SOUND = 604;
constexpr double COMING_OUT_MS = 700;
constexpr double START_PERCENT = 25;
// Shortest period taken from the game data: one logic step. A shorter one would release a
// kamikaze in every step.
constexpr double SHORTEST_SECONDS = 0.01;

// Asked afresh on each call, because the answer can change between the opening of the hole and the
// release.
bool levelFinished() { return zorvane::behavior::Script::getValueForScene(level::LEVEL_BEHAVIOR, "_LevelFinished").asBool(); }

} // namespace

Design_267_267_KamikazeHoleBehavior::Design_267_267_KamikazeHoleBehavior(int placeholder,
                                                                         const zorvane::behavior::ScriptActorPtr& actor,
                                                                         const Value& engine)
    : GameActorScript(placeholder, actor, engine)
{
    nameMap["Actor"] = "actor";
    nameMap["CreationInterval"] = "_CreationInterval";
    nameMap["TimeToStart"] = "_TimeToStart";
    nameMap["AutoMode"] = "_AutoMode";
    nameMap["Active"] = "_Active";
}

void Design_267_267_KamikazeHoleBehavior::init()
{
    if (!_AutoMode || !ownActor()) return;
    // The finite checks are needed beside the comparison: a NaN interval is not less than anything
    // and would pass it. Refusing stops only the automatic mode; a release on request still works.
    if (!std::isfinite(_TimeToStart) || !std::isfinite(_CreationInterval) || _CreationInterval < SHORTEST_SECONDS) {
        zorvane::lang::trace("KamikazeHoleBehavior: no automatic releases with a start of " + std::to_string(_TimeToStart) +
                             " s and an interval of " + std::to_string(_CreationInterval) + " s");
        return;
    }
    // The first release asks neither `_Active` nor the level's end.
    laterOn(*this, _TimeToStart * 1000, [](Design_267_267_KamikazeHoleBehavior& me, Actor& hole) {
        // Off screen the first release is skipped, but the periods start all the same. With the
        // default values the hole opens at 1, 7 and 13 seconds, and each kamikaze appears 0.7
        // seconds after its opening.
        if (hole.isOnScreen()) me._customEvent_CreateKamikaze();
        me.startPeriod();
    });
}

void Design_267_267_KamikazeHoleBehavior::startPeriod()
{
    // Weak, so that the repeating task does not keep the script alive through its own callback.
    std::weak_ptr<Design_267_267_KamikazeHoleBehavior> weak =
        std::static_pointer_cast<Design_267_267_KamikazeHoleBehavior>(shared_from_this());
    auto callback = zorvane::lang::Function::closure([weak](const zorvane::lang::Args& args) {
        // The task arrives as the first argument. `period` needs it to end the repetition, so a
        // call without it does nothing.
        auto task = args.empty() ? nullptr : args[0].as<zorvane::behavior::TimedTask>();
        if (auto me = weak.lock(); me && task) me->period(*task);
        return Value();
    });
    runPeriodically(_CreationInterval * 1000, Value(callback), ownActor());
}

void Design_267_267_KamikazeHoleBehavior::period(zorvane::behavior::TimedTask& task)
{
    if (!_Active) {
        // Switched off for good: the task ends here, so `_Active` turned on again later finds
        // nothing left to resume.
        task.repeats = false;
        return;
    }
    auto hole = ownActor();
    // A hole off screen or a finished level only skips this turn; the task goes on and asks again
    // in the next period.
    if (hole && hole->isOnScreen() && !levelFinished()) _customEvent_CreateKamikaze();
}

// Does not ask whether the hole is on screen; the timed callers do that themselves. On request a
// hole out of sight also releases its kamikaze, just without the sound.
void Design_267_267_KamikazeHoleBehavior::_customEvent_CreateKamikaze()
{
    auto a = ownActor();
    if (!a) return;
    a->setAnimation("ComingOut");
    laterOn(*this, COMING_OUT_MS, [](Design_267_267_KamikazeHoleBehavior&, Actor& hole) {
        // Set before the check for the level's end, so that the hole does not stay in "ComingOut"
        // when nothing is released.
        hole.setAnimation("Empty");
        const bool finished = levelFinished();
        if (hole.isOnScreen() && !finished && menu::effectsOn()) menu::playEffect(RELEASE_SOUND);
        if (finished) return;
        auto kamikaze = menu::createOnLayerOf(KAMIKAZE_TYPE, hole);
        if (!kamikaze) return;
        // Shrunk before the growth starts, so the kamikaze swells from a quarter to full size in
        // 0.6 s; without this it would appear at its full size.
        zorvane::behavior::ScaleUtils::scale("size", START_PERCENT, *kamikaze);
        kamikaze->growTo(1.0, 1.0, 0.6, Easing::elasticOut);
        kamikaze->moveToTop();
        // Taken from the hole's position at the release, so a hole that moved during the 700 ms
        // still has its kamikaze centred on it.
        kamikaze->setXCenter(hole.getXCenter());
        kamikaze->setYCenter(hole.getYCenter());
    });
}

void Design_267_267_KamikazeHoleBehavior::registerClass()
{
    using T = Design_267_267_KamikazeHoleBehavior;
    auto b = actorClass<T>("Design_267_267_KamikazeHoleBehavior");
    b ZV_FIELD(T, _CreationInterval) ZV_FIELD(T, _TimeToStart) ZV_FIELD(T, _AutoMode) ZV_FIELD(T, _Active)
        ZV_METHOD(T, _customEvent_CreateKamikaze);
    finishClass(b);
}

} // namespace scripts::enemies
