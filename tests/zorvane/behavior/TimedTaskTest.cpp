/*
 * Checks how a timed task counts down, fires, repeats, pauses and ends, without a running game:
 * the tests pass the elapsed milliseconds to update() themselves. An update takes the step off the
 * timer and, once that is below 1, calls the callback with the task as argument; a repeating task
 * then adds its interval to the timer, and a one-time task is marked done. Script::engine holds a
 * fake engine whose pause governs tasks without an actor. The last two tests cover the functions
 * that run and remove tasks in a list.
 */
#include "zorvane/behavior/Script.h"
#include "zorvane/behavior/TimedTask.h"
#include "zorvane/lang/Function.h"

#include "support/ScriptDoubles.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace timed_task_test {

using namespace zorvane;
using namespace zorvane::behavior;
using lang::Value;

class TimedTasks : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The engine is a static of Script, so the statics are reset before the fake goes in and
        // again in TearDown, to carry nothing into the next test.
        Script::resetStatics();
        Script::engine = engine;
    }
    void TearDown() override { Script::resetStatics(); }

    // A callback that counts its runs and then does `then` with the task.
    Value counting(std::function<void(TimedTask&)> then = {})
    {
        return lang::Function::closure([this, then](const lang::Args& args) {
            ++runs;
            // The task arrives as the first argument, which lets a callback change the very task
            // that is running it.
            if (then) then(*args.at(0).as<TimedTask>());
            return Value();
        });
    }

    // The update numbers (from 1) at which the task ran; like the engine's pass, a done task
    // is not updated again.
    std::vector<int> runUpdates(TimedTask& task, int updates, int step = 10)
    {
        std::vector<int> at;
        for (int i = 1; i <= updates; ++i) {
            const int before = runs;
            if (!task.done) task.update(step);
            if (runs != before) at.push_back(i);
        }
        return at;
    }

    std::shared_ptr<doubles::FakeEngine> engine = std::make_shared<doubles::FakeEngine>();
    int runs = 0;
};

TEST_F(TimedTasks, RunWhenTheTimerDropsBelowOne)
{
    struct Case {
        int interval;
        bool repeats;
        std::vector<int> runsAt; // over five updates of 10 ms
        bool doneAfter;
    };
    // In steps of 10, an interval of 15 counts 5, -5 and runs at the second update, while 10
    // reaches 0 at the first. With 0 the timer is below 1 after each update, so the repeating task
    // runs at all five.
    const Case cases[] = {
        {0, false, {1}, true},
        {0, true, {1, 2, 3, 4, 5}, false},
        {10, false, {1}, true},
        {15, false, {2}, true},
        {25, true, {3, 5}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "interval " << c.interval << (c.repeats ? " repeating" : " once"));
        runs = 0;
        auto task = std::make_shared<TimedTask>(counting(), c.interval, c.repeats);
        EXPECT_EQ(runUpdates(*task, 5), c.runsAt);
        EXPECT_EQ(task->done, c.doneAfter);
    }
}

TEST_F(TimedTasks, KeepTheOvershootOfARepeatingTimer)
{
    // Interval 25 in steps of 10: runs after 30, 50, 80 and 100 ms.
    auto task = std::make_shared<TimedTask>(counting(), 25, true);
    // 25 counts 15, 5, -5 and runs; adding 25 to -5 gives 20, then 10, 0 and a run after only two
    // updates. Setting the timer back to 25 instead would give runs at 3, 6 and 9.
    EXPECT_EQ(runUpdates(*task, 10), (std::vector<int>{3, 5, 8, 10}));
}

TEST_F(TimedTasks, StopRepeatingWhenTheCallbackClearsRepeats)
{
    auto task = std::make_shared<TimedTask>(counting([](TimedTask& t) { t.repeats = false; }), 10, true);
    // An interval of 10 would otherwise run at all four updates. The task looks at repeats after
    // the callback, so clearing it there makes the current run the last.
    EXPECT_EQ(runUpdates(*task, 4), (std::vector<int>{1}));
    EXPECT_TRUE(task->done);
}

TEST_F(TimedTasks, BoundToAnActorThatDiesNeverRun)
{
    auto actor = std::make_shared<doubles::FakeActor>();
    auto task = std::make_shared<TimedTask>(counting(), 20, false, actor);
    task->update(10);
    actor->alive = false;
    // This update would take the timer from 10 to 0 and fire; the dead actor ends the task
    // instead.
    task->update(10);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(task->done);

    // An actor that is gone altogether counts as dead.
    auto orphan = std::make_shared<TimedTask>(counting(), 0, false, std::make_shared<doubles::FakeActor>());
    // The temporary actor is destroyed once the statement that made the task ends, because the
    // task holds it weakly. An expired pointer looks the same in a task made without an actor, so
    // the task has to tell the two apart by other means.
    orphan->update(10);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(orphan->done);
}

