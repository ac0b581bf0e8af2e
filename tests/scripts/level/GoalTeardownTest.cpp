// A level run ended by the engine's tear-down (the window closing, the game restarting, a test
// ending) while the level's goal sequence runs leaves none of the scene's actors behind. On
// level 39 the hero is still on the spring's step list when he drops into the exit hole, and
// the spring's script holds him: the two scripts hold each other's actors until the scene is
// torn down as a scene change does it. (Levels 1, 2, 4, 11 and 35, played with their keyed taps
// and ended from the goal frame to 2 s into the sequence, hold no such pair.)
#include "scripts/level/LevelTaps.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace goal_teardown_test {

using levelrun::KeyedTap;
using levelrun::LevelRun;

namespace {

// A play of `taps`, tap `shifted` at the keyed player's frame for it plus `shift`, ended `after`
// frames after the hero is in the goal: whether he got there, and the scene's actors at the end.
struct GoalEnd {
    bool inGoal = false;
    std::vector<std::weak_ptr<zorvane::models::Actor>> actors;
};

GoalEnd endDuringGoal(int scene, const std::vector<KeyedTap>& taps, int shifted, int shiftedFrame, int after)
{
    GoalEnd end;
    LevelRun run(scene);
    if (!run.game) return end;
    for (int i = 0; i < static_cast<int>(taps.size()); ++i) {
        const bool keyed = i != shifted;
        auto ready = [&] { return run.lifted() && (keyed ? taps[i].when(run) : run.frameNo >= shiftedFrame); };
        if (!run.until(ready, 3000)) return end;
        const auto [x, y] = taps[i].at(run);
        run.touch(x, y);
    }
    end.inGoal = run.until([&] { return run.heroValue("_InGoal").asBool(); }, 3000);
    for (int i = 0; i < after; ++i) run.frame();
    run.engine().allActors.forEach([&](int32_t, const levelrun::ActorPtr& a) { end.actors.push_back(a); });
    return end;
}

struct GoalCase {
    const char* what;
    int shift;
    int after;
};

} // namespace

// The spring tapped at the early end of its window and a little later, the run ended in the frame
// the hero reaches the exit hole and in the one after, while he is still on the spring's list.
TEST(GoalTeardown, LevelThirtyNineLeavesNoActorBehind)
{
    const auto taps = levelrun::taps::levelThirtyNine();
    const levelrun::TapPlay keyed = levelrun::playTaps(39, taps);
    if (keyed.frames.empty()) GTEST_SKIP() << "this build makes no sample pack";
    for (const GoalCase& c : {GoalCase{"early end of the window, ended at once", -24, 0},
                              GoalCase{"early end of the window, ended a frame later", -24, 1},
                              GoalCase{"4 frames early, ended at once", -4, 0}}) {
        SCOPED_TRACE(c.what);
        const GoalEnd end = endDuringGoal(39, taps, 0, keyed.frames[0] + c.shift, c.after);
        ASSERT_TRUE(end.inGoal);
        ASSERT_FALSE(end.actors.empty());
        int alive = 0;
        for (const auto& a : end.actors) alive += a.expired() ? 0 : 1;
        EXPECT_EQ(alive, 0) << "of " << end.actors.size() << " actors";
    }
}

} // namespace goal_teardown_test
