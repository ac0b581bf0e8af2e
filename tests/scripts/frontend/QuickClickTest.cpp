// A click whose press and release both reach the window before the next frame (a fast mouse
// click, a touchpad tap, a short screen tap) acts once, as a click held for a while does.
#include "support/FrontEndGame.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace quick_click_test {

namespace {

using QuickClick = zorvane::testsupport::FrontEndGame;

// The title's start button; world one's "Level_001" button; level 1's toggle block A.
constexpr int TITLE_PLAY = 5;
constexpr int LEVEL_001 = 190;
constexpr int TOGGLE_A = 3;

} // namespace

TEST_F(QuickClick, APressAndReleaseInOneFrameActOnceOnThePlayButtonALevelButtonAndAToggleBlock)
{
    struct Case {
        const char* what;
        int scene;
        int settleMs;
        int actorID;
        // What one click leaves (read 600 ms after it), given what was there before it.
        std::function<void(QuickClick&, const std::string& before)> check;
    };
    const Case cases[] = {
        {"the title's PLAY", 17, 1500, TITLE_PLAY,
         [](QuickClick& t, const std::string&) {
             ASSERT_TRUE(t.runUntilScene(16, 1000));
             EXPECT_EQ(t.sceneName(), "LevelSelect_001");
         }},
        // A second click would unselect the level again.
        {"a level button", 16, 1500, LEVEL_001,
         [](QuickClick& t, const std::string&) { EXPECT_EQ(t.actor(LEVEL_001)->getAnimation(), "In_Open"); }},
        // A second click would toggle the block back.
        {"a toggle block", 1, 1000, TOGGLE_A,
         [](QuickClick& t, const std::string& before) {
             const std::string after = t.actor(TOGGLE_A)->getAnimation();
             EXPECT_NE(after, before);
             EXPECT_TRUE(after == "In" || after == "Out") << after;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!start(c.scene)) GTEST_SKIP() << skipReason;
        run(c.settleMs);
        auto a = actor(c.actorID);
        ASSERT_TRUE(a);
        const std::string before = a->getAnimation();
        const double x = a->getScreenX() + a->getWidth() / 2, y = a->getScreenY() + a->getHeight() / 2;
        // Both edges come before one frame runs, as the window hands them over after a quick click.
        input->mouseButton(platform::app::MouseButton::Left, true, x, y, uint32_t(game->now));
        input->mouseButton(platform::app::MouseButton::Left, false, x, y, uint32_t(game->now));
        run(600);
        c.check(*this, before);
        input.reset();
        game.reset();
    }
}

} // namespace quick_click_test
