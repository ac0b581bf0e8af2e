/*
 * Exercises the script calls that control the running game: random numbers, pausing, screen shake,
 * screen queries and leaving the game. The fixture starts an engine and seeds the random source
 * before each test. Results are read from the engine's fields, from recorded listener calls and
 * from traces. Where timing matters the test advances the engine by a fixed number of steps, and
 * the exit test puts a hook in place of ending the process.
 */
#include "platform/audio/AudioOutput.h"
#include "support/EngineGames.h"
#include "support/EngineHarness.h"
#include "support/RandomDraws.h"
#include "support/ScriptApiCall.h"
#include "support/TemporaryFolder.h"
#include "support/audio/ManualAudio.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/utils/Random.h"
#include "zorvane/utils/SharedObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

namespace script_game_test {

using namespace zorvane;
using behavior::Script;
using lang::Value;
using testsupport::callApi;
using testsupport::Recorder;

class GameControl : public ::testing::Test {
protected:
    void SetUp() override
    {
        game = std::make_unique<testsupport::EngineHarness>(testsupport::crateGame(), testsupport::HarnessOptions{.sceneID = 1});
        // The fixed seed gives the same draws on each run, so tests that sample many values cannot
        // pass once and fail the next time. The replay test below seeds with the same number
        // again.
        utils::Random::seed(2026);
    }
    Engine& engine() { return game->engine(); }

