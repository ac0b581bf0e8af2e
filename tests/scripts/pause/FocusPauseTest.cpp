// The window going out of focus, as the desktop window tells the stage: in a running level the
// pause screen opens as its button's tap would and stays open when the window comes back, and a
// Resume made while the window is away holds; at the level's start it opens once the level shows,
// before the hero drops in; a death lets the level start again and the screen opens in the level
// as it comes back; at the end card, in the switch to the page and on the front-end scenes
// nothing pauses; in the scrolling level the floating button closes what the focus opened. The
// desktop's pause keys open the same screen: P, and Escape out of full screen.
#include "scripts/level/LevelRun.h"
#include "scripts/level/LevelTaps.h"

#include "platform/display/Event.h"
#include "scripts/frontend/MenuSupport.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/models/scene/Layer.h"
#include "zorvane/models/scene/layers/RegularLayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>

namespace focus_pause_test {

using levelrun::ActorPtr;
using levelrun::LevelRun;
using levelrun::walking;
using zorvane::Engine;
using zorvane::behavior::Script;

namespace {

constexpr int RESUME = 57, RESTART = 59, EXIT = 61;
constexpr int SPIKES = 702;

// The window's focus as the desktop window reports it: the stage's own events, which the engine
// listens to. The engine's focus flag outlives every engine, so the next test starts in focus
// whatever this one left.
struct Window {
    LevelRun& run;
    void away() { run.game->stage->dispatchEvent(std::string(platform::display::DEACTIVATE)); }
    void back() { run.game->stage->dispatchEvent(std::string(platform::display::ACTIVATE)); }
    ~Window() { Engine::inFocus = true; }
};

bool paused(LevelRun& run) { return run.engine().isPaused(); }

bool menuShown()
{
    for (int type : {RESUME, RESTART, EXIT})
        if (scripts::menu::liveActorsOfType(type).empty()) return false;
    return true;
}

bool anyMenuButton()
{
    for (int type : {RESUME, RESTART, EXIT})
        if (!scripts::menu::liveActorsOfType(type).empty()) return true;
    return false;
}

ActorPtr pauseButton() { return Script::getValueForScene("LevelBehavior", "_PauseButton").as<zorvane::models::Actor>(); }

// The cover that slides off the view at the level's start has gone.
bool coverOff()
{
    auto cover = Script::getValueForScene("LevelBehavior", "_Cover").as<zorvane::models::Actor>();
    return cover && cover->alpha == 0;
}

bool buttonActive()
{
    auto button = pauseButton();
    return button && button->getValue("PauseButtonBehavior", "_SelfActive").asBool();
}

// Dropped in, landed and on his way for a fifth of a second.
[[nodiscard]] bool runsOn(LevelRun& run)
{
    int steady = 0;
    return run.until([&] {
        steady = walking(run) ? steady + 1 : 0;
        return steady >= 20;
    }, 600);
}

// The window goes while level 1 runs, its button answering taps: true once that came and the
// engine is paused.
[[nodiscard]] bool awayWhileItRuns(LevelRun& run, Window& window)
{
    if (!runsOn(run) || paused(run) || !buttonActive()) return false;
    window.away();
    return paused(run);
}

// A finger on Resume where it shows now; false when there is none.
[[nodiscard]] bool touchResume(LevelRun& run)
{
    auto resume = scripts::menu::lastLiveActorOfType(RESUME);
    if (!resume) return false;
    run.touch(resume->getXCenter() - Script::getScreenX(), resume->getYCenter() - Script::getScreenY());
    return true;
}

// The hero's place in the scene, which no paused step changes.
std::pair<double, double> heroAt(LevelRun& run) { return {run.hero()->getX(false), run.hero()->getY(false)}; }

} // namespace

// Away in the middle of level 1: the pause screen is open before the next step, with the hero
// held, and it stays open when the window comes back; Resume then plays on.
TEST(FocusPause, LostInARunningLevelOpensThePauseScreenAndComingBackLeavesItOpen)
{
    LevelRun run(1);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    Window window{run};
    ASSERT_TRUE(awayWhileItRuns(run, window));
    EXPECT_TRUE(menuShown());
    EXPECT_EQ(pauseButton()->getAnimation(), "In");
    const auto held = heroAt(run);
    for (int i = 0; i < 30; ++i) run.frame();
    EXPECT_EQ(heroAt(run), held);

    window.back();
    for (int i = 0; i < 100; ++i) run.frame();
    EXPECT_TRUE(paused(run)) << "coming back closed the pause screen";
    EXPECT_TRUE(menuShown());
    EXPECT_EQ(heroAt(run), held);

    ASSERT_TRUE(touchResume(run));
    ASSERT_TRUE(run.until([&] { return !paused(run); }, 40));
    for (int i = 0; i < 20; ++i) run.frame();
    EXPECT_NE(heroAt(run), held);
}

// A Resume made while the window is still away is the player's own: the level plays on, and the
// screen does not open again until the window goes once more.
TEST(FocusPause, AResumeWhileTheWindowIsStillAwayHolds)
{
    LevelRun run(1);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    Window window{run};
    ASSERT_TRUE(awayWhileItRuns(run, window));
    for (int i = 0; i < 30; ++i) run.frame();
    ASSERT_TRUE(touchResume(run));
    ASSERT_TRUE(run.until([&] { return !paused(run); }, 40));
    for (int i = 0; i < 100; ++i) {
        run.frame();
        ASSERT_FALSE(paused(run)) << "opened again " << i << " frames after the Resume";
    }
    window.back();
    window.away();
    EXPECT_TRUE(paused(run));
}

// Away in the 300 ms in which the screen closes after Resume, while the engine is still paused:
// the screen opens again as soon as the closing step has let the level go.
TEST(FocusPause, LostWhileTheScreenClosesOpensItAgain)
{
    LevelRun run(1);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    Window window{run};
    ASSERT_TRUE(awayWhileItRuns(run, window));
    window.back();
    for (int i = 0; i < 30; ++i) run.frame();
    ASSERT_TRUE(touchResume(run));
    ASSERT_TRUE(run.until([&] { return pauseButton()->getValue("PauseButtonBehavior", "_IsUnpausing").asBool(); }, 20));

    window.away();
    ASSERT_TRUE(run.until([&] { return !pauseButton()->getValue("PauseButtonBehavior", "_IsUnpausing").asBool(); }, 40));
    EXPECT_TRUE(paused(run)) << "the level runs with the window away";
    for (int i = 0; i < 30; ++i) run.frame();
    EXPECT_TRUE(paused(run));
    EXPECT_TRUE(menuShown());
}

// The first half second, in which the button answers nothing and the cover slides off the view:
// a window that goes then and stays away finds the screen open from the moment the level shows,
// before the hero drops in; one that is back by then finds the level running.
struct EarlyLoss {
    const char* what;
    int backAtFrame; // -1: stays away
    bool opens;
};

void PrintTo(const EarlyLoss& c, std::ostream* os) { *os << c.what; }

class FocusPauseEarly : public testing::TestWithParam<EarlyLoss> {};

TEST_P(FocusPauseEarly, LostInTheFirstHalfSecondOpensOnceTheLevelShowsWhileTheWindowIsAway)
{
    LevelRun run(1);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    Window window{run};
    for (int i = 0; i < 10; ++i) run.frame();
    ASSERT_TRUE(pauseButton());
    ASSERT_FALSE(buttonActive()) << "the button already answers";

    window.away();
    EXPECT_FALSE(paused(run));
    int openedAt = -1, shownAt = -1;
    for (int i = 0; i < 150 && openedAt < 0; ++i) {
        if (run.frameNo == GetParam().backAtFrame) window.back();
        run.frame();
        if (shownAt < 0 && buttonActive() && coverOff()) shownAt = run.frameNo;
        if (paused(run)) openedAt = run.frameNo;
    }
    if (!GetParam().opens) {
        EXPECT_EQ(openedAt, -1);
        EXPECT_FALSE(anyMenuButton());
        return;
    }
    ASSERT_GE(openedAt, 0) << "the screen never opened";
    EXPECT_TRUE(coverOff()) << "the start's cover is held over the view";
    EXPECT_LE(openedAt, shownAt + 1) << "the level showed at frame " << shownAt << " (-1: not before the opening)";
    EXPECT_TRUE(menuShown());
    EXPECT_EQ(run.hero()->alpha, 0) << "the hero came in before the screen opened";
}

INSTANTIATE_TEST_SUITE_P(Level, FocusPauseEarly,
                         testing::Values(EarlyLoss{"stays away", -1, true}, EarlyLoss{"back at 0.3 s", 30, false}),
                         [](const testing::TestParamInfo<EarlyLoss>& info) { return info.param.opens ? "StaysAway" : "BackEarly"; });

// Away as he dies, right after the blow, before the cover comes down: the death runs its course
// under no pause screen and the level starts again; the screen opens in the level as it comes
// back, once its start has shown it, before he drops in. Touched by spikes the cover comes at
// once; killed by a hazard's word (the moving spikes', the enemies', the bosses') 0.2 s later.
enum class Kill { Touch, Told };

void PrintTo(Kill k, std::ostream* os) { *os << (k == Kill::Touch ? "touched by spikes" : "killed by a hazard's word"); }

class FocusPauseDeath : public testing::TestWithParam<Kill> {};

TEST_P(FocusPauseDeath, LostAsTheHeroDiesOpensInTheRestartedLevel)
{
    LevelRun run(1);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    Window window{run};
    ASSERT_TRUE(runsOn(run));
    auto h = run.hero();
    if (GetParam() == Kill::Touch) {
        auto layer = std::dynamic_pointer_cast<zorvane::models::scene::layers::RegularLayer>(h->getLayer());
        Script::createRecycledActorOnLayer(Script::getActorType(SPIKES), h->getX(), h->getY() + h->getHeight() - 24, layer);
        ASSERT_TRUE(run.until([&] { return run.heroValue("_InTransition").asBool(); }, 5)) << "he was not killed";
    } else {
        h->say("PlayerBehavior", "_customEvent_KilledByMovSpike", {});
        ASSERT_TRUE(run.heroValue("_Killed").asBool()) << "he was not killed";
    }
    const ActorPtr dyingLevelsButton = pauseButton();

    window.away();
    bool pausedOnTheWay = paused(run);
    ASSERT_TRUE(run.until([&] {
        pausedOnTheWay = pausedOnTheWay || paused(run);
        return pauseButton() && pauseButton() != dyingLevelsButton;
    }, 100)) << "the level did not start again";
    EXPECT_FALSE(pausedOnTheWay) << "the screen opened over the death";
    ASSERT_TRUE(run.until([&] { return paused(run); }, 100));
    EXPECT_TRUE(coverOff()) << "the start's cover is held over the view";
    EXPECT_TRUE(menuShown());
    EXPECT_EQ(run.hero()->alpha, 0) << "the hero came in before the screen opened";
    EXPECT_EQ(run.tracesWith("Cannot pause while scene is transitioning."), 0);
}

INSTANTIATE_TEST_SUITE_P(LevelOne, FocusPauseDeath, testing::Values(Kill::Touch, Kill::Told),
                         [](const testing::TestParamInfo<Kill>& info) {
                             return std::string(info.param == Kill::Touch ? "TouchedBySpikes" : "KilledByAHazardsWord");
                         });

// Level 1 played to the end of its run, where the level is over: away over the end card, or in
// the switch from it to the page, nothing pauses, no pause menu shows, and the page runs.
struct LevelOver {
    const char* name;
    bool (*came)(LevelRun&);
};

void PrintTo(const LevelOver& c, std::ostream* os) { *os << c.name; }

bool endCardDown(LevelRun&) { return !Script::getValueForScene("LevelBehavior", "_CoinCounter").isNull(); }
bool leavingForThePage(LevelRun& run) { return Script::isTransitioning() && run.scene() == 1; }

class FocusPauseOver : public testing::TestWithParam<LevelOver> {};

TEST_P(FocusPauseOver, LostWhenTheLevelIsOverPausesNothing)
{
    LevelRun run(1);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    Window window{run};
    for (const auto& tap : levelrun::taps::levelOne()) ASSERT_TRUE(levelrun::tapWhenReady(run, tap, 1500)) << tap.what;
    ASSERT_TRUE(run.until([&] { return GetParam().came(run); }, 2000)) << "the moment never came";
    ASSERT_TRUE(buttonActive());

    window.away();
    ASSERT_TRUE(run.until([&] {
        EXPECT_FALSE(paused(run)) << "frame " << run.frameNo;
        return run.scene() != 1 || paused(run);
    }, 1500)) << "the level was never left";
    for (int i = 0; i < 100 && !paused(run); ++i) run.frame();
    EXPECT_FALSE(paused(run));
    EXPECT_FALSE(anyMenuButton());
    EXPECT_EQ(run.tracesWith("Cannot pause while scene is transitioning."), 0);
}

INSTANTIATE_TEST_SUITE_P(LevelOne, FocusPauseOver,
                         testing::Values(LevelOver{"EndCard", endCardDown}, LevelOver{"SwitchToThePage", leavingForThePage}),
                         [](const testing::TestParamInfo<LevelOver>& info) { return std::string(info.param.name); });

// The title and a level-select page have nothing to hold: they play on with the window away.
struct FrontEnd {
    int scene;
    const char* name;
};

void PrintTo(const FrontEnd& s, std::ostream* os) { *os << s.name; }

class FocusPauseFrontEnd : public testing::TestWithParam<FrontEnd> {};

TEST_P(FocusPauseFrontEnd, LostOnAFrontEndScenePausesNothing)
{
    LevelRun run(GetParam().scene);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    Window window{run};
    for (int i = 0; i < 100; ++i) run.frame();
    ASSERT_EQ(run.scene(), GetParam().scene);
    ASSERT_FALSE(paused(run));

    window.away();
    for (int i = 0; i < 200; ++i) {
        run.frame();
        ASSERT_FALSE(paused(run)) << "paused " << i << " frames after the window went";
    }
    EXPECT_EQ(run.scene(), GetParam().scene);
    EXPECT_FALSE(anyMenuButton());
}

INSTANTIATE_TEST_SUITE_P(Sample, FocusPauseFrontEnd,
                         testing::Values(FrontEnd{17, "TitleScreen"}, FrontEnd{16, "LevelSelect_001"}),
                         [](const testing::TestParamInfo<FrontEnd>& info) { return std::string(info.param.name); });

// Level 25 once the camera has taken the fixed button out of view and the floating one stands in
// for it: the window going opens the pause screen in the view, and a tap on the floating button
// closes it after the window is back.
TEST(FocusPause, LostInTheScrollingLevelOpensInTheViewAndTheFloatingButtonClosesIt)
{
    LevelRun run(25);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    Window window{run};
    Script::setGameAttribute("CheckpointActive", zorvane::lang::Value(false));
    auto floating = Script::getValueForScene("LevelBehavior", "_PauseButtonFloating").as<zorvane::models::Actor>();
    ASSERT_TRUE(floating);
    auto active = [&] { return floating->getValue("PauseButtonFloatBehavior", "_SelfActive").asBool() && floating->alpha == 1; };
    for (const auto& tap : levelrun::taps::levelTwentyFive()) {
        if (active()) break;
        ASSERT_TRUE(levelrun::tapWhenReady(run, tap, 1500)) << tap.what;
    }
    ASSERT_TRUE(run.until(active, 600)) << "the floating button never took over";
    ASSERT_FALSE(pauseButton()->isOnScreen());
    ASSERT_FALSE(paused(run));

    window.away();
    ASSERT_TRUE(paused(run));
    ASSERT_TRUE(menuShown());
    for (int i = 0; i < 30; ++i) run.frame();
    auto resume = scripts::menu::lastLiveActorOfType(RESUME);
    const double y = resume->getYCenter() - Script::getScreenY();
    EXPECT_GT(y, 0);
    EXPECT_LT(y, 480);
    window.back();
    for (int i = 0; i < 30; ++i) run.frame();
    ASSERT_TRUE(paused(run));

    run.touch(floating->getXCenter() - Script::getScreenX(), floating->getYCenter() - Script::getScreenY());
    ASSERT_TRUE(run.until([&] { return !paused(run); }, 50));
    Script::setGameAttribute("CheckpointActive", zorvane::lang::Value(false));
}

} // namespace focus_pause_test

