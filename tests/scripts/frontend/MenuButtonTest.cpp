#include "support/FrontEndGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace menu_button_test {

namespace {

using MenuButtons = zorvane::testsupport::FrontEndGame;

// World one's "Level_001" button: 48 x 48 at (56, 120), open in the game data.
constexpr int BUTTON = 190;
constexpr double IN_X = 80, IN_Y = 144;
constexpr double OUT_X = 300, OUT_Y = 300;

// One thing a finger does, or some logic steps, and what the button shows afterwards.
struct Step {
    enum Kind { Down, Move, Up, Run } kind;
    bool inside = true;
    int finger = 1;
    const char* shown = nullptr; // checked after Run steps
};

} // namespace

// Touch handlers run when the platform delivers a touch, outside the logic steps; the button's
// update turns its list of fingers into a press edge and a release edge.
TEST_F(MenuButtons, TurnFingersIntoPressAndReleaseEdges)
{
    if (!start(16)) GTEST_SKIP() << skipReason;
    using S = Step;
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"a tap presses, then releases into the selected look",
         {{S::Down}, {S::Run, true, 1, "Pressed_Open"}, {S::Up}, {S::Run, true, 1, "In_Open"}}},
        {"a finger sliding off releases at the next update while still down",
         {{S::Down}, {S::Run, true, 1, "Pressed_Open"}, {S::Move, false}, {S::Run, true, 1, "In_Open"}, {S::Up, false},
          {S::Run, true, 1, "In_Open"}}},
        {"sliding back on does not press again",
         {{S::Down}, {S::Run}, {S::Move, false}, {S::Run}, {S::Move, true}, {S::Run, true, 1, "In_Open"}, {S::Up},
          {S::Run, true, 1, "In_Open"}}},
        {"a finger from outside that slides on does not press",
         {{S::Down, false}, {S::Run}, {S::Move, true}, {S::Run, true, 1, "Out_Open"}, {S::Up}, {S::Run, true, 1, "Out_Open"}}},
        // The finger's end waits for the update after the one that sees it down.
        {"down and up between two updates still press and release",
         {{S::Down}, {S::Up}, {S::Run, true, 1, "In_Open"}}},
        {"a finger that ends outside with no move is pruned at the next update",
         {{S::Down}, {S::Run, true, 1, "Pressed_Open"}, {S::Up, false}, {S::Run, true, 1, "In_Open"}}},
        {"two fingers press once and release when both are gone",
         {{S::Down, true, 1}, {S::Run, true, 1, "Pressed_Open"}, {S::Down, true, 2}, {S::Up, true, 1},
          {S::Run, true, 1, "Pressed_Open"}, {S::Up, true, 2}, {S::Run, true, 1, "In_Open"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enter(16);
        run(800); // past the pop-in
        auto button = actor(BUTTON);
        ASSERT_TRUE(button);
        ASSERT_EQ(button->getAnimation(), "Out_Open");
        for (const Step& s : c.steps) {
            const double x = s.inside ? IN_X : OUT_X, y = s.inside ? IN_Y : OUT_Y;
            switch (s.kind) {
            case Step::Down: fingerDown(x, y, s.finger); break;
            case Step::Move: fingerMove(x, y, s.finger); break;
            case Step::Up: fingerUp(x, y, s.finger); break;
            case Step::Run:
                run(20);
                if (s.shown) {
                    EXPECT_EQ(button->getAnimation(), s.shown);
                }
                break;
            }
        }
        // Every finger has gone from the registry's position maps.
        auto registry = attribute("touchMap").map();
        ASSERT_TRUE(registry);
        auto xs = registry->get(std::to_string(BUTTON) + "x").map();
        ASSERT_TRUE(xs);
        EXPECT_EQ(xs->size(), 0u);
    }
}

} // namespace menu_button_test
