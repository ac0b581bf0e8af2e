// The screen-exit recycler: it recycles its actor in the first step the actor is off screen
// after having been on it, whichever moved, and never one that was never on screen.
#include "scripts/movers/MoverGame.h"

namespace design_216_216_die_on_leaving_screen_test {

using movertest::MoverGame;

namespace {

bool recycled(const movertest::ActorPtr& a) { return a->recycled; }

// The view's top-left at (x, y) in scene pixels.
void viewAt(MoverGame& game, double x, double y) { game.engine().moveCamera(x + 160, y + 240); }

} // namespace

TEST(DieOnLeavingScreen, RecyclesItsActorInTheFirstStepOffScreenAfterBeingOnIt)
{
    // The view is 320 x 480 at the origin, widened by 100 px on every side.
    MoverGame game("actor 1 Drifter 100 100 layer=0\n"
                   "actor 2 Drifter 800 800 layer=0\n"
                   "actor 3 Drifter 100 300 layer=0\n");
    movertest::Script::setOffscreenTolerance(100, 100, 100, 100);
    auto onScreen = game.actor(1), never = game.actor(2), disabled = game.actor(3);
    game.steps(1);
    disabled->disableBehavior("DieOnLeavingScreen");

    // 50 px beyond the left edge: inside the margin, still on screen.
    viewAt(game, 170, 0);
    game.steps(5);
    EXPECT_FALSE(recycled(onScreen));

    // Far away: the camera moved, not the actors. Gone in the very next step.
    viewAt(game, 600, 0);
    game.steps(1);
    EXPECT_TRUE(recycled(onScreen));
    EXPECT_FALSE(recycled(disabled)) << "disabled while it left";

    // Enabled again off screen: the exit it missed is not caught up.
    disabled->enableBehavior("DieOnLeavingScreen");
    game.steps(5);
    EXPECT_FALSE(recycled(disabled));
    // Back into view and out again: now it goes. The actor that never came into view stays.
    viewAt(game, 0, 0);
    game.steps(1);
    EXPECT_FALSE(recycled(disabled));
    disabled->setX(-300);
    game.steps(1);
    EXPECT_TRUE(recycled(disabled));
    game.steps(50);
    EXPECT_FALSE(recycled(never));
}

} // namespace design_216_216_die_on_leaving_screen_test
