// Every level and boss of the sample, played with no taps and with each of its required taps left
// out (the others made as a player keyed to the hero makes them), ends in a death or goes on: the
// hero never stands in one place for more than a few seconds while he lives and the level has not
// ended. A level that leaves him standing still with nothing left to tap holds the player there
// until he finds the pause menu. A run stops at its first death or at the level's end, or once he
// has gone on long enough after the left-out tap to show that he keeps moving. Walking to and fro
// between two walls is going on: he keeps moving, and what he walks over stays there to tap.
#include "scripts/level/LevelTaps.h"

#include "scripts/frontend/MenuSupport.h"
#include "zorvane/lang/ValueMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace level_goes_on_test {

using levelrun::KeyedTap;
using levelrun::LevelRun;
using levelrun::over;
using levelrun::point;
using levelrun::taps::direction;
using levelrun::taps::heroY;
using zorvane::behavior::Script;

namespace {

// Longer than any drop-in (0.9 s): standing still this long is standing still for good.
constexpr int STILL_LIMIT = 300;
// How long a run goes on after the left-out tap's moment (or from the start, with no taps).
constexpr int GOES_ON = 2000;
// The moment of each tap before the left-out one comes within this many frames.
constexpr int TAP_LIMIT = 6000;
// Moved less than this (px) either way, he stands where he stood.
constexpr double MOVED = 2;

using Screen = std::pair<double, double>;

// ---- The bosses. Their later hits repeat the taps of the first two, so a boss's table holds
// the taps up to its second hit (the arm boss's is in the shared tables).

// The view's top-left corner in the wing and the final boss's arenas.
constexpr double VIEW_X = 320, VIEW_Y = 360;

// The eye boss: the spring throws him up as he steps onto it while the eye floats.
constexpr int EYE_SPRING = 8, EYE = 103;

std::vector<KeyedTap> eyeBoss()
{
    auto ready = [](LevelRun& run) {
        auto spring = run.engine().getActor(EYE_SPRING);
        auto eye = run.engine().getActor(EYE);
        return spring && eye && spring->getAnimation() == "SteppedOn" && run.heroValue("_Moving").asBool() &&
               eye->getValue("Boss02_EyeBehavior", "_Floating").asBool();
    };
    return {{"spring", ready, point(160, 384)}, {"spring again", ready, point(160, 384)}};
}

// The wing boss: the spring throws him up while he stands on it under a form that takes a hit.
// The push enemies that cross the arena are popped as they come (`wingBossEnemies`).
constexpr int WING_SPRING = 2, WING_BOSS = 5, PUSH_ENEMY = 394;

std::vector<KeyedTap> wingBoss()
{
    auto ready = [](LevelRun& run) {
        static const std::set<std::string> hittable = {"Yellow", "Green", "Half_A", "Half_B", "Breakable"};
        auto spring = run.engine().getActor(WING_SPRING);
        auto boss = run.engine().getActor(WING_BOSS);
        return spring && boss && spring->getAnimation() == "SteppedOn" && hittable.count(boss->getAnimation()) &&
               !boss->getValue("Boss03Behavior", "_EyeJustHit").asBool();
    };
    return {{"spring", ready, point(256, 424)}, {"spring again", ready, point(256, 424)}};
}

std::optional<Screen> wingBossEnemies(LevelRun&)
{
    for (const auto& e : scripts::menu::liveActorsOfType(PUSH_ENEMY)) {
        const double x = e->getXCenter() - VIEW_X;
        if (x >= 8 && x <= 312 && e->getValue("PushEnemyBehavior", "_Active").asBool()) return Screen{x, e->getYCenter() - VIEW_Y};
    }
    return std::nullopt;
}

// The final boss: a drop through the upper toggle onto the creature standing out of the hole
// under it, the toggle shut behind him, and the lower pad, which spans the lower floor from wall
// to wall, to carry him back up.
constexpr int UPPER_TOGGLE = 3, CREATURE = 222, LOWER_PAD = 7;

// He walks on the floor whose surface is at `surface`.
bool walksOn(LevelRun& run, double surface) { return std::abs(heroY(run) + 40 - surface) < 1.5 && run.heroValue("_Moving").asBool(); }

// He walks on the lower floor with his middle over the lower pad.
bool onLowerPad(LevelRun& run)
{
    auto h = run.hero();
    auto pad = run.engine().getActor(LOWER_PAD);
    return h && pad && walksOn(run, 704) && h->getXCenter() >= pad->getX() && h->getXCenter() <= pad->getX() + pad->getWidth();
}

// A tap on the lower pad under him.
Screen lowerPadUnderHim(LevelRun& run)
{
    auto pad = run.engine().getActor(LOWER_PAD);
    if (!pad || !run.hero()) return {-1, -1};
    return {run.hero()->getXCenter() - VIEW_X, pad->getYCenter() - VIEW_Y};
}

std::vector<KeyedTap> finalBoss()
{
    auto drop = [](LevelRun& run) {
        auto creature = run.engine().getActor(CREATURE);
        auto toggle = run.engine().getActor(UPPER_TOGGLE);
        if (!creature || !toggle || !walksOn(run, 480) || toggle->getAnimation() != "Out") return false;
        const double x = run.hero()->getX();
        const bool atOpening = direction(run) == "right" ? x >= 416 && x <= 432 : x >= 498 && x <= 514;
        const std::string shown = creature->getAnimation();
        return atOpening && creature->getX() == 387 && creature->getY() == 420 && (shown == "ComingOutTeeth" || shown == "Confused");
    };
    auto below = [](LevelRun& run) {
        auto toggle = run.engine().getActor(UPPER_TOGGLE);
        return heroY(run) > 560 && toggle && toggle->getAnimation() != "Out";
    };
    const Screen toggleAt{128, 136};
    return {{"upper toggle, first hit", drop, point(toggleAt.first, toggleAt.second)},
            {"upper toggle shut", below, point(toggleAt.first, toggleAt.second)},
            {"lower pad", onLowerPad, lowerPadUnderHim},
            {"upper toggle, second hit", drop, point(toggleAt.first, toggleAt.second)}};
}

} // namespace

