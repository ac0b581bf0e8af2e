// The pause menu's buttons on a small level: what a tap does by the button's type, its normal
// animation, the settings and the closing of the pause screen; when Restart writes the run's
// attributes; the speed stage each opening starts over; and Exit with a page of no scene.
#include "scripts/SmallLevel.h"

#include "scripts/frontend/MenuSupport.h"

namespace design_77_77_test {

namespace {

using smalllevel::ActorPtr;
using zorvane::lang::Value;

constexpr const char* PAUSE = "PauseButtonBehavior";
constexpr const char* MENU = "PauseMenuButton";
constexpr int RESUME = 57, RESTART = 59, EXIT = 61, OTHER = 64;
constexpr int PAGE_SCENE = 16, TITLE_SCENE = 17;

constexpr const char* PLACED = smalllevel::PAUSE_PLACED;

} // namespace

class PauseMenu : public smalllevel::SmallLevel {
protected:
    ActorPtr pauseButton() { return actor(1); }
    // The level again, past the pause button's first half second, with the screen open and the
    // menu grown to its size.
    void openMenu()
    {
        enter();
        steps(51);
        pauseButton()->say(PAUSE, "_customEvent_PauseScreen", {});
        steps(60);
    }
    ActorPtr menuButton(int type)
    {
        if (type == OTHER && !scripts::menu::lastLiveActorOfType(OTHER)) create(OTHER, 112, 400);
        return scripts::menu::lastLiveActorOfType(type);
    }
    // What the level did within `ms`: "restart", "exit" (a switch to the page), "resume" (the
    // engine runs again) or "none".
    std::string actionWithin(int ms)
    {
        const long restarts = tracedExactly("Switching to scene 1"), exits = tracedExactly("Switching to scene 16");
        steps(ms / 10);
        if (tracedExactly("Switching to scene 1") > restarts) return "restart";
        if (tracedExactly("Switching to scene 16") > exits) return "exit";
        return engine().isPaused() ? "none" : "resume";
    }
};

// Every button clicks and pulses at its press and release and flips its normal animation; only
// a release that leaves it "In" acts, by the button's type. The settings gate the clicks and the
// haptics, and while the pause screen closes the release makes neither.
TEST_F(PauseMenu, ATapActsByTypeAndClicksAsTheSettingsAndTheClosingAllow)
{
    start(PLACED);
    for (int type : {RESUME, RESTART, EXIT, OTHER}) {
        for (const char* normal : {"Out", "In"}) {
            for (bool settings : {true, false}) {
                for (bool closing : {false, true}) {
                    SCOPED_TRACE(std::to_string(type) + " " + normal + (settings ? " settings on" : " settings off") +
                                 (closing ? " while closing" : ""));
                    setAttribute("SoundEffectsON", Value(settings));
                    setAttribute("HapticFeedback", Value(settings));
                    openMenu();
                    auto button = menuButton(type);
                    ASSERT_TRUE(button);
                    button->setValue(MENU, "_NormalAnimation", Value(normal));
                    button->setAnimation(normal);
                    if (closing) pauseButton()->setValue(PAUSE, "_IsUnpausing", Value(true));
                    silence();
                    tap(button);
                    const int pressClicks = heard(531) + heard(532), releaseClicks = heard(533) + heard(534);
                    const int coverSounds = heard(536);
                    const auto haptics = this->haptics().calls.size();
                    const std::string flipped = button->getValue(MENU, "_NormalAnimation").toString();
                    const std::string action = actionWithin(600);

                    const bool acts = std::string(normal) == "Out";
                    const std::string expected = !acts ? "none"
                                                 : type == RESUME  ? "resume"
                                                 : type == RESTART ? "restart"
                                                 : type == EXIT    ? "exit"
                                                                   : "none";
                    EXPECT_EQ(action, expected);
                    EXPECT_EQ(flipped, acts ? "In" : "Out");
                    EXPECT_EQ(pressClicks, settings ? 1 : 0);
                    EXPECT_EQ(releaseClicks, settings && !closing ? 1 : 0);
                    EXPECT_EQ(coverSounds, settings && (expected == "restart" || expected == "exit") ? 1 : 0);
                    EXPECT_EQ(haptics, settings ? (closing ? 1u : 2u) : 0u);
                }
            }
        }
    }
}

// Restart resets the checkpoint, the speed stage and the coins only in its task, 500 ms after
// its release and right before the reload; Exit writes none of them.
TEST_F(PauseMenu, RestartWritesTheRunsAttributesOnlyInItsTaskAndExitWritesNone)
{
    start(PLACED);
    for (int type : {RESTART, EXIT}) {
        SCOPED_TRACE(type);
        setAttribute("CheckpointActive", Value(true));
        setAttribute("CurrentSpeedStage", Value(2));
        setAttribute("CoinsCollected", Value(2));
        openMenu();
        down(160, type == RESTART ? 240 : 290);
        steps(2);
        up(160, type == RESTART ? 240 : 290);
        steps(1); // the release
        steps(49);
        EXPECT_TRUE(attribute("CheckpointActive").asBool());
        EXPECT_EQ(attribute("CurrentSpeedStage").asDouble(), 2);
        steps(1);
        const bool restart = type == RESTART;
        EXPECT_EQ(attribute("CheckpointActive").asBool(), !restart);
        EXPECT_EQ(attribute("CurrentSpeedStage").asDouble(), restart ? 0 : 2);
        EXPECT_EQ(attribute("CoinsCollected").asDouble(), restart ? 0 : 2);
        for (int i = 0; i < 20 && sceneID() != (restart ? 1 : PAGE_SCENE); ++i) steps(1);
        EXPECT_EQ(sceneID(), restart ? 1 : PAGE_SCENE);
    }
}

// Each menu button's start sets the speed stage back to 0 unless a checkpoint is active, so
// every opening of the pause screen in a run without one starts the stage over.
TEST_F(PauseMenu, OpeningWithoutACheckpointStartsTheSpeedStageOver)
{
    start(PLACED);
    for (bool checkpoint : {false, true}) {
        SCOPED_TRACE(checkpoint ? "checkpoint" : "no checkpoint");
        setAttribute("CheckpointActive", Value(checkpoint));
        setAttribute("CurrentSpeedStage", Value(3));
        openMenu();
        EXPECT_EQ(attribute("CurrentSpeedStage").asDouble(), checkpoint ? 3 : 0);
    }
}

// A "CurrentLevelSelectScene" that names no scene would switch to nothing: Exit says so once
// and goes to the title.
TEST_F(PauseMenu, ExitGoesToTheTitleWhenThePageNamesNoScene)
{
    start(PLACED);
    setAttribute("CurrentLevelSelectScene", Value("NoSuchPage"));
    openMenu();
    tap(menuButton(EXIT));
    for (int i = 0; i < 80 && sceneID() == 1; ++i) steps(1);
    EXPECT_EQ(sceneID(), TITLE_SCENE);
    EXPECT_EQ(traced("\"NoSuchPage\" names no scene; going to the title"), 1);
}

} // namespace design_77_77_test
