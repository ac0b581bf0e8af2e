// The arm-boss scene scripts on the small arena: the long and short openings, the stage changes
// with their platforms, rows and decor, the hero's push-back, the victory show and the winter
// twin's differences. Step counts: a task of d ms started at load runs after d/10 steps; one
// started inside a task runs one step earlier than its delay alone would say.
#include "scripts/bosses/ArmBossGame.h"

#include "zorvane/lang/ValueMap.h"

#include <gtest/gtest.h>

namespace arm_boss_scene_test {

using armbosstest::ActorPtr;
using armbosstest::ArmBossArena;
using zorvane::behavior::Script;
using zorvane::lang::Value;

namespace {

const std::vector<int> DECOR_27 = {16, 17, 18, 19, 58, 59, 60, 61, 64, 65, 68, 71, 72, 73, 76, 77, 78, 79, 80, 93, 94};
const std::vector<int> DECOR_36 = {58, 59, 60, 61, 64, 65, 68, 76, 77, 78, 83, 84, 85, 86};

std::string arena27() { return std::string(armbosstest::ARENA) + armbosstest::decor(DECOR_27); }
std::string arena36() { return std::string(armbosstest::ARENA) + armbosstest::decor(DECOR_36); }

} // namespace

class ArmBossScene : public ArmBossArena {
protected:
    void start27(const std::string& extra = "", const std::vector<std::pair<std::string, Value>>& attributes = {})
    {
        start(arena27() + extra, "SceneEvents_27", 27, attributes);
    }
    void start36(const std::string& extra = "") { start(arena36() + extra, "SceneEvents_36", 36, {{"Boss01_Started", Value(true)}}); }
    Value shuttle(int id, const std::string& field) { return actor(id)->getValue(id == 75 ? "ActorEvents_137" : "ActorEvents_139", field); }
    static void shout(const std::string& event) { Script::shoutToScene("_customEvent_" + event); }
};

TEST_F(ArmBossScene, TheLongOpeningPlaysOnceAndAReloadPlaysTheShortOne)
{
    start27();
    EXPECT_TRUE(engine().getGameAttribute("Boss01_Started").asBool());
    EXPECT_EQ(actor(19)->alpha, 0);
    EXPECT_EQ(actor(93)->alpha, 0);
    steps(1);
    EXPECT_EQ(actor(67)->getY(), 940 - 180);
    EXPECT_EQ(actor(70)->getY(), 940 - 152);
    EXPECT_EQ(actor(67)->getX(), 394) << "only y is set at 10 ms";
    steps(50);
    EXPECT_EQ(playing(569), 1) << "the boss music from 500 ms";
    steps(80);
    EXPECT_EQ(actor(19)->alpha, 0) << "the decor fades in from 1400 ms";
    steps(34);
    // The pop: 1.2 high about 1700 ms for the first seven, never for 94 and 93.
    EXPECT_NEAR(actor(19)->realScaleY, 1.2, 0.1);
    EXPECT_EQ(actor(94)->realScaleY, 1);
    steps(76);
    EXPECT_EQ(actor(19)->alpha, 1);
    EXPECT_EQ(actor(93)->alpha, 1);
    EXPECT_EQ(actor(67)->getY(), 762);
    // The arms: the right one in first at 3500 ms on the lower row, the left one at 4500 ms.
    const int right = stepsUntil([&] { return shuttle(75, "_Active").asBool(); }, 200);
    EXPECT_EQ(241 + right, 349);
    EXPECT_EQ(actor(75)->getY(), 611);
    EXPECT_EQ(actor(74)->getY(), 460);
    EXPECT_EQ(shuttle(75, "_GoalX").asDouble(), 286);
    EXPECT_FALSE(shuttle(74, "_Active").asBool());
    EXPECT_EQ(stepsUntil([&] { return shuttle(74, "_Active").asBool(); }, 200), 99);
    EXPECT_EQ(actor(70)->getY(), 940 + 28) << "sunk out of view";

    // The hero's death reloads the scene: the flag is still set, so the short opening plays.
    engine().enterScene(27);
    engine().moveCamera(480, 700);
    EXPECT_EQ(actor(19)->alpha, 1);
    steps(1);
    EXPECT_EQ(actor(67)->getY(), 940);
    EXPECT_EQ(actor(70)->getY(), 968);
    steps(100);
    EXPECT_GT(actor(67)->getY(false), 762) << "rising";
    steps(100);
    EXPECT_EQ(actor(67)->getY(), 762);
    EXPECT_EQ(actor(19)->realScaleY, 1);
}

TEST_F(ArmBossScene, WithMusicOffTheOpeningIsSilentAndTheWinterMusicWaitsASecond)
{
    start27("", {{"MusicON", Value(false)}});
    steps(120);
    EXPECT_EQ(playing(569), 0);
    start36();
    steps(99);
    EXPECT_EQ(playing(569), 0);
    steps(1);
    EXPECT_EQ(playing(569), 1);
}

// A platform of the scene's type standing above y 610 keeps the stage change from adding an
// upper one; one at 610 exactly does not count. The lower one comes at 500 ms every time.
TEST_F(ArmBossScene, AnUpperPlatformIsAddedUnlessOneStandsAbove610)
{
    struct Case {
        int y;
        bool added;
    };
    for (const Case c : {Case{610, true}, Case{609, false}}) {
        SCOPED_TRACE(c.y);
        start27("actor 90 ShakingDouble 600 " + std::to_string(c.y) + " layer=0\n", {{"Boss01_Started", Value(true)}});
        steps(1);
        shout("StageEventA");
        EXPECT_EQ(scene("_BreakableExists", "SceneEvents_27").asBool(), !c.added);
        EXPECT_EQ(live(133).size(), c.added ? 2u : 1u);
        steps(49);
        EXPECT_EQ(live(133).size(), c.added ? 2u : 1u);
        steps(1);
        EXPECT_EQ(live(133).size(), c.added ? 3u : 2u);
        EXPECT_FALSE(hero("_CanBreakBreakable").asBool());
        auto lower = live(133).back();
        EXPECT_EQ(lower->getX(), 440);
        EXPECT_EQ(lower->getY(), 720);
        steps(150);
        EXPECT_TRUE(hero("_CanBreakBreakable").asBool());
    }
}

// Both arms break at the hit and come back with the next look on swapped rows, the left arm
// first; the second change puts the rows back and breaks decor 19 and 18.
TEST_F(ArmBossScene, TheStageChangesBringTheArmsBackOnSwappedRowsWithTheNextLook)
{
    start27("", {{"Boss01_Started", Value(true)}});
    steps(460);
    shout("StageEventA");
    EXPECT_EQ(live(82).size(), 24u) << "both arms burst";
    steps(250);
    EXPECT_EQ(actor(75)->getAnimation(), "Stage02");
    EXPECT_EQ(actor(74)->getAnimation(), "Stage02");
    steps(100);
    EXPECT_EQ(actor(75)->getY(), 460);
    EXPECT_EQ(actor(74)->getY(), 611);
    EXPECT_EQ(actor(75)->getX(), 320 - 245);
    EXPECT_EQ(actor(74)->getX(), 640);
    steps(100);
    EXPECT_TRUE(shuttle(74, "_Active").asBool());
    EXPECT_FALSE(shuttle(75, "_Active").asBool());
    EXPECT_EQ(actor(74)->alpha, 1);
    steps(100);
    EXPECT_TRUE(shuttle(75, "_Active").asBool());
    EXPECT_FALSE(actor(75)->getValue("BossBehaviorArm", "_SelfKilled").asBool());

    shout("StageEventB");
    steps(100);
    EXPECT_TRUE(gone(19));
    EXPECT_FALSE(gone(18));
    EXPECT_EQ(live(143).size(), 6u);
    steps(99);
    const std::size_t pieces = live(143).size();
    steps(1);
    EXPECT_TRUE(gone(18));
    EXPECT_EQ(live(143).size(), pieces + 6);
    steps(150);
    EXPECT_EQ(actor(75)->getAnimation(), "Stage03");
    EXPECT_EQ(actor(75)->getY(), 611);
    EXPECT_EQ(actor(74)->getY(), 460);
    EXPECT_TRUE(shuttle(74, "_Active").asBool()) << "the left arm slides in unseen from 3500 ms";
    EXPECT_EQ(actor(74)->alpha, 0);
    steps(100);
    EXPECT_TRUE(shuttle(75, "_Active").asBool());
    EXPECT_EQ(actor(74)->alpha, 1);
}

// The push-back: squash, hop, stretch and landing, each mirrored unless he faces right; a
// direction that is neither counts as left.
TEST_F(ArmBossScene, ThePushBackMirrorsEveryScaleUnlessTheHeroFacesRight)
{
    for (const char* facing : {"right", "left", "up"}) {
        SCOPED_TRACE(facing);
        start27("", {{"Boss01_Started", Value(true)}});
        steps(1);
        auto h = actor(41);
        h->setValue("PlayerBehavior", "_Direction", Value(std::string(facing)));
        const double sign = std::string(facing) == "right" ? 1 : -1;
        const double y = h->getY(false);
        shout("PlayerPushedBack");
        EXPECT_FALSE(h->isBehaviorEnabled("PlayerBehavior"));
        EXPECT_EQ(h->getAnimation(), "Box");
        steps(10);
        EXPECT_NEAR(h->realScaleX, sign * 1.2, 1e-9);
        EXPECT_NEAR(h->realScaleY, 0.8, 1e-9);
        steps(30);
        EXPECT_NEAR(h->realScaleX, sign * 0.9, 1e-9);
        EXPECT_EQ(h->getAnimation(), "Jumping");
        steps(45);
        EXPECT_NEAR(h->getY(false), y - 100, 0.5);
        EXPECT_EQ(h->getAnimation(), "Falling");
        steps(10);
        EXPECT_NEAR(h->realScaleX, sign * 1.0, 1e-9);
        EXPECT_NEAR(h->getY(false), y - 95, 0.5);
        EXPECT_FALSE(h->isBehaviorEnabled("PlayerBehavior"));
        steps(10);
        EXPECT_TRUE(h->isBehaviorEnabled("PlayerBehavior"));
        EXPECT_NEAR(h->getY(false), y - 80, 0.5);
    }
}

// The victory: the record and the save at once, the arena breaking, the hero floating into the
// spotlight, and the boss ending for the level controller at 7630 ms.
TEST_F(ArmBossScene, TheVictoryRecordsTheBossAndHandsOverAfterItsShow)
{
    start27("actor 91 Decor207 400 500 layer=0\n", {{"Boss01_Started", Value(true)}});
    steps(1);
    shout("StageEventC");
    auto levels = engine().getGameAttribute("LevelsCompleted").map();
    EXPECT_EQ(levels->get("Level_Boss_01").toString(), "2,0");
    EXPECT_TRUE(engine().getGameAttribute("ArrowButtonOpen02").asBool());
    EXPECT_EQ(level("_CoinsCollected").asDouble(), 5);
    EXPECT_EQ(actor(99)->getAnimation(), "Yellow");
    EXPECT_FALSE(actor(41)->isBehaviorEnabled("PlayerBehavior"));
    EXPECT_FALSE(actor(75)->getValue("ActorEvents_137", "_Active").asBool());
    steps(100);
    EXPECT_EQ(actor(41)->getBody()->GetFixtureList(), nullptr);
    EXPECT_TRUE(gone(16));
    EXPECT_FALSE(gone(17));
    steps(30);
    EXPECT_TRUE(gone(17));
    steps(170);
    EXPECT_TRUE(hero("_StageFinished").asBool());
    EXPECT_TRUE(gone(61));
    EXPECT_EQ(playing(560), 1);
    EXPECT_EQ(live(281).size(), 0u);
    const int spot = stepsUntil([&] { return !live(281).empty(); }, 100);
    EXPECT_EQ(300 + spot, 368);
    const int goal = stepsUntil([&] { return level("_BossEndings").asDouble() > 0; }, 500);
    EXPECT_EQ(368 + goal, 756);
    EXPECT_EQ(actor(41)->getAnimation(), "Standing");
}

TEST_F(ArmBossScene, TheWinterTwinRaisesIceWallsAndBreaksItsOwnDecor)
{
    start36();
    steps(1);
    const double x = actor(84)->getX(), y = actor(84)->getY();
    shout("StageEventA");
    ASSERT_EQ(live(313).size(), 1u);
    EXPECT_EQ(live(313)[0]->getX(), x);
    EXPECT_EQ(live(313)[0]->getY(), y);
    EXPECT_TRUE(gone(84));
    EXPECT_EQ(live(319).size(), 6u);
    steps(50);
    EXPECT_EQ(live(306).size(), 2u);
    shout("StageEventB");
    steps(99);
    EXPECT_FALSE(gone(85));
    steps(1);
    EXPECT_TRUE(gone(85));
    EXPECT_EQ(live(313).size(), 2u);

    shout("StageEventC");
    steps(100);
    EXPECT_TRUE(live(313).empty());
    steps(200);
    EXPECT_EQ(playing(560), 0);
    EXPECT_TRUE(gone(86));
    EXPECT_TRUE(gone(77));
}

// A scene without the placed actors the script names: each missing one is traced, its steps
// are skipped, and the show still hands over.
TEST_F(ArmBossScene, MissingPlacedActorsAreTracedAndSkipped)
{
    start("actor 99 ScreenFrame 312 452 layer=0\n", "SceneEvents_27", 27);
    steps(600);
    shout("StageEventA");
    steps(600);
    shout("StageEventB");
    steps(600);
    shout("StageEventC");
    steps(800);
    EXPECT_GT(traced("no placed actor 41"), 0);
    EXPECT_GT(traced("no placed actor 67"), 0);
    EXPECT_EQ(level("_BossEndings").asDouble(), 1);
}

} // namespace arm_boss_scene_test