// ---- The table.

struct Case {
    const char* name;
    int scene;
    std::vector<KeyedTap> (*taps)();
    // Taps a player makes whenever they are due, beside the table's; none is left out.
    std::optional<Screen> (*alongside)(LevelRun&) = nullptr;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

namespace {

const Case CASES[] = {
    {"Level_1", 1, levelrun::taps::levelOne},
    {"Level_2", 2, levelrun::taps::levelTwo},
    {"Level_4", 4, levelrun::taps::levelFour},
    {"Level_11", 11, levelrun::taps::levelEleven},
    {"Level_25", 25, levelrun::taps::levelTwentyFive},
    {"Level_35", 35, levelrun::taps::levelThirtyFive},
    {"Level_39", 39, levelrun::taps::levelThirtyNine},
    {"Level_50", 50, levelrun::taps::levelFifty},
    {"Boss_27", 27, levelrun::taps::armBoss},
    {"Boss_36", 36, levelrun::taps::armBoss},
    {"Boss_37", 37, eyeBoss},
    {"Boss_38", 38, wingBoss, wingBossEnemies},
    {"Boss_48", 48, finalBoss},
};

// The level has ended: the hero is in the goal, or the boss is recorded beaten.
bool ended(LevelRun& run)
{
    if (run.heroValue("_InGoal").asBool()) return true;
    auto levels = run.attribute("LevelsCompleted").map();
    const std::string name = Script::getCurrentSceneName();
    return levels && levels->has(name) && levels->get(name).toString().starts_with("2");
}

// How a run ended, and the longest the hero stood in one place on the way.
struct Outcome {
    std::string end = "went on";
    // The frame of the left-out tap's moment; -1 when it never came.
    int leftOutAt = -1;
    int longestStill = 0;
    int stillFrom = -1;
    double x = 0, y = 0;
};

std::ostream& operator<<(std::ostream& os, const Outcome& o)
{
    return os << o.end << "; longest standing still " << o.longestStill * 10 << " ms from frame " << o.stillFrom << " at (" << o.x << ", "
              << o.y << ")";
}

// Follows the hero frame by frame: where he stands and since when, and whether the run is over.
struct Watch {
    LevelRun& run;
    int scene;
    Outcome& out;
    bool over = false;
    double x = -1e9, y = -1e9;
    int since = 0;

