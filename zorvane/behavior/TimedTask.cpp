#include "zorvane/behavior/TimedTask.h"

#include "zorvane/behavior/Script.h"
#include "zorvane/lang/ClassRegistry.h"
#include "zorvane/lang/Numbers.h"
#include "zorvane/lang/Trace.h"

#include <algorithm>

namespace zorvane::behavior {

TimedTask::TimedTask(lang::Value toExecute, int32_t interval, bool repeats, const ScriptActorPtr& actor)
    : toExecute(std::move(toExecute)), interval(std::max(interval, 0)), repeats(repeats), actor(actor),
      timer(this->interval),
      boundToActor(actor != nullptr)
{
}

void TimedTask::update(int32_t step)
{
    if (boundToActor) {
        ScriptActorPtr owner = actor.lock();
        if (!owner || !owner->isAlive()) {
            done = true;
            return;
        }
        if (owner->isPaused()) return;
    } else if (Script::engine && Script::engine->isPaused()) {
        return;
    }
    timer -= step;
    if (timer > 0) return;
    // The callback may drop the engine's list, and with it the last owner of this task.
    std::shared_ptr<lang::Object> keep = weak_from_this().lock();
    toExecute.call({keep ? lang::Value(keep) : lang::Value()});
    done = !repeats;
    // A script may have written a negative interval since; it repeats at every update.
    if (repeats) timer += std::max(interval, 0);
}

void runTaskPass(std::vector<TimedTaskPtr>& tasks, int32_t step)
{
    std::size_t i = 0;
    while (i < tasks.size()) {
        TimedTaskPtr task = tasks[i];
        if (!task->done) {
            try {
                task->update(step);
            } catch (...) {
                // Traced like a failing listener; the task counts as done, or it would fail
                // again in every step.
                lang::traceException(lang::currentErrorText());
                task->done = true;
            }
        }
        if (!task->done) {
            ++i;
            continue;
        }
        // The callback may have moved things around: drop the task where it now stands.
        auto found = std::find(tasks.begin(), tasks.end(), task);
        if (found != tasks.end()) tasks.erase(found);
    }
}

void removeTasksOf(std::vector<TimedTaskPtr>& tasks, const ScriptActor& actor)
{
    std::erase_if(tasks, [&](const TimedTaskPtr& task) { return task->actor.lock().get() == &actor; });
}

void TimedTask::registerClass()
{
    lang::ClassBuilder<TimedTask>("com.zorvane.behavior.TimedTask")
        .constructor<lang::Value, int32_t, bool, ScriptActorPtr>()
        ZV_FIELD(TimedTask, toExecute)
        ZV_FIELD(TimedTask, interval)
        ZV_FIELD(TimedTask, repeats)
        .property<ScriptActorPtr>("actor", [](TimedTask& t) { return t.actor.lock(); })
        .property<int32_t>(
            "timer", [](TimedTask& t) { return lang::clampToInt32(static_cast<double>(t.timer)); },
            [](TimedTask& t, int32_t ms) { t.timer = ms; })
        ZV_FIELD(TimedTask, done)
        ZV_FIELD(TimedTask, actorCreateTime)
        .method("update", &TimedTask::update);
}

} // namespace zorvane::behavior
