// The latch button on a small level: its look changes in the touch handlers themselves.
#include "scripts/SmallLevel.h"

namespace design_6_6_test {

namespace {

using zorvane::lang::Value;

constexpr const char* LATCH = "LatchButton";

// The latch's middle is at (116, 116).
constexpr const char* PLACED = "actor 8 Latch 100 100 layer=4\n";

using LatchButton = smalllevel::SmallLevel;

struct Step {
    enum Kind { Down, Move, Up, Run } kind;
    bool inside;
    const char* shown;  // after the step
    const char* normal; // after the step
};

} // namespace

// A touch that starts on the button shows the press and latches "In" at once, before any logic
// step, also while the game is paused; a finger sliding on shows the press without latching;
// with "ButtonActive" false nothing shows.
TEST_F(LatchButton, LatchesOnlyAtATouchDownAndInTheTouchHandlerItself)
{
    struct Case {
        const char* what;
        bool allowSlide;
        bool active;
        bool paused;
        std::vector<Step> steps;
    };
    using S = Step;
    const Case cases[] = {
        {"a first tap", false, true, false,
         {{S::Down, true, "Pressed", "In"}, {S::Run, true, "Pressed", "In"}, {S::Up, true, "In", "In"}, {S::Run, true, "In", "In"},
          // An end that comes in the step of its begin waits for the next step.
          {S::Down, true, "Pressed", "In"}, {S::Up, true, "Pressed", "In"}, {S::Run, true, "In", "In"}}},
        {"a finger sliding on", true, true, false,
         {{S::Down, false, "Out", "Out"}, {S::Move, true, "Pressed", "Out"}, {S::Run, true, "Pressed", "Out"},
          {S::Up, true, "Out", "Out"}, {S::Run, true, "Out", "Out"}}},
        {"a finger sliding off", false, true, false,
         {{S::Down, true, "Pressed", "In"}, {S::Move, false, "In", "In"}, {S::Up, false, "In", "In"}, {S::Run, true, "In", "In"}}},
        {"ButtonActive false", false, false, false,
         {{S::Down, true, "Out", "Out"}, {S::Run, true, "Out", "Out"}, {S::Up, true, "Out", "Out"}, {S::Run, true, "Out", "Out"}}},
        {"a tap while paused", false, true, true,
         {{S::Down, true, "Pressed", "In"}, {S::Run, true, "Pressed", "In"}, {S::Up, true, "In", "In"}}},
    };
    start(PLACED);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enter();
        auto latch = actor(8);
        latch->setValue(LATCH, "_AllowSlide", Value(c.allowSlide));
        latch->setValue(LATCH, "_ButtonActive", Value(c.active));
        if (c.paused) zorvane::behavior::Script::pause();
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(i);
            const Step& s = c.steps[i];
            const double x = s.inside ? 116 : 250, y = s.inside ? 116 : 250;
            switch (s.kind) {
            case Step::Down: down(x, y); break;
            case Step::Move: move(x, y); break;
            case Step::Up: up(x, y); break;
            case Step::Run: steps(2); break;
            }
            EXPECT_EQ(latch->getAnimation(), s.shown);
            EXPECT_EQ(latch->getValue(LATCH, "_NormalAnimation").toString(), s.normal);
        }
        zorvane::behavior::Script::unpause();
    }
}

} // namespace design_6_6_test