namespace focus_pause_test {

namespace {

constexpr int KEY_ESCAPE = 27, KEY_P = 80;

void press(LevelRun& run, int key)
{
    run.input->key(true, key, 0, {});
    run.input->key(false, key, 0, {});
}

} // namespace

// P opens the pause screen as the button's tap does and P again resumes; Escape opens it too,
// and leaves an open one open, but not in full screen, where Escape is the window's key to come
// back from full screen.
TEST(FocusPause, PTogglesThePauseScreenAndEscapeOpensItOutsideFullScreen)
{
    LevelRun run(1);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    ASSERT_TRUE(runsOn(run) && buttonActive() && !paused(run));
    press(run, KEY_P);
    ASSERT_TRUE(run.until([&] { return paused(run); }, 10)) << "P pauses";
    EXPECT_TRUE(run.until([&] { return menuShown(); }, 10));
    EXPECT_EQ(pauseButton()->getAnimation(), "In");
    press(run, KEY_P);
    ASSERT_TRUE(run.until([&] { return !paused(run); }, 60)) << "P again resumes";
    EXPECT_TRUE(run.until([&] { return !anyMenuButton(); }, 60));
    EXPECT_EQ(pauseButton()->getAnimation(), "Out");

    run.engine().isFullScreen = true;
    press(run, KEY_ESCAPE);
    for (int i = 0; i < 20; ++i) run.frame();
    EXPECT_FALSE(paused(run)) << "Escape in full screen leaves the level running";
    run.engine().isFullScreen = false;
    press(run, KEY_ESCAPE);
    ASSERT_TRUE(run.until([&] { return paused(run); }, 10)) << "Escape in a window pauses";
    press(run, KEY_ESCAPE);
    for (int i = 0; i < 60; ++i) run.frame();
    EXPECT_TRUE(paused(run) && menuShown());
    press(run, KEY_P);
    EXPECT_TRUE(run.until([&] { return !paused(run); }, 60));
}

} // namespace focus_pause_test