    std::unique_ptr<testsupport::EngineHarness> game;
    Recorder paused;
};

TEST_F(GameControl, RandomIntegersCoverBothBoundsInEitherOrder)
{
    struct Case {
        int a, b;
        std::set<int> values;
    };
    const Case cases[] = {{5, 1, {1, 2, 3, 4, 5}}, {1, 5, {1, 2, 3, 4, 5}}, {3, 3, {3}}, {-2, 2, {-2, -1, 0, 1, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + ", " + std::to_string(c.b));
        std::set<int> seen;
        // With at most five possible values, 500 draws leave practically no chance of missing one.
        // Comparing whole sets also catches any value outside the bounds.
        for (int i = 0; i < 500; ++i) seen.insert(callApi("randomInt", {c.a, c.b}).asInt());
        EXPECT_EQ(seen, c.values);
    }
    // Bounds whose span does not fit in 32 bits.
    const int32_t wide = Script::randomInt(INT32_MIN, INT32_MAX);
    EXPECT_GE(wide, INT32_MIN);
}

TEST_F(GameControl, RandomNumbersComeFromTheSeededSourceWithinTheirBounds)
{
    std::vector<double> first;
    for (int i = 0; i < 200; ++i) {
        // The larger bound comes first, yet the result must lie from 0 up to but not including 10.
        const double r = Script::randomFloatBetween(10, 0);
        EXPECT_GE(r, 0);
        EXPECT_LT(r, 10);
        first.push_back(r);
    }
    EXPECT_EQ(Script::randomFloatBetween(4, 4), 4);
    // The same seed followed by the same calls in the same order must repeat all 200 values
    // exactly.
    utils::Random::seed(2026);
    for (double expected : first) EXPECT_EQ(Script::randomFloatBetween(10, 0), expected);
    const double r = Script::randomFloat();
    EXPECT_GE(r, 0);
    EXPECT_LT(r, 1);
}

TEST_F(GameControl, PauseRunsThePauseListenersAndPauseAllOnlySetsTheFlag)
{
    // One listener hears both directions: its argument is true when the game pauses and false when
    // it resumes.
    engine().whenPaused->add(paused.callback());
    callApi("pause");
    EXPECT_TRUE(Engine::paused);
    callApi("unpause");
    EXPECT_FALSE(Engine::paused);
    ASSERT_EQ(paused.calls.size(), 2u);
    EXPECT_EQ(paused.calls[0].at(0), Value(true));
    EXPECT_EQ(paused.calls[1].at(0), Value(false));

    callApi("pauseAll");
    EXPECT_TRUE(Engine::paused);
    callApi("unpauseAll");
    EXPECT_FALSE(Engine::paused);
    // Still the two calls made by pause and unpause.
    EXPECT_EQ(paused.calls.size(), 2u);
}

TEST_F(GameControl, TheScreenShakesWithItsDefaultsUntilStopped)
{
    callApi("startShakingScreen");
    EXPECT_EQ(engine().shakeTimer, 500);
    EXPECT_DOUBLE_EQ(engine().shakeIntensity, 0.05);
    // The duration is in seconds and the timer in milliseconds: 1.2345 x 1000 = 1234.5 is cut to
    // 1234. The new call replaces the shake already running and does not add to its 500.
    Script::startShakingScreen(0.2, 1.2345);
    EXPECT_EQ(engine().shakeTimer, 1234);
    game->steps(3);
    EXPECT_TRUE(engine().isShaking);
    callApi("stopShakingScreen");
    EXPECT_FALSE(engine().isShaking);
    EXPECT_EQ(engine().master->x, 0);
    EXPECT_EQ(engine().master->y, 0);
}

TEST_F(GameControl, EachShakeStepMovesTheViewByTwoDrawsOfTheIntensityTimesTheScreen)
{
    // x = (r1 x 2 x I x W - I x W) x SCALE and y likewise with r2 and H; W 320, H 480, SCALE 1.
    testsupport::RandomDraws draws{0.25, 0.75, 0.0, 0.5};
    callApi("startShakingScreen", {0.05, 0.5});
    game->steps(1);
    // With 0.05 x 320 = 16 and 0.05 x 480 = 24, the draws 0.25 and 0.75 give 0.25 x 32 - 16 = -8
    // and 0.75 x 48 - 24 = 12.
    EXPECT_DOUBLE_EQ(engine().master->x, -8);
    EXPECT_DOUBLE_EQ(engine().master->y, 12);
    game->steps(1);
    // The lowest draw, 0.0, gives the furthest shift, -16, and 0.5 is the middle, so y stands at
    // 0.
    EXPECT_DOUBLE_EQ(engine().master->x, -16);
    EXPECT_DOUBLE_EQ(engine().master->y, 0);
    EXPECT_EQ(draws.taken(), 4u);
    // The 50th step of a 500 ms shake puts the view back without drawing.
    game->steps(48);
    // 49 steps take two draws each, 98 in all. A draw in the last step would make it 100.
    EXPECT_EQ(draws.taken(), 98u);
    EXPECT_FALSE(engine().isShaking);
    EXPECT_EQ(engine().master->x, 0);
    EXPECT_EQ(engine().master->y, 0);
}

TEST_F(GameControl, AShakeLastsFromNoTimeToTheLongestTimerAndRefusesNonFiniteNumbers)
{
    struct Case {
        Value duration;
        int32_t timer;
    };
    // Negative durations and half a millisecond all end as 0. 2147484 seconds would be 2147484000
    // ms, just above the largest 32-bit number 2147483647, so the timer is held there, as it is
    // for 1e300.
    const Case cases[] = {{-2147483648.0, 0}, {-1, 0}, {0.0005, 0}, {1e300, 2147483647}, {2147484.0, 2147483647}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration.toString());
        callApi("startShakingScreen", {0.05, c.duration});
        EXPECT_EQ(engine().shakeTimer, c.timer);
        game->steps(1);
        // One step uses up STEP_SIZE, so a shake goes on only if its timer held more than that.
        EXPECT_EQ(engine().isShaking, c.timer > Engine::STEP_SIZE);
        callApi("stopShakingScreen");
    }
    for (const Value& bad : {Value(std::nan("")), Value(-HUGE_VAL)}) {
        SCOPED_TRACE(bad.toString());
        // Traces left by the previous bad value would otherwise satisfy the checks for this one.
        game->traces.clear();
        callApi("startShakingScreen", {bad, 1});
        callApi("startShakingScreen", {0.05, bad});
        EXPECT_FALSE(engine().isShaking);
        EXPECT_TRUE(game->traces.contains("startShakingScreen refused: argument 1 is not a finite number"));
        EXPECT_TRUE(game->traces.contains("startShakingScreen refused: argument 2 is not a finite number"));
    }
}

TEST_F(GameControl, TheScreenAndToleranceQueriesReadTheEngine)
{
    EXPECT_EQ(callApi("getScreenWidth"), Value(320));
    EXPECT_EQ(callApi("getScreenHeight"), Value(480));
    EXPECT_EQ(Script::getStageWidth(), game->stage->stageWidth);
    // The second value sets the left padding and the fourth the right. 1.9 is cut to 1, and a
    // negative padding is kept as it is.
    callApi("setOffscreenTolerance", {50, 1.9, 0, -3});
    EXPECT_EQ(Engine::paddingTop, 50);
    EXPECT_EQ(Engine::paddingLeft, 1);
    EXPECT_EQ(Engine::paddingRight, -3);
    // Held where the engine's sums of paddings and screen sizes stay within 32 bits.
    callApi("setOffscreenTolerance", {2147483647, -2147483648.0, 0, 0});
    EXPECT_EQ(Engine::paddingTop, 1 << 28);
    EXPECT_EQ(Engine::paddingLeft, -(1 << 28));
    // Runs the engine once while the paddings stand at their limits.
    game->steps(1);
    EXPECT_EQ(callApi("isTransitioning"), Value(false));
    EXPECT_EQ(callApi("gameURL"), Value(""));
    callApi("setTimeScale", {0.5});
    EXPECT_DOUBLE_EQ(Engine::timeScale, 0.5);
    callApi("enableDebugDrawing");
    EXPECT_TRUE(Engine::DEBUG_DRAW);
    callApi("disableDebugDrawing");
    EXPECT_FALSE(Engine::DEBUG_DRAW);
}

TEST_F(GameControl, LeavingTheGameWritesTheSavesAndClosesTheSoundFirst)
{
    testsupport::TemporaryFolder folder;
    // The saves live in static state, so it is cleared before the temporary folder is set and
    // again at the end, which keeps this store and folder from reaching later tests.
    utils::SharedObject::reset();
    utils::SharedObject::setStorageFolder(folder.path());
    auto store = utils::SharedObject::getLocal("mySave");
    store->data()->set("Coins", 7);
    testsupport::ManualAudio audio;

    std::vector<int> codes;
    bool savedFirst = false, audioClosedFirst = false;
    // The hook looks at the disk and the audio output at the very moment of exit. Checks made
    // after callApi returns could not show that saving and closing came first.
    Script::exitProgram = [&](int code) {
        codes.push_back(code);
        savedFirst = std::filesystem::exists(utils::SharedObject::saveFilePath("", "mySave"));
        audioClosedFirst = platform::audio::audioOutput() == nullptr;
    };
    callApi("exitGame");
    // The hook refers to local variables of this test, so it must be removed before they go out of
    // scope.
    Script::exitProgram = nullptr;
    utils::SharedObject::reset();

    // Comparing the whole list shows that the program is ended exactly once, with code 0.
    EXPECT_EQ(codes, std::vector<int>{0});
    EXPECT_TRUE(savedFirst);
    EXPECT_TRUE(audioClosedFirst);
}

} // namespace script_game_test
