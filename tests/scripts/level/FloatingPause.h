#pragma once

// The floating pause button of a level whose view moves: once the fixed button has scrolled out
// of view it fades in at the top right of the view, a tap on it pauses the level, and Resume on
// the pause screen goes on.

#include "scripts/level/LevelRun.h"

#include "scripts/frontend/MenuSupport.h"
#include "zorvane/behavior/Script.h"

#include <gtest/gtest.h>

namespace levelrun {

inline void pauseWithTheFloatingButton(LevelRun& run)
{
    using zorvane::behavior::Script;
    auto floating = Script::getValueForScene("LevelBehavior", "_PauseButtonFloating").as<zorvane::models::Actor>();
    ASSERT_TRUE(floating) << "the level has no floating pause button";
    ASSERT_TRUE(run.until([&] { return floating->getValue("PauseButtonFloatBehavior", "_SelfActive").asBool() && floating->alpha == 1; },
                          300));
    EXPECT_FALSE(Script::getValueForScene("LevelBehavior", "_PauseButton").as<zorvane::models::Actor>()->isOnScreen());
    // Inside the view, at its top right.
    const double x = floating->getXCenter() - Script::getScreenX(), y = floating->getYCenter() - Script::getScreenY();
    EXPECT_GT(x, 160);
    EXPECT_LT(x, 320);
    EXPECT_GT(y, 0);
    EXPECT_LT(y, 120);
    run.touch(x, y);
    ASSERT_TRUE(run.until([&] { return run.engine().isPaused(); }, 10));
    const double heldY = run.hero()->getY(false);
    for (int i = 0; i < 50; ++i) run.frame();
    EXPECT_EQ(run.hero()->getY(false), heldY);
    // The camera may ease on to where the hero stands while the level is paused: Resume is
    // touched where it shows now.
    auto resume = scripts::menu::lastLiveActorOfType(57);
    ASSERT_TRUE(resume);
    run.touch(resume->getXCenter() - Script::getScreenX(), resume->getYCenter() - Script::getScreenY());
    ASSERT_TRUE(run.until([&] { return !run.engine().isPaused(); }, 40));
}

} // namespace levelrun
