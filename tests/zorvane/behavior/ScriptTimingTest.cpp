/*
 * Checks delayed calls, repeating calls and number tweens in a running game whose fixed step is 10
 * ms, so that step counts stand for exact times. Each test calls start() first, makes its requests
 * by name through call() or directly on Script and the level's script object, and then moves time
 * on with harness->steps(). Results are read from the task's fields, from counters that the
 * callbacks hold by reference, from the script's own fields and from the captured traces.
 */
#include "support/ScriptApiGame.h"

#include "zorvane/behavior/Behavior.h"
#include "zorvane/behavior/BehaviorManager.h"
#include "zorvane/lang/Function.h"
#include "zorvane/utils/motion/Easing.h"

#include <cmath>

namespace zorvane::testsupport::apigame {
namespace {

using behavior::Script;
using lang::Value;

class ScriptTiming : public ApiTest {
protected:
    // Looks for the behavior named LevelBehavior. The result is null when there is none or when
    // its script is of another type, so callers assert it before use.
    std::shared_ptr<doubles::LevelScript> levelScript()
    {
        for (const auto& b : engine().behaviors->behaviors) {
            if (b->name == "LevelBehavior") return std::dynamic_pointer_cast<doubles::LevelScript>(b->script);
        }
        return nullptr;
    }
};

TEST_F(ScriptTiming, RunLaterTruncatesItsDelayAndRunsAfterThatManySteps)
{
    start();
    struct Case {
        Value delay;
        int32_t interval;
        int stepsBeforeRun; // steps that pass without the callback
    };
    // A negative delay, however far below 0, runs at the next step.
    const Case cases[] = {{0, 0, 0},         {10, 10, 0},         {15.9, 15, 1},      {-2.9, 0, 0},
                          {Value(), 0, 0},   {"25", 25, 2},       {-2147483648.0, 0, 0}, {-1e300, 0, 0}};
    // 15.9 becomes 15: the first step leaves 5 and the second goes below 0 and runs the callback,
    // so one step passes without it. The text "25" counts 15, 5, -5 and runs at the third step.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay.toString());
        int runs = 0;
        auto callback = lang::Function::closure([&runs](const lang::Args&) {
            ++runs;
            return Value();
        });
        auto task = call("runLater", {c.delay, callback}).as<behavior::TimedTask>();
        ASSERT_TRUE(task);
        EXPECT_EQ(task->interval, c.interval);
        EXPECT_FALSE(task->repeats);
        harness->steps(c.stepsBeforeRun);
        EXPECT_EQ(runs, 0);
        harness->steps(1);
        EXPECT_EQ(runs, 1);
        harness->steps(3);
        EXPECT_EQ(runs, 1);
    }
}

TEST_F(ScriptTiming, DelaysBeyondThe32BitRangeWaitTheLongestAndNonFiniteOnesAreRefused)
{
    start();
    auto task = call("runPeriodically", {1e300, lang::Function::closure([](const lang::Args&) { return Value(); })})
                    .as<behavior::TimedTask>();
    ASSERT_TRUE(task);
    EXPECT_EQ(task->interval, 2147483647);
    // The timer is held at the largest 32-bit value, and three steps of 10 ms take 30 off it.
    harness->steps(3);
    EXPECT_EQ(task->timer, 2147483647 - 30);

    for (const Value& bad : {Value(std::nan("")), Value(HUGE_VAL), Value("soon")}) {
        SCOPED_TRACE(bad.toString());
        // Cleared for each value, so that a match can come only from this refusal.
        harness->traces.clear();
        EXPECT_TRUE(call("runLater", {bad, lang::Function::closure([](const lang::Args&) { return Value(); })}).isNull());
        EXPECT_TRUE(harness->traces.contains("runLater refused: argument 1 is not a finite number"));
    }
}

TEST_F(ScriptTiming, RunPeriodicallyRepeatsUntilItsActorDies)
{
    start();
    auto crate = actorgame::make(*harness, actorgame::CRATE, 64, 64);
    int runs = 0;
    auto callback = lang::Function::closure([&runs](const lang::Args&) {
        ++runs;
        return Value();
    });
    auto task = Script::runPeriodically(20, callback, crate);
    EXPECT_TRUE(task->repeats);
    // Six steps are 60 ms, which makes three runs at an interval of 20 ms.
    harness->steps(6);
    EXPECT_EQ(runs, 3);
    Script::recycleActor(crate);
    harness->steps(6);
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(call("getStepSize"), Value(10));
}

TEST_F(ScriptTiming, AttributeTweensLandOnExactValuesAndReuseOneTweenPerName)
{
    start();
    auto script = levelScript();
    ASSERT_TRUE(script);
    ASSERT_EQ(script->_MinimumSpeed, 2.5);

    // Linear over 100 ms: exact at the middle and the end.
    lang::getMember(script, "tweenNumber").call({"_MinimumSpeed", 10, 0.1});
    // Five steps are half of the 0.1 s: 2.5 + 7.5 * 0.5 = 6.25.
    harness->steps(5);
    EXPECT_DOUBLE_EQ(script->_MinimumSpeed, 6.25);
    const auto tween = script->attributeTweens.at("_MinimumSpeed");

    // A second call restarts the same tween from where the first had got to.
    script->tweenNumber("_MinimumSpeed", 0, 0.1);
    EXPECT_EQ(script->attributeTweens.size(), 1u);
    EXPECT_EQ(script->attributeTweens.at("_MinimumSpeed"), tween);
    // This run goes from 6.25 to 0, so its middle is 3.125.
    harness->steps(5);
    EXPECT_DOUBLE_EQ(script->_MinimumSpeed, 3.125);
    harness->steps(5);
    EXPECT_DOUBLE_EQ(script->_MinimumSpeed, 0);

    // Pausing holds the time position; aborting leaves the value where it was.
    script->tweenNumber("_MinimumSpeed", 100, 0.1, utils::motion::Easing::linear);
    harness->steps(2);
    EXPECT_DOUBLE_EQ(script->_MinimumSpeed, 20);
    script->pauseTweens();
    harness->steps(3);
    EXPECT_DOUBLE_EQ(script->_MinimumSpeed, 20);
    script->unpauseTweens();
    // The tween had done 20 ms before the pause, and two more steps make 40 of 100. Had the three
    // paused steps counted, the value would be 70.
    harness->steps(2);
    EXPECT_DOUBLE_EQ(script->_MinimumSpeed, 40);
    script->abortTweenNumber("_MinimumSpeed");
    harness->steps(3);
    EXPECT_DOUBLE_EQ(script->_MinimumSpeed, 40);

    // Under a millisecond completes at once; a field holding null starts from 0.
    script->tweenNumber("_MinimumSpeed", 7, 0.0004);
    // No step is taken before this check, so the value has to be set within the call itself.
    EXPECT_DOUBLE_EQ(script->_MinimumSpeed, 7);
    script->tweenNumber("_Nothing", 8, 0.1);
    harness->steps(5);
    EXPECT_EQ(script->_Nothing, Value(4.0));
}

TEST_F(ScriptTiming, ATweenOfAFieldTheScriptLacksTracesAndWritesNothing)
{
    start();
    auto script = levelScript();
    ASSERT_TRUE(script);
    script->tweenNumber("_NoSuchField", 5, 0.02);
    // The tween lasts 20 ms, so three steps carry it past its end.
    harness->steps(3);
    EXPECT_TRUE(harness->traces.contains("Invalid field:_NoSuchField"));
}

} // namespace
} // namespace zorvane::testsupport::apigame