TEST_F(TimedTasks, WaitWhileTheirActorOrForUnboundTasksTheEngineIsPaused)
{
    auto actor = std::make_shared<doubles::FakeActor>();
    auto unbound = std::make_shared<TimedTask>(counting(), 10, false);
    auto bound = std::make_shared<TimedTask>(counting(), 10, false, actor);

    engine->paused = true;
    unbound->update(10);
    bound->update(10);
    EXPECT_FALSE(unbound->done);
    EXPECT_TRUE(bound->done) << "a bound task ignores the engine's pause";

    engine->paused = false;
    actor->paused = true;
    auto waiting = std::make_shared<TimedTask>(counting(), 10, false, actor);
    waiting->update(10);
    unbound->update(10);
    EXPECT_FALSE(waiting->done);
    EXPECT_TRUE(unbound->done);
    // One run is from bound, while the engine was paused, and one from unbound, after that pause
    // ended.
    EXPECT_EQ(runs, 2);
}

TEST_F(TimedTasks, ANegativeIntervalRepeatsAtEveryUpdateAndTheTimerNeverOverflows)
{
    TimedTask::registerClass();
    auto task = std::make_shared<TimedTask>(counting(), -5, true);
    EXPECT_EQ(task->interval, 0);
    // A script may write the interval and the timer by name at any time.
    lang::setMember(*task, "interval", Value(-2147483647 - 1));
    // The timer starts 5 above the lowest 32-bit value, so the first step of 10 already takes it
    // below that range.
    task->timer = int64_t{-2147483647} - 1 + 5;
    for (int i = 0; i < 4; ++i) task->update(10);
    EXPECT_EQ(runs, 4);
    EXPECT_LT(task->timer, int64_t{-2147483647} - 1) << "counted on in 64 bits, below the 32-bit range";
    EXPECT_EQ(lang::getMember(task, "timer"), Value(-2147483647 - 1)) << "read by name, held in 32 bits";
}

TEST_F(TimedTasks, AFailingCallbackFiresAgainAtTheNextUpdate)
{
    int calls = 0;
    Value failing = lang::Function::closure([&](const lang::Args&) -> Value {
        if (++calls == 1) throw std::runtime_error("first run fails");
        return Value();
    });
    auto task = std::make_shared<TimedTask>(failing, 10, false);
    // The exception leaves update() before the task is marked done. The timer is already below 1,
    // so the next update calls the callback again.
    EXPECT_THROW(task->update(10), std::runtime_error);
    EXPECT_FALSE(task->done);
    task->update(10);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(task->done);
}

TEST_F(TimedTasks, ThePassRunsTasksAddedDuringItAndDropsTheDoneOnes)
{
    std::vector<TimedTaskPtr> tasks;
    std::string order;
    auto named = [&](char name, std::function<void()> extra = {}) {
        return lang::Function::closure([&order, name, extra](const lang::Args&) {
            order += name;
            if (extra) extra();
            return Value();
        });
    };
    // A's callback appends to the vector during the pass, which may move its elements, so the pass
    // must not hold iterators or references across a callback. C is reached in the same pass and
    // uses up its 10 ms there.
    tasks.push_back(std::make_shared<TimedTask>(named('A', [&] { tasks.push_back(std::make_shared<TimedTask>(named('C'), 10, false)); }), 10, false));
    tasks.push_back(std::make_shared<TimedTask>(named('B'), 10, true));

    runTaskPass(tasks, 10);
    EXPECT_EQ(order, "ABC");
    // A and C ran once and were dropped at the end of the pass; the repeating B stays.
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_TRUE(tasks[0]->repeats);

    runTaskPass(tasks, 10);
    EXPECT_EQ(order, "ABCB");
}

TEST_F(TimedTasks, RecyclingAnActorDropsOnlyItsTasks)
{
    auto actor = std::make_shared<doubles::FakeActor>();
    std::vector<TimedTaskPtr> tasks{std::make_shared<TimedTask>(counting(), 10, false, actor),
                                    std::make_shared<TimedTask>(counting(), 10, false)};
    removeTasksOf(tasks, *actor);
    ASSERT_EQ(tasks.size(), 1u);
    // The task that is left is the one made without an actor.
    EXPECT_TRUE(tasks[0]->actor.expired());
}

} // namespace timed_task_test
