// The arm boss (scene 27, and its winter twin 36) played through the engine with fixed 10 ms
// frames and a seeded random source, each touch keyed to what happens: the long opening, the
// hero dropped from the ledge onto an arm's back (the arm smash), then three hits on the head,
// each by a drop through the centre block (from the second hit on through the lower platform,
// which breaks), the victory show, the record and the save, the end card with the boss coin and
// the way back to the page. A second run replays the first one's touches at their frames and
// ends alike. After a death the reload plays the short opening.
#include "scripts/level/LevelTaps.h"
#include "scripts/level/Playthrough.h"

#include "zorvane/lang/ValueMap.h"

#include <gtest/gtest.h>

namespace level_boss_one_play_test {

using levelrun::ActorPtr;
using levelrun::LevelRun;
using levelrun::Playthrough;
using zorvane::behavior::Script;

namespace {

// Placed actors of both arenas.
constexpr int HEAD = levelrun::taps::ARM_HEAD, RIGHT_ARM = levelrun::taps::ARM_RIGHT, LEDGE_BLOCK = levelrun::taps::ARM_LEDGE_BLOCK,
              CENTRE_BLOCK = levelrun::taps::ARM_CENTRE_BLOCK;
constexpr int ICE_WALL = 313;

std::size_t liveCount(int type)
{
    std::size_t count = 0;
    for (const auto& a : Script::getActorsOfType(Script::getActorType(type)))
        if (a && !a->dead && !a->recycled) ++count;
    return count;
}

std::pair<double, double> screenPoint(const ActorPtr& a)
{
    return {a->getXCenter() - Script::getScreenX(), a->getYCenter() - Script::getScreenY()};
}

levelrun::Watched fight(LevelRun& run)
{
    auto head = run.engine().getActor(HEAD);
    auto arm = run.engine().getActor(RIGHT_ARM);
    if (!head || !arm) return {};
    return {
        {"head stage", head->getValue("BossBehaviorHead", "_StageOfHead").toString()},
        {"head changing", head->getValue("BossBehaviorHead", "_ChangingStage").toString()},
        {"arm smashed", arm->getValue("BossBehaviorArm", "_SelfKilled").toString()},
    };
}

using levelrun::taps::armUnderLedge;
using levelrun::taps::headReady;
using levelrun::taps::onArenaFloor;
using levelrun::taps::walksOntoCentre;

Playthrough playArmBoss(LevelRun& run, const std::vector<int>& replay, int sceneID, int lateBy = 0)
{
    Playthrough result;
    levelrun::record(run, result, [&run] { return fight(run); });
    levelrun::Touches touches{run, replay, true};
    touches.lateBy = lateBy;
    auto actor = [&](int id) { return run.engine().getActor(id); };
    const ActorPtr head = actor(HEAD), arm = actor(RIGHT_ARM), ledge = actor(LEDGE_BLOCK), centre = actor(CENTRE_BLOCK);
    EXPECT_TRUE(head && arm && ledge && centre);
    if (!(head && arm && ledge && centre)) return result;

    // The long opening: the head rises, the arms come in at 3500 and 4500 ms.
    EXPECT_TRUE(run.attribute("Boss01_Started").asBool());
    EXPECT_TRUE(run.until([&] { return head->getY() == 762; }, 250));

    // The arm smash: the hero walks the walled ledge; once the right arm's back is under him a
    // touch on the ledge's block drops him onto it.
    const auto [lx, ly] = screenPoint(ledge);
    touches.when([&] { return armUnderLedge(run); }, lx, ly, 800);
    EXPECT_TRUE(run.until([&] { return arm->getValue("BossBehaviorArm", "_SelfKilled").asBool(); }, 150));
    EXPECT_FALSE(run.heroValue("_Killed").asBool());

    // Three hits: each a drop through the centre block onto the ready head, touched as he walks
    // onto it. After the first the lower platform stands in the block's cells: the block is
    // touched twice, back in wherever he walks on the floor once the head is ready and he can
    // break the platform, then out again as he walks onto it, and he breaks the platform on his
    // way down.
    const auto [cx, cy] = screenPoint(centre);
    for (int hit = 1; hit <= 3; ++hit) {
        SCOPED_TRACE(hit);
        if (hit > 1) {
            EXPECT_EQ(run.engine().getActor(CENTRE_BLOCK)->getAnimation(), "In");
            touches.when([&] { return onArenaFloor(run) && headReady(run) && run.heroValue("_CanBreakBreakable").asBool(); }, cx, cy, 1500);
            // The winter arena has raised an ice wall at each stage change so far.
            if (sceneID == 36) {
                EXPECT_EQ(liveCount(ICE_WALL), static_cast<std::size_t>(hit - 1));
            }
        }
        touches.when([&] { return walksOntoCentre(run) && headReady(run); }, cx, cy, 1500);
        EXPECT_TRUE(run.until([&] { return head->getValue("BossBehaviorHead", "_StageOfHead").asDouble() == hit + 1; }, 200));
        EXPECT_FALSE(run.heroValue("_Killed").asBool());
    }
    EXPECT_TRUE(head->getValue("BossBehaviorHead", "_Dead").asBool());

    // The victory: recorded and saved at once; the boss ending 7630 ms later.
    auto levels = run.attribute("LevelsCompleted").map();
    EXPECT_EQ(levels->get(sceneID == 27 ? "Level_Boss_01" : "Level_Boss_01_Winter").toString().substr(0, 1), "2");
    EXPECT_TRUE(run.attribute("ArrowButtonOpen02").asBool());
    EXPECT_NE(levelrun::saveText().find("\"ArrowButtonOpen02\":true"), std::string::npos);
    EXPECT_TRUE(run.until([&] { return !Script::getValueForScene("LevelBehavior", "_CoinCounter").isNull(); }, 1200));
    EXPECT_EQ(Script::getValueForScene("LevelBehavior", "_CoinsCollected").asDouble(), 5);
    auto coin = Script::getValueForScene("LevelBehavior", "_EndOfLevelCoin1").as<zorvane::models::Actor>();
    EXPECT_TRUE(coin && coin->typeID == 339);
    EXPECT_TRUE(run.until([&] { return run.scene() != sceneID; }, 1500));
    levelrun::finish(run, result);
    return result;
}

} // namespace

TEST(LevelBossOne, PlaysTheArmBossFromTheLongOpeningToThePageAndASecondRunEndsAlike)
{
    auto runs = levelrun::playTwice(27, [](LevelRun& run, const std::vector<int>& replay) { return playArmBoss(run, replay, 27); });
    if (!runs) GTEST_SKIP() << "this build makes no sample pack";
    const auto& [first, second] = *runs;
    EXPECT_EQ(first.touchFrames.size(), 6u);
    EXPECT_NE(first.savedLevels.find("Level_Boss_01=2,5;"), std::string::npos) << first.savedLevels;
    EXPECT_TRUE(levelrun::showed(first, " scene 16"));
    levelrun::expectSameRuns(first, second);
}

TEST(LevelBossOne, TheWinterArenaPlaysThroughWithItsIceWalls)
{
    auto runs = levelrun::playTwice(36, [](LevelRun& run, const std::vector<int>& replay) { return playArmBoss(run, replay, 36); });
    if (!runs) GTEST_SKIP() << "this build makes no sample pack";
    const auto& [first, second] = *runs;
    EXPECT_EQ(first.touchFrames.size(), 6u);
    levelrun::expectSameRuns(first, second);
}

// Every tap of the fight has a window of at least 0.4 s (40 logic steps at the speed he has
// there): the fight is won with each tap at the moment its window opens and with each tap 39
// steps later, in both arenas. (Before the wall turned him on the centre block he crossed it in
// about 40 steps, and a drop tapped 39 steps after he walked onto it came too late.)
TEST(LevelBossOne, EveryTapWinsAtTheEarlyAndTheLateEndOfItsWindow)
{
    struct Case {
        int scene;
        const char* end;
        int lateBy;
    };
    for (const Case& c : {Case{27, "early", 0}, Case{27, "late", 39}, Case{36, "early", 0}, Case{36, "late", 39}}) {
        SCOPED_TRACE(std::to_string(c.scene) + " " + c.end);
        LevelRun run(c.scene);
        if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
        const Playthrough played = playArmBoss(run, {}, c.scene, c.lateBy);
        EXPECT_EQ(played.touchFrames.size(), 6u);
    }
}

// The ledge tap as a player reads it off the arm: what kills is the red-spiked fist at the arm's
// inner end, so he is dropped while the fist is out past the ledge's right wall, on the arm's way in
// or in its second of rest at its inner end: a tap 0.25 or 0.4 s after the fist passed the wall
// lands him on the arm's back and smashes it, and so does one 0.4 s after the arm starts back (it
// reaches under him about a second later). A tap once the fist, going back, is under him kills him.
TEST(LevelBossOne, TheLedgeTapSmashesTheArmWhileItsSpikedFistIsPastTheWallAndKillsOnceTheFistIsUnderHim)
{
    constexpr double FIST = 205, WALL_RIGHT = 448; // the fist's left edge in the arm; the ledge's right wall ends at x 448
    enum class Cue { FistPastTheWall, ArmStartsBack, FistUnderHim };
    struct Case {
        int scene;
        Cue cue;
        int lateBy;
        bool smashes;
        const char* what;
    };
    constexpr Case CASES[] = {
        {27, Cue::FistPastTheWall, 25, true, "0.25 s after the fist passed the wall"},
        {27, Cue::FistPastTheWall, 40, true, "0.4 s after the fist passed the wall"},
        {27, Cue::ArmStartsBack, 40, true, "0.4 s after the arm started back"},
        {27, Cue::FistUnderHim, 0, false, "as the fist comes back under him"},
        {36, Cue::FistPastTheWall, 40, true, "winter, 0.4 s after the fist passed the wall"},
        {36, Cue::ArmStartsBack, 40, true, "winter, 0.4 s after the arm started back"},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.what);
        LevelRun run(c.scene);
        if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
        const ActorPtr arm = run.engine().getActor(RIGHT_ARM), ledge = run.engine().getActor(LEDGE_BLOCK);
        ASSERT_TRUE(arm && ledge);
        auto onLedge = [&] { return run.hero() && run.heroValue("_OnGround").asBool() && run.hero()->getY() < 576; };
        bool rested = false;
        auto cue = [&] {
            if (!arm->getValue("ActorEvents_137", "_Active").asBool() || !onLedge()) return false;
            const double x = arm->getX(), vx = arm->getXVelocity();
            rested = rested || x >= 286;
            switch (c.cue) {
            case Cue::FistPastTheWall: return vx > 0 && x + FIST >= WALL_RIGHT;
            case Cue::ArmStartsBack: return rested && vx < 0 && x <= 284;
            case Cue::FistUnderHim: return rested && vx < 0 && x + FIST <= run.heroCentreX();
            }
            return false;
        };
        ASSERT_TRUE(run.until(cue, 1500)) << "the moment came";
        for (int i = 0; i < c.lateBy; ++i) run.frame();
        const auto [lx, ly] = screenPoint(ledge);
        run.touch(lx, ly);
        auto smashed = [&] { return arm->getValue("BossBehaviorArm", "_SelfKilled").asBool(); };
        ASSERT_TRUE(run.until([&] { return smashed() || run.heroValue("_Killed").asBool(); }, 150)) << "he lands on the arm";
        EXPECT_EQ(smashed(), c.smashes);
        EXPECT_EQ(run.heroValue("_Killed").asBool(), !c.smashes);
        if (c.smashes) {
            EXPECT_TRUE(run.until([&] { return onArenaFloor(run); }, 200)) << "and goes on down to the floor";
            EXPECT_FALSE(run.heroValue("_Killed").asBool());
        }
    }
}

// A death in the fight reloads the scene, which now plays the short opening: the decor keeps
// its place and look, and the head rises from the view's bottom edge.
TEST(LevelBossOne, AfterADeathTheReloadPlaysTheShortOpening)
{
    LevelRun run(27);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    EXPECT_EQ(run.engine().getActor(19)->alpha, 0);
    ASSERT_TRUE(run.until([&] { return run.hero() && run.heroValue("_OnGround").asBool(); }, 300));
    auto first = run.hero();
    first->say("PlayerBehavior", "_customEvent_KilledByMovSpike", {});
    ASSERT_TRUE(run.until([&] { return run.hero() && run.hero() != first; }, 200));
    EXPECT_EQ(run.engine().getActor(19)->alpha, 1);
    run.frame();
    EXPECT_EQ(run.engine().getActor(HEAD)->getY(), Script::getScreenY() + Script::getScreenHeight());
}

} // namespace level_boss_one_play_test
