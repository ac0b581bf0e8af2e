// The rainbow level (scene 50) played through the engine with fixed 10 ms frames, a seeded
// random source and the mouse as the finger: the platform patrolling above the hero's path, the
// stop-on-player mover that stops for good at him, the path followers and the drifting piece
// recycled once it has left the view, the toggle block that drops him, the camera he carries
// down past the scenery popping in, the exit, "Level_Boss_04" opened, and page 34 opening its
// star tile on the visit that follows. A second run replays the first one's touches at their
// frames and ends alike.
#include "scripts/level/FloatingPause.h"
#include "scripts/level/Playthrough.h"

#include "zorvane/behavior/ScaleUtils.h"
#include "zorvane/lang/ValueMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace level_fifty_play_test {

using levelrun::ActorPtr;
using levelrun::LevelRun;
using levelrun::Playthrough;
using zorvane::behavior::Script;
using zorvane::lang::Value;

namespace {

// Placed actors of scene 50.
constexpr int TOGGLE = 4, PLATFORM = 10, STOPPER = 11, SQUARE = 12, CORNER = 13, BOB = 14, DRIFTER = 15;
constexpr int SCENERY[] = {20, 21, 22, 23, 24}; // types 4, 110, 422, 65, 90
constexpr int LEVEL = 50, PAGE_FIVE = 34;
// Page 34's star tile, to the title.
constexpr int STAR_TILE = 20;

std::pair<double, double> screenPoint(const ActorPtr& a)
{
    return {a->getXCenter() - Script::getScreenX(), a->getYCenter() - Script::getScreenY()};
}

std::string levelState(LevelRun& run, const char* key)
{
    auto map = run.attribute("LevelsCompleted").map();
    return map && map->has(key) ? map->get(key).toString() : "none";
}

std::string heading(const ActorPtr& a)
{
    if (!a) return "none";
    const double v = a->getXVelocity();
    return v > 0 ? "right" : v < 0 ? "left" : "still";
}

// What the level adds to what every run watches: its movers, followers and scenery while it
// runs, and what it leaves in the game's attributes.
levelrun::Watched watchLevelFifty(LevelRun& run)
{
    levelrun::Watched watched = {
        {"Level_Boss_04", levelState(run, "Level_Boss_04")},
        {"StarButtonOpen02", run.attribute("StarButtonOpen02").toString()},
    };
    auto actor = [&](int id) { return run.engine().getActor(id); };
    // Between two scenes (a reload, the way back to the page) the level's actors are gone.
    if (run.scene() != LEVEL || !actor(SQUARE)) return watched;
    auto stopper = actor(STOPPER), drifter = actor(DRIFTER);
    watched.emplace_back("platform", heading(actor(PLATFORM)));
    watched.emplace_back("stopper", stopper ? stopper->getValue("BackandForthStopOnPlayer", "_Active").toString() : "none");
    watched.emplace_back("square node", actor(SQUARE)->getValue("FollowPath", "_CurrentNode").toString());
    watched.emplace_back("corner node", actor(CORNER)->getValue("FollowPathByCorner", "_CurrentNode").toString());
    watched.emplace_back("bob node", actor(BOB)->getValue("FollowPathPlain", "_CurrentNode").toString());
    watched.emplace_back("drifter", !drifter || drifter->recycled ? "gone" : drifter->getValue("FollowPathPlain", "_CurrentNode").toString());
    watched.emplace_back("toggle", actor(TOGGLE)->getAnimation());
    for (int id : SCENERY) {
        auto a = actor(id);
        const bool grown = zorvane::behavior::ScaleUtils::getScale("h", *a) > 100;
        watched.emplace_back("scenery " + std::to_string(id), a->getAnimation() + (grown ? " grown" : ""));
    }
    watched.emplace_back("view", std::to_string(static_cast<int>(Script::getScreenY()) / 100 * 100));
    return watched;
}

Playthrough playLevelFifty(LevelRun& run, const std::vector<int>& replay)
{
    Playthrough result;
    // As when the level was entered from page 34: its end goes back there.
    Script::setGameAttribute("CurrentLevelSelectScene", Value("LevelSelect_005"));
    levelrun::record(run, result, [&run] { return watchLevelFifty(run); });
    levelrun::Touches touches{run, replay};
    auto actor = [&](int id) { return run.engine().getActor(id); };
    const ActorPtr toggle = actor(TOGGLE), platform = actor(PLATFORM), stopper = actor(STOPPER), drifter = actor(DRIFTER);
    EXPECT_TRUE(toggle && platform && stopper && drifter);
    if (!(toggle && platform && stopper && drifter)) return result;
    auto stopperActive = [&] { return stopper->getValue("BackandForthStopOnPlayer", "_Active").asBool(); };

    // He lands on F1 and walks right under the patrolling platform.
    EXPECT_TRUE(run.until([&] { return run.heroValue("_Moving").asBool(); }, 400));
    EXPECT_EQ(run.heroValue("_Direction").toString(), "right");
    EXPECT_NEAR(run.hero()->getY(), 216, 2);
    EXPECT_NE(heading(platform), "still");

    // The stop-on-player mover meets him on his path and stops there for good; he walks on.
    EXPECT_TRUE(stopperActive());
    EXPECT_TRUE(run.until([&] { return !stopperActive(); }, 400));
    EXPECT_EQ(stopper->getXVelocity(), 0);
    const double stoppedAt = stopper->getXCenter();
    EXPECT_LT(std::abs(run.heroCentreX() - stoppedAt), 32);

    // The drifting piece crosses the view once and is recycled when it has left it.
    EXPECT_TRUE(run.until([&] { return drifter->recycled; }, 400));

    // The toggle block under him drops him to F2.
    EXPECT_TRUE(run.until([&] { return run.heroCentreX() >= 500; }, 400));
    EXPECT_FALSE(run.heroValue("_Killed").asBool());
    const auto [tx, ty] = screenPoint(toggle);
    touches.when([&] { return run.heroCentreX() >= 530 && run.heroCentreX() <= 560; }, tx, ty, 600);
    EXPECT_TRUE(run.until([&] { return run.hero()->getY() > toggle->getY() + 40; }, 100)) << "he falls";
    EXPECT_EQ(stopper->getXCenter(), stoppedAt);

    // The camera he carries follows him down; the scenery below the first view pops in.
    EXPECT_TRUE(run.until([&] { return run.heroValue("_Moving").asBool() && run.hero()->getY() > 580; }, 300));
    EXPECT_GT(Script::getScreenY(), 250);
    // He turns at F2's wall, walks off its open end to F3, turns at the wall there and walks
    // into the exit.
    EXPECT_TRUE(run.until([&] { return run.hero()->getY() > 800 && run.heroValue("_Moving").asBool(); }, 1000));
    EXPECT_TRUE(run.until([&] { return run.heroValue("_InGoal").asBool(); }, 1000));
    EXPECT_NEAR(Script::getScreenY(), 480, 1) << "the view at the foot of the scene";
    EXPECT_TRUE(run.until([&] { return run.scene() == PAGE_FIVE; }, 1500));
    run.until([] { return false; }, 20);
    levelrun::finish(run, result);
    return result;
}

// The frame of the first event whose text ends with `seen`; -1 when there is none.
int frameOf(const Playthrough& run, std::string_view seen)
{
    for (const auto& e : run.events)
        if (e.ends_with(seen)) return std::stoi(e);
    return -1;
}

} // namespace

