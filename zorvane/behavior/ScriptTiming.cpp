// The script API's timed tasks and the tweens of a script's own number attributes.
#include "zorvane/behavior/Script.h"

#include "zorvane/Engine.h"
#include "zorvane/behavior/ScriptArgs.h"
#include "zorvane/lang/Numbers.h"
#include "zorvane/lang/ClassRegistry.h"
#include "zorvane/lang/TextError.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/utils/motion/TweenFloat.h"
#include "zorvane/utils/motion/TweenManager.h"

#include <algorithm>

namespace zorvane::behavior {

namespace {

using utils::motion::TweenFloat;

// Delayed calls become TimedTask objects queued on the running engine, while number tweens live in
// the script's attributeTweens map under their attribute's name. A tween reads its start value
// from the script when tweenNumber runs, then writes each update back through lang::setMember.
// Aborting, pausing and unpausing work on the entries tweenNumber left in that map.
// registerTimingMembers exposes both halves to scripts by name.
TimedTaskPtr addTask(double delay, const lang::Value& callback, const ScriptActorPtr& actor, bool repeats)
{
    // Whole milliseconds from 0 (a negative delay runs at the next step) to the 32-bit maximum.
    auto task = std::make_shared<TimedTask>(callback, std::max(lang::clampToInt32(delay), 0), repeats, actor);
    // With no running engine the caller still gets a task object, but it is queued nowhere here.
    if (Engine* game = args::engine()) game->addTask(task);
    return task;
}

std::shared_ptr<TweenFloat> tweenOf(const std::unordered_map<std::string, lang::ObjectPtr>& tweens, const std::string& name)
{
    auto found = tweens.find(name);
    // The map holds plain object pointers, so an entry of another type gives null just like a
    // missing name. tweenNumber then builds a new tween and replaces that entry.
    return found == tweens.end() ? nullptr : std::dynamic_pointer_cast<TweenFloat>(found->second);
}

} // namespace

TimedTaskPtr Script::runLater(double delay, const lang::Value& callback, const ScriptActorPtr& actor)
{
    return addTask(delay, callback, actor, false);
}

TimedTaskPtr Script::runPeriodically(double interval, const lang::Value& callback, const ScriptActorPtr& actor)
{
    // The interval goes through the same clamp as a delay, so -20 is stored as 0 rather than
    // rejected.
    return addTask(interval, callback, actor, true);
}

int32_t Script::getStepSize() { return Engine::STEP_SIZE; }

// Starts from the attribute's present value, so a second call in mid-run carries on from there: if
// a tween from 0 to 100 has written 40, a new call towards 10 runs from 40 to 10.
void Script::tweenNumber(const std::string& attributeName, double toValue, double duration,
                         const std::shared_ptr<utils::motion::EasingFunction>& easing)
{
    std::shared_ptr<TweenFloat> tween = tweenOf(attributeTweens, attributeName);
    if (!tween) {
        tween = std::make_shared<TweenFloat>();
        // Weak both ways: the script owns its tweens, and a tween outliving it writes nothing.
        std::weak_ptr<lang::Object> owner = weak_from_this();
        // The tween stores the callback below, so a strong pointer to itself in the capture would
        // form a cycle and keep it alive for good.
        std::weak_ptr<TweenFloat> self = tween;
        tween->doOnUpdate([owner, self, attributeName] {
            auto script = owner.lock();
            auto running = self.lock();
            if (!script || !running) return;
            try {
                lang::setMember(*script, attributeName, running->value);
            } catch (const lang::TextError& error) {
                // A field that does not exist: the tween runs on and writes nothing.
                lang::trace(error.what());
            }
        });
        // The update callback is attached only on this first use. Later calls reuse the tween, so
        // updates are not written twice.
        attributeTweens[attributeName] = tween;
    }
    lang::ObjectPtr self = weak_from_this().lock();
    // A script that no shared pointer owns cannot be looked up, and its tween starts from 0.
    const double start = self ? lang::getMember(self, attributeName).asDouble() : 0.0;
    tween->tween(start, toValue, easing, lang::durationMilliseconds(duration));
}

void Script::abortTweenNumber(const std::string& attributeName)
{
    std::shared_ptr<TweenFloat> tween = tweenOf(attributeTweens, attributeName);
    // The entry stays in the map, so a later tweenNumber for this name finds the same tween with
    // its callback in place.
    if (tween && tween->active) utils::motion::TweenManager::cancel(*tween);
}

void Script::pauseTweens()
{
    for (const auto& [name, tween] : attributeTweens) {
        // Idle tweens are flagged too. The cast is to the base class, so the flag does not depend
        // on the entry being a TweenFloat.
        if (auto running = std::dynamic_pointer_cast<utils::motion::TweenObject>(tween)) running->paused = true;
    }
}

void Script::unpauseTweens()
{
    for (const auto& [name, tween] : attributeTweens) {
        // Clears the flag on every tween in the map, with no memory of which ones were paused
        // singly beforehand.
        if (auto running = std::dynamic_pointer_cast<utils::motion::TweenObject>(tween)) running->paused = false;
    }
}

void Script::registerTimingMembers(lang::ClassBuilder<Script>& builder)
{
    using lang::Args;
    using lang::Value;
    using namespace args;
    builder
        .operation("runLater",
                   [](Script&, const Args& a) {
                       return Value(runLater(number(a, 0), at(a, 1), object<ScriptActor>(a, 2)));
                   })
        .operation("runPeriodically",
                   [](Script&, const Args& a) {
                       return Value(runPeriodically(number(a, 0), at(a, 1), object<ScriptActor>(a, 2)));
                   })
        .operation("getStepSize", [](Script&, const Args&) { return Value(getStepSize()); })
        .operation("tweenNumber",
                   [](Script& s, const Args& a) {
                       // Only the duration has a fallback here, 1, and it passes through
                       // lang::durationMilliseconds before the tween starts.
                       s.tweenNumber(text(a, 0), number(a, 1), numberOr(a, 2, 1),
                                     object<utils::motion::EasingFunction>(a, 3));
                       return Value();
                   })
        .operation("abortTweenNumber",
                   [](Script& s, const Args& a) {
                       s.abortTweenNumber(text(a, 0));
                       return Value();
                   })
        .operation("pauseTweens",
                   [](Script& s, const Args&) {
                       s.pauseTweens();
                       return Value();
                   })
        .operation("unpauseTweens", [](Script& s, const Args&) {
            s.unpauseTweens();
            return Value();
        });
}

} // namespace zorvane::behavior
