// The kamikaze hole on a small level without gravity: its timed releases step by step, being
// switched off, and the releases it is told, as the kamikaze wing boss tells them.
#include "scripts/enemies/FlyerGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace design_267_267_kamikaze_hole_behavior_test {

using flyertest::ActorPtr;
using flyertest::FlyerGame;
using flyertest::SceneSetup;
using zorvane::lang::Value;

namespace {

constexpr const char* HOLE = "KamikazeHoleBehavior";

struct Release {
    int openedAt = 0;   // the step it showed "ComingOut"
    int releasedAt = 0; // the step its kamikaze came
    ActorPtr kamikaze;
    double scale = 0; // its scale when it came
};

// Runs `steps` steps and notes every opening of the hole and every kamikaze that appears, by
// step, each given to the earliest opening without one; `during` runs before each step with
// the step's number.
std::vector<Release> watch(FlyerGame& game, const ActorPtr& hole, int steps,
                           const std::function<void(int)>& during = {})
{
    std::vector<Release> releases;
    auto before = game.live(392);
    std::string shown = hole->getAnimation();
    for (int step = 1; step <= steps; ++step) {
        if (during) during(step);
        game.steps(1);
        if (hole->getAnimation() != shown && hole->getAnimation() == "ComingOut") releases.push_back({step, 0, nullptr, 0});
        shown = hole->getAnimation();
        const auto now = game.live(392);
        for (const auto& k : now) {
            if (std::find(before.begin(), before.end(), k) != before.end()) continue;
            auto open = std::find_if(releases.begin(), releases.end(), [](const Release& r) { return !r.kamikaze; });
            if (open == releases.end()) releases.push_back({0, step, k, k->realScaleX});
            else *open = {open->openedAt, step, k, k->realScaleX};
        }
        before = now;
    }
    return releases;
}

std::string hole(int id, int x, const std::string& values)
{
    return "actor " + std::to_string(id) + " KamikazeHole " + std::to_string(x) + " 100 layer=0\nattach " + std::to_string(id) +
           " Design_267_267_KamikazeHoleBehavior " + values + "\n";
}

} // namespace

// Started with the scene, the hole opens its first time 1 s later (step 100) and releases 700 ms
// after each opening; a task made by a task counts down in the pass that made it, so each
// release comes 69 steps after its opening and the periods, started from the first opening,
// open it at steps 399, 699, 999. The kamikaze comes centred on the hole at a quarter of its
// size, on top of the hole's layer, with sound 604.
TEST(KamikazeHole, AnAutomaticHoleReleasesOnItsStepExactTimeline)
{
    FlyerGame game(SceneSetup{.lines = hole(1, 40, "_CreationInterval=3 _TimeToStart=1 _AutoMode=true")});
    auto h = game.actor(1);
    const auto releases = watch(game, h, 1000);
    ASSERT_EQ(releases.size(), 4u);
    const int opened[] = {100, 399, 699, 999};
    for (std::size_t i = 0; i < releases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(releases[i].openedAt, opened[i]);
        if (i < 3) {
            EXPECT_EQ(releases[i].releasedAt, opened[i] + 69);
        }
    }
    EXPECT_EQ(h->getAnimation(), "ComingOut");
    EXPECT_EQ(game.playing(604), 3);
}

// Told `CreateKamikaze` (as the kamikaze wing boss tells its holes), a hole opens at once and
// releases 700 ms later: a kamikaze centred on it, a quarter of its size and growing, on top of
// the hole's layer. Told twice within 700 ms, it releases two.
TEST(KamikazeHole, AToldHoleReleasesAKamikazeCentredOnIt)
{
    FlyerGame game(SceneSetup{.lines = hole(1, 40, "_AutoMode=false")});
    auto h = game.actor(1);
    const auto releases = watch(game, h, 150, [&](int step) {
        if (step == 10 || step == 50) h->say(HOLE, "_customEvent_CreateKamikaze", {});
    });
    ASSERT_EQ(releases.size(), 2u);
    EXPECT_EQ(releases[0].openedAt, 10);
    EXPECT_EQ(releases[0].releasedAt, 79);
    EXPECT_EQ(releases[1].releasedAt, 119);
    auto k = releases[1].kamikaze;
    EXPECT_NEAR(k->getXCenter(), h->getXCenter(), 1e-9);
    EXPECT_NEAR(k->getYCenter(), h->getYCenter(), 1e-9);
    EXPECT_EQ(k->getLayerID(), h->getLayerID());
    EXPECT_DOUBLE_EQ(releases[1].scale, 0.25);
    EXPECT_GT(k->realScaleX, 0.9);
    EXPECT_EQ(h->getAnimation(), "Empty");
    EXPECT_EQ(game.playing(604), 2);
}

// `_Active` written false stops the releases at the next period, for good: turned on again, it
// releases nothing more by itself; told `CreateKamikaze` it still releases, 70 steps after the
// telling. A hole off screen releases nothing by itself, and silently when told; the level
// finishing during the opening leaves a hole empty-handed and silent.
TEST(KamikazeHole, ASwitchedOffHoleStaysOffButStillReleasesWhenTold)
{
    FlyerGame game({SceneSetup{.lines = hole(1, 40, "_CreationInterval=3 _TimeToStart=1")},
                    SceneSetup{.lines = hole(1, 600, "_CreationInterval=1 _TimeToStart=0.5")},
                    SceneSetup{.lines = hole(1, 40, "_AutoMode=false")}});
    auto h = game.actor(1);
    auto releases = watch(game, h, 1500, [&](int step) {
        if (step == 200) h->setValue(HOLE, "_Active", Value(false));
        if (step == 500) h->setValue(HOLE, "_Active", Value(true));
        if (step == 1200) h->say(HOLE, "_customEvent_CreateKamikaze", {});
    });
    ASSERT_EQ(releases.size(), 2u);
    EXPECT_EQ(releases[0].releasedAt, 169);
    EXPECT_EQ(releases[1].openedAt, 1200);
    EXPECT_EQ(releases[1].releasedAt, 1269);

    game.enter(2);
    h = game.actor(1);
    releases = watch(game, h, 400, [&](int step) {
        if (step == 300) h->say(HOLE, "_customEvent_CreateKamikaze", {});
    });
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_EQ(releases[0].releasedAt, 369);
    EXPECT_EQ(game.playing(604), 0);

    game.enter(3);
    h = game.actor(1);
    releases = watch(game, h, 300, [&](int step) {
        if (step == 200) h->say(HOLE, "_customEvent_CreateKamikaze", {});
        if (step == 230) game.setLevel("_LevelFinished", Value(true));
    });
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_EQ(releases[0].releasedAt, 0);
    EXPECT_EQ(h->getAnimation(), "Empty");
    EXPECT_EQ(game.playing(604), 0);
}

// A period shorter than a step is refused with a trace: the hole releases nothing by itself
// (not one kamikaze in every step), but still when told.
TEST(KamikazeHole, RefusesAPeriodShorterThanAStep)
{
    for (const char* values : {"_CreationInterval=0", "_CreationInterval=-3"}) {
        SCOPED_TRACE(values);
        FlyerGame game(SceneSetup{.lines = hole(1, 40, values)});
        auto h = game.actor(1);
        EXPECT_TRUE(watch(game, h, 200).empty());
        const auto& lines = game.game->traces.lines();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [](const std::string& line) { return line.find("no automatic releases") != std::string::npos; }));
        h->say(HOLE, "_customEvent_CreateKamikaze", {});
        EXPECT_EQ(watch(game, h, 80).size(), 1u);
    }
}

} // namespace design_267_267_kamikaze_hole_behavior_test