// The road of the design note, and what it leaves: the level completed, "Level_Boss_04" open,
// and page 34, visited after it, sets "StarButtonOpen02" and opens its star tile.
TEST(LevelFifty, PlaysThroughItsMoversAndFollowersToTheEndAndASecondRunEndsAlike)
{
    Playthrough first, second;
    {
        LevelRun run(LEVEL);
        if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
        ASSERT_EQ(run.scene(), LEVEL);
        first = playLevelFifty(run, {});
        EXPECT_EQ(run.tracesWith("null type"), 0);
        ASSERT_EQ(run.scene(), PAGE_FIVE);
        EXPECT_TRUE(run.attribute("StarButtonOpen02").asBool());
        auto star = run.engine().getActor(STAR_TILE);
        ASSERT_TRUE(star);
        EXPECT_TRUE(run.until([&] { return star->getAnimation() == "Out"; }, 200));
    }
    EXPECT_NE(first.savedLevels.find("Level_Rainbow_X2=2,0;"), std::string::npos) << first.savedLevels;
    EXPECT_NE(first.savedLevels.find("Level_Boss_04=1,0;"), std::string::npos) << first.savedLevels;
    EXPECT_NE(first.saveFile.find("\"StarButtonOpen02\":true"), std::string::npos);
    ASSERT_EQ(first.touchFrames.size(), 1u);

    // What a player sees on the way.
    for (const char* seen : {" platform left", " platform right", " stopper false", " square node 3", " corner node 1",
                             " bob node 1", " drifter gone", " toggle In", " goal true", " Level_Boss_04 1,0",
                             " StarButtonOpen02 true"})
        EXPECT_TRUE(levelrun::showed(first, seen)) << seen;
    // The square goes round: back to its first node after its last.
    const int lastCorner = frameOf(first, " square node 3");
    EXPECT_TRUE(std::any_of(first.events.begin(), first.events.end(), [&](const std::string& e) {
        return std::stoi(e) > lastCorner && e.ends_with(" square node 0");
    }));
    // The scenery made at the start pops in at once; the scenery below the first view pops in
    // only after the fall, as the camera reaches it.
    const int touch = first.touchFrames[0];
    for (const char* late : {" scenery 20 OUT", " scenery 21 Out", " scenery 22 OUT"}) EXPECT_GT(frameOf(first, late), touch) << late;
    for (const char* early : {" scenery 23 Out", " scenery 24 Normal grown"}) {
        EXPECT_GE(frameOf(first, early), 0) << early;
        EXPECT_LT(frameOf(first, early), touch) << early;
    }
    // The stop-on-player mover stopped before the drop; the exit came after it.
    EXPECT_LT(frameOf(first, " stopper false"), touch);
    EXPECT_GT(frameOf(first, " goal true"), touch);

    {
        LevelRun run(LEVEL);
        second = playLevelFifty(run, first.touchFrames);
    }
    levelrun::expectSameRuns(first, second);
}