    void step()
    {
        if (over) return;
        auto h = run.hero();
        if (run.scene() != scene) return stop("left the scene");
        // Between his death and the reload's hero, or before he is made.
        if (!h) {
            since = run.frameNo;
            return;
        }
        if (run.heroValue("_Killed").asBool()) return stop("death");
        if (ended(run)) return stop("the level's end");
        // Hidden in a push hole he waits for the tap that lets him out: the hole is there to tap.
        const bool waits = run.heroValue("_InPushHole").asBool();
        if (waits || std::abs(h->getX() - x) > MOVED || std::abs(h->getY() - y) > MOVED) {
            x = h->getX();
            y = h->getY();
            since = run.frameNo;
        }
        if (run.frameNo - since > out.longestStill) {
            out.longestStill = run.frameNo - since;
            out.stillFrom = since;
            out.x = x;
            out.y = y;
        }
        if (out.longestStill > STILL_LIMIT) stop("stands still");
    }
    void stop(const char* why)
    {
        out.end = why;
        over = true;
    }
};

// One run of `c` from the start of the level of `run`, which it restarts: with no taps at all
// (`leftOut` < 0), or with the table's tap `leftOut` left out. A left-out tap's moment passes
// before the taps after it are keyed again, so a tap of the same kind next in the table waits for
// its own moment.
Outcome play(LevelRun& run, const Case& c, int leftOut)
{
    Outcome out;
    run.restart();
    // Level 25 starts at its top unless its checkpoint was reached.
    if (c.scene == 25) Script::setGameAttribute("CheckpointActive", zorvane::lang::Value(false));
    Watch watch{run, c.scene, out};
    run.afterFrame = [&] { watch.step(); };
    const std::vector<KeyedTap> taps = leftOut < 0 ? std::vector<KeyedTap>{} : c.taps();
    auto due = [&](const std::function<bool()>& keyed) {
        if (watch.over) return true;
        if (!run.lifted()) return false;
        if (c.alongside && leftOut >= 0) {
            if (auto at = c.alongside(run)) {
                run.touch(at->first, at->second);
                return false;
            }
        }
        return keyed();
    };
    int goesOnFrom = leftOut < 0 ? 0 : -1;
    auto left = [&] { return goesOnFrom < 0 ? TAP_LIMIT : goesOnFrom + GOES_ON - run.frameNo; };
    for (int i = 0; i < static_cast<int>(taps.size()) && left() > 0; ++i) {
        const bool came = run.until([&] { return due([&] { return taps[i].when(run); }); }, left());
        if (watch.over) break;
        if (!came) break;
        if (i == leftOut) {
            goesOnFrom = out.leftOutAt = run.frameNo;
            run.until([&] { return due([&] { return !taps[i].when(run); }); }, left());
            continue;
        }
        const auto [x, y] = taps[i].at(run);
        run.touch(x, y);
    }
    if (goesOnFrom >= 0) run.until([&] { return due([] { return false; }); }, left());
    run.afterFrame = nullptr;
    if (c.scene == 25) Script::setGameAttribute("CheckpointActive", zorvane::lang::Value(false));
    return out;
}

} // namespace

class LevelGoesOn : public testing::TestWithParam<Case> {};

TEST_P(LevelGoesOn, WithNoTapsOrWithATapLeftOutHeDiesOrKeepsMoving)
{
    const Case& c = GetParam();
    LevelRun run(c.scene);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    const std::vector<KeyedTap> taps = c.taps();
    for (int leftOut = -1; leftOut < static_cast<int>(taps.size()); ++leftOut) {
        const std::string what = leftOut < 0 ? "no taps" : "without the tap on " + taps[leftOut].what;
        const Outcome out = play(run, c, leftOut);
        if (leftOut >= 0) {
            EXPECT_GE(out.leftOutAt, 0) << what << ": its moment never came, " << out;
        }
        EXPECT_LE(out.longestStill, STILL_LIMIT) << what << ": " << out;
    }
}

INSTANTIATE_TEST_SUITE_P(Sample, LevelGoesOn, testing::ValuesIn(CASES), [](const testing::TestParamInfo<Case>& info) {
    return std::string(info.param.name);
});

} // namespace level_goes_on_test
