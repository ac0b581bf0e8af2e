/*
 * Steps tweens by hand with TweenManager::update(milliseconds), so no test waits for a real clock.
 * Calling tween() on an object starts a run and lists it in activeObjects. Updates then advance
 * its time, recompute its value and call onUpdate, until the run reaches its length, leaves that
 * list, appears in finishedObjects and calls onComplete. Both lists are static and shared by all
 * the tests, so the fixture resets them around each one.
 */
#include "zorvane/utils/motion/TweenManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tween_manager_test {

using namespace zorvane::utils::motion;

// The callbacks capture a test's local variables by reference. A tween left listed after its test
// could call into variables that no longer exist, hence the reset after a test as well as before
// it.
class TweenManagerTest : public ::testing::Test {
protected:
    void SetUp() override { TweenManager::resetStatics(); }
    void TearDown() override { TweenManager::resetStatics(); }

    // Returns a count, not a yes or no, so that a tween listed twice by a restart shows up as 2.
    static std::size_t listed(const TweenObject& tween)
    {
        std::size_t count = 0;
        for (const TweenPtr& t : TweenManager::activeObjects) count += t.get() == &tween;
        return count;
    }
    static bool finishedThisStep(const TweenObject& tween)
    {
        for (const TweenPtr& t : TweenManager::finishedObjects) {
            if (t.get() == &tween) return true;
        }
        return false;
    }
};

TEST_F(TweenManagerTest, ARunOfLengthZeroCompletesInsideTheStartCall)
{
    auto tween = std::make_shared<TweenFloat>();
    std::vector<std::string> calls;
    tween->doOnUpdate([&] { calls.push_back("update"); }).doOnComplete([&] { calls.push_back("complete"); });
    // Length 0 completes before this call returns, so the callbacks have to be attached first. The
    // stored duration becomes 1, which keeps time / duration defined.
    tween->tween(3, 8, Easing::quadIn, 0);
    EXPECT_EQ(tween->value, 8.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"update", "complete"}));
    EXPECT_FALSE(tween->active);
    EXPECT_TRUE(tween->finished);
    EXPECT_EQ(tween->duration, 1);
    EXPECT_EQ(listed(*tween), 0u);
    EXPECT_TRUE(finishedThisStep(*tween));
    TweenManager::update(10);
    EXPECT_FALSE(finishedThisStep(*tween));
    EXPECT_FALSE(tween->updated);
}