// Below the first screen the fixed pause button has scrolled away with the scene: the floating
// one has taken over at the top right of the view and pauses the level; he goes on to the exit.
TEST(LevelFifty, BelowTheFirstScreenTheFloatingPauseButtonPauses)
{
    LevelRun run(LEVEL);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    auto toggle = run.engine().getActor(TOGGLE);
    ASSERT_TRUE(toggle);
    ASSERT_TRUE(run.until([&] { return run.heroCentreX() >= 530 && run.heroCentreX() <= 560 && run.heroValue("_OnGround").asBool(); }, 1500));
    const auto [tx, ty] = screenPoint(toggle);
    run.touch(tx, ty);
    ASSERT_TRUE(run.until([&] { return Script::getScreenY() > 250; }, 400)) << "the view follows him down";
    levelrun::pauseWithTheFloatingButton(run);
    ASSERT_TRUE(run.until([&] { return run.heroValue("_InGoal").asBool(); }, 2000));
}

// The level's one required tap, on the toggle block, has a window of at least 0.4 s: from his
// landing on F1 (the block in view; he walks into the gap it opens) until he stands wholly on
// the block on his way to the wall. The level is won with the tap at either end.
TEST(LevelFifty, WinsWithTheTapAtTheEarlyAndTheLateEndOfItsWindow)
{
    for (const bool late : {false, true}) {
        SCOPED_TRACE(late ? "late end" : "early end");
        LevelRun run(LEVEL);
        if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
        auto toggle = run.engine().getActor(TOGGLE);
        ASSERT_TRUE(toggle);
        auto onFloorOne = [&] {
            auto h = run.hero();
            return h && run.heroValue("_OnGround").asBool() && std::abs(h->getY() + h->getHeight() - toggle->getY()) <= 2;
        };
        auto early = [&] {
            const double top = Script::getScreenY();
            return onFloorOne() && toggle->getY() >= top && toggle->getY() + toggle->getHeight() <= top + 480;
        };
        auto wholeOnTheBlock = [&] {
            auto h = run.hero();
            return onFloorOne() && run.heroValue("_Direction").toString() == "right" && h->getX() >= toggle->getX() &&
                   h->getX() + h->getWidth() <= toggle->getX() + toggle->getWidth();
        };
        int opened = -1;
        ASSERT_TRUE(run.until([&] {
            if (opened < 0 && early()) opened = run.frameNo;
            return late ? wholeOnTheBlock() : early();
        }, 1500));
        if (late) {
            EXPECT_GE((run.frameNo - opened) * 10, 400) << "a window of " << (run.frameNo - opened) * 10 << " ms";
        }
        const auto [tx, ty] = screenPoint(toggle);
        run.touch(tx, ty);
        ASSERT_TRUE(run.until([&] { return run.hero()->getY() > toggle->getY() + 40; }, late ? 150 : 1500)) << "he drops on this pass";
        ASSERT_TRUE(run.until([&] { return run.heroValue("_InGoal").asBool() || run.heroValue("_Killed").asBool(); }, 2000));
        EXPECT_TRUE(run.heroValue("_InGoal").asBool());
    }
}

} // namespace level_fifty_play_test
