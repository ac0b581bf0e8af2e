#pragma once

#include "zorvane/behavior/ScriptActor.h"
#include "zorvane/lang/Object.h"
#include "zorvane/lang/Value.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace zorvane::behavior {

class TimedTask;
using TimedTaskPtr = std::shared_ptr<TimedTask>;

// A callback run once after a delay, or again and again at an interval, counted in logic
// steps (milliseconds). A task bound to an actor ends for good when the actor is no longer
// alive and waits while that actor is paused; an unbound task waits while the engine is.
class TimedTask : public lang::Object {
public:
    // A negative interval counts as 0.
    TimedTask(lang::Value toExecute, int32_t interval, bool repeats, const ScriptActorPtr& actor = nullptr);

    lang::Value toExecute; // called with the task itself
    int32_t interval;      // ms: the first delay and the period; below 0 counts as 0
    bool repeats;
    // Held weakly: a task must not keep its actor alive; an actor that is gone counts as dead.
    std::weak_ptr<ScriptActor> actor;
    // ms left until the next run; may go below 0. 64 bits: a task of interval 0 that repeats goes
    // one step further below 0 at every update, for as long as the scene runs.
    int64_t timer;
    bool done = false;
    double actorCreateTime = 0.0; // kept for scripts; nothing reads it

    // Advances by one logic step of `step` milliseconds; runs the callback at most once.
    // An error from the callback propagates, leaving `done` false so the task fires again.
    void update(int32_t step);

    static void registerClass();

private:
    bool boundToActor = false;
};

// The engine's task pass of one logic step: updates every task that is not done with `step`
// and drops the done ones. Tasks appended by a callback during the pass run in it too. A task
// whose callback throws is traced and counts as done; the pass goes on.
void runTaskPass(std::vector<TimedTaskPtr>& tasks, int32_t step);
// Drops every task bound to the actor (the actor is being recycled).
void removeTasksOf(std::vector<TimedTaskPtr>& tasks, const ScriptActor& actor);

} // namespace zorvane::behavior