TEST_F(TweenManagerTest, RunsCompleteInTheStepThatReachesTheirLength)
{
    struct Case { int32_t length; int32_t step; int stepsToComplete; };
    // The step count is the length divided by the step, rounded up. For 100 at 30 the time runs
    // 30, 60, 90 and then stops at 100, not 120.
    const Case cases[] = {{15, 10, 2}, {100, 10, 10}, {100, 30, 4}, {100, 40, 3}, {250, 30, 9}, {1, 10, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " ms at " << c.step << " ms steps");
        auto tween = std::make_shared<TweenFloat>();
        int completions = 0;
        tween->tween(0, 100, Easing::linear, c.length).doOnComplete([&] { ++completions; });
        int steps = 0;
        // The limit turns a tween that never completes into a failed check instead of an endless
        // loop.
        while (tween->active && steps < 1000) {
            TweenManager::update(c.step);
            ++steps;
            if (tween->active) {
                EXPECT_DOUBLE_EQ(tween->value, 100.0 * tween->time / c.length);
            }
        }
        EXPECT_EQ(steps, c.stepsToComplete);
        EXPECT_EQ(tween->time, c.length);
        EXPECT_EQ(tween->value, 100.0);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenManagerTest, ValuesBlendStartAndEndAlongTheCurve)
{
    auto pair = std::make_shared<TweenFloat2>();
    pair->tween(10, 20, -4, 4, Easing::quadIn, 40);
    TweenManager::update(10);
    // Time 10 of 40 is progress 0.25, which quadIn turns into 0.0625, so value1 is 9.375 + 1.25 =
    // 10.625.
    EXPECT_DOUBLE_EQ(pair->value1, 10 * (1 - 0.0625) + 0.0625 * 20);
    EXPECT_DOUBLE_EQ(pair->value2, -4 * (1 - 0.0625) + 0.0625 * 4);
    TweenManager::update(30);
    EXPECT_EQ(pair->value1, 20.0);
    EXPECT_EQ(pair->value2, 4.0);

    auto overshoot = std::make_shared<TweenFloat>();
    // backOut gives about 1.088 at the middle, so the blend must not clamp the curve's result to
    // the end value.
    overshoot->tween(0, 1, Easing::backOut, 100);
    TweenManager::update(50);
    EXPECT_GT(overshoot->value, 1.0);
}

TEST_F(TweenManagerTest, AStepOfZeroStillRecomputesAndReportsAnUpdate)
{
    auto tween = std::make_shared<TweenFloat>();
    int updates = 0;
    tween->tween(5, 9, nullptr, 100).doOnUpdate([&] { ++updates; });
    EXPECT_EQ(tween->easing, Easing::linear);
    // The value is worked out afresh from start, end and time, so a value written from outside
    // lasts only until the next update.
    tween->value = -1;
    TweenManager::update(0);
    EXPECT_EQ(tween->value, 5.0);
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(tween->updated);
}

TEST_F(TweenManagerTest, RestartingARunningTweenKeepsOneEntryAndStartsOver)
{
    auto tween = std::make_shared<TweenFloat>();
    tween->tween(0, 10, Easing::linear, 100);
    TweenManager::update(50);
    tween->paused = true;
    tween->tween(20, 30, Easing::linear, 100);
    EXPECT_EQ(listed(*tween), 1u);
    EXPECT_EQ(tween->value, 20.0);
    EXPECT_EQ(tween->time, 0);
    EXPECT_FALSE(tween->paused);
    TweenManager::update(50);
    EXPECT_EQ(tween->value, 25.0);
}

TEST_F(TweenManagerTest, ATweenRestartedFromItsOwnCompletionRunsAgainOncePerRun)
{
    auto tween = std::make_shared<TweenTimer>();
    int completions = 0;
    // The finishing step must not drop a run started from this callback. Nor does that run advance
    // in the same step: completions fall on steps 3, 6 and 9, and step 10 brings the time to 10.
    tween->doOnComplete([&] {
        ++completions;
        tween->tween(30);
    });
    tween->tween(30);
    for (int step = 0; step < 9; ++step) TweenManager::update(10);
    EXPECT_EQ(completions, 3);
    EXPECT_EQ(listed(*tween), 1u);
    EXPECT_EQ(TweenManager::activeObjects.size(), 1u);
    TweenManager::update(10);
    EXPECT_EQ(tween->time, 10);
    tween->onComplete = nullptr; // the callback holds the tween: break the cycle
}

TEST_F(TweenManagerTest, APausedTweenStandsStillAndCanStillBeCancelled)
{
    auto tween = std::make_shared<TweenFloat>();
    int updates = 0;
    tween->tween(0, 100, Easing::linear, 100).doOnUpdate([&] { ++updates; });
    TweenManager::update(10);
    tween->paused = true;
    TweenManager::update(10);
    EXPECT_EQ(tween->time, 10);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(listed(*tween), 1u);
    TweenManager::cancel(*tween);
    EXPECT_EQ(listed(*tween), 0u);
    EXPECT_FALSE(tween->paused);
    EXPECT_FALSE(tween->active);
    // Cancelling keeps the value reached so far, whereas finish() jumps to the end value and calls
    // onComplete.
    EXPECT_EQ(tween->value, 10.0);
}

TEST_F(TweenManagerTest, CancelAndFinishLeaveAnUnlistedTweenAlone)
{
    auto tween = std::make_shared<TweenFloat>();
    int calls = 0;
    tween->tween(0, 1, Easing::linear, 10).doOnComplete([&] { ++calls; });
    TweenManager::update(10);
    ASSERT_TRUE(tween->finished);
    TweenManager::cancel(*tween);
    EXPECT_TRUE(tween->finished);
    // The tween is no longer listed, so finish() must not report its completion a second time.
    TweenManager::finish(*tween);
    EXPECT_EQ(calls, 1);

    auto idle = std::make_shared<TweenFloat>();
    TweenManager::finish(*idle);
    EXPECT_FALSE(idle->finished);
}

TEST_F(TweenManagerTest, FinishCompletesARunAtOnceEvenWhenPaused)
{
    auto tween = std::make_shared<TweenFloat>();
    int completions = 0;
    tween->tween(0, 4, Easing::linear, 100).doOnComplete([&] { ++completions; });
    tween->paused = true;
    TweenManager::finish(*tween);
    EXPECT_EQ(tween->value, 4.0);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(listed(*tween), 0u);
    tween->tween(0, 4, Easing::linear, 100);
    EXPECT_EQ(listed(*tween), 1u);
}

TEST_F(TweenManagerTest, TweensCompletingTogetherReportLaterListedFirst)
{
    std::vector<std::string> order;
    auto first = std::make_shared<TweenTimer>();
    auto second = std::make_shared<TweenTimer>();
    first->tween(10).doOnComplete([&] { order.push_back("first"); });
    second->tween(10).doOnComplete([&] { order.push_back("second"); });
    TweenManager::update(10);
    // A step visits later listed tweens first, so callbacks must not rely on the order in which
    // tweens were started.
    EXPECT_EQ(order, (std::vector<std::string>{"second", "first"}));
}

TEST_F(TweenManagerTest, CallbacksMayCancelTweensNotYetVisitedAndStartNewOnes)
{
    auto early = std::make_shared<TweenFloat>();
    auto late = std::make_shared<TweenFloat>();
    auto started = std::make_shared<TweenFloat>();
    int earlyUpdates = 0;
    early->tween(0, 1, Easing::linear, 100).doOnUpdate([&] { ++earlyUpdates; });
    late->tween(0, 1, Easing::linear, 100).doOnUpdate([&] {
        // `late` was listed second and is visited first, so `early` is cancelled before its turn
        // and never reports an update.
        TweenManager::cancel(*early);
        // Without this check the second step would start the run over and set its time back to 0.
        if (!started->active) started->tween(0, 1, Easing::linear, 100);
    });
    TweenManager::update(10);
    EXPECT_EQ(earlyUpdates, 0);
    EXPECT_EQ(started->time, 0);
    TweenManager::update(10);
    EXPECT_EQ(started->time, 10);
}

TEST_F(TweenManagerTest, ANegativeLengthCompletesAtTheNextUpdate)
{
    auto tween = std::make_shared<TweenFloat>();
    tween->tween(1, 2, Easing::linear, -5);
    // Unlike length 0, a negative length does not complete inside the start call.
    EXPECT_TRUE(tween->active);
    TweenManager::update(10);
    EXPECT_TRUE(tween->finished);
    EXPECT_EQ(tween->value, 2.0);
}

TEST_F(TweenManagerTest, ATimerCompletesInTheStepThatCountsItsTime)
{
    auto timer = TweenManager::timer(250);
    EXPECT_EQ(listed(*timer), 1u);
    int step = 0;
    int firedAt = -1;
    timer->doOnComplete([&] { firedAt = step; });
    // `step` is declared outside the loop because the callback reads it. Running on to 30 would
    // expose a second firing, which would overwrite the 25.
    for (step = 1; step <= 30; ++step) TweenManager::update(10);
    EXPECT_EQ(firedAt, 25);
}

TEST_F(TweenManagerTest, TheUpdatedFlagLastsUntilTheNextStepAfterCompletion)
{
    auto tween = std::make_shared<TweenFloat>();
    tween->tween(0, 1, Easing::linear, 20);
    EXPECT_FALSE(tween->updated);
    TweenManager::update(10);
    EXPECT_TRUE(tween->updated);
    TweenManager::update(10);
    EXPECT_TRUE(tween->updated);
    // The tween has already left the active list, yet this step still has to clear its flag.
    TweenManager::update(10);
    EXPECT_FALSE(tween->updated);
}

} // namespace tween_manager_test
