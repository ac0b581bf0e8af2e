// The arm boss's head on the small arena: its lean, its hits and their timeline, the spike kill
// and the final hit. The hero stand-in touches the head by being placed on one of its shapes.
#include "scripts/bosses/ArmBossGame.h"

#include "zorvane/Engine.h"

#include <gtest/gtest.h>

namespace arm_boss_head_test {

using armbosstest::ActorPtr;
using armbosstest::ArmBossArena;
using zorvane::lang::Value;

namespace {

// The head at rest is x 394-502 (centre 448), y 762-882: its top middle takes hits, its side
// strips (below y 786) are spikes.
constexpr double HEAD_CENTRE = 448;

} // namespace

class ArmBossHead : public ArmBossArena {
protected:
    ActorPtr head() { return actor(67); }
    Value headValue(const std::string& field) { return head()->getValue("BossBehaviorHead", field); }
    // The hero's feet on the head's top middle: a contact with its hit shape.
    void onTop()
    {
        actor(41)->setXY(434, 724);
        // A small push down wakes his body, so the contact is found at once.
        actor(41)->setXVelocity(0);
        actor(41)->setYVelocity(1);
    }
    void away() { actor(41)->setXY(500, 500); }
    // Steps until the head counts a hit; the steps taken.
    int untilHit(double stage)
    {
        return stepsUntil([&] { return headValue("_StageOfHead").asDouble() == stage; }, 20);
    }
};

TEST_F(ArmBossHead, LeansTwoDegreesTowardAHeroMoreThanThirtyPixelsAside)
{
    start(armbosstest::ARENA);
    steps(150);
    actor(41)->setXCenter(HEAD_CENTRE + 100);
    steps(1);
    EXPECT_EQ(degrees(head()), 0) << "before its start at 2000 ms";
    steps(60);
    struct Case {
        double offset;
        double angle;
    };
    const Case cases[] = {{31, 2}, {30, 0}, {0, 0}, {-30, 0}, {-31, 358}, {-200, 358}, {200, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        actor(41)->setXCenter(HEAD_CENTRE + c.offset);
        steps(1);
        EXPECT_EQ(degrees(head()), c.angle);
    }
}

// A hit in the first 2000 ms counts: only the lean waits. The timeline of a hit that is not the
// last, counted from the step that took it.
TEST_F(ArmBossHead, AHitBeforeTheLeanStartsPlaysTheWholeStageChange)
{
    start(armbosstest::ARENA);
    steps(20);
    onTop();
    ASSERT_GE(untilHit(2), 0);
    EXPECT_EQ(scene("_A").asDouble(), 1);
    EXPECT_EQ(scene("_B").asDouble() + scene("_C").asDouble(), 0);
    EXPECT_TRUE(headValue("_ChangingStage").asBool());
    EXPECT_FALSE(hero("_Moving").asBool());
    EXPECT_TRUE(hero("_Stunned").asBool());
    EXPECT_EQ(actor(41)->getXVelocity(), 0);
    EXPECT_EQ(live(82).size(), 12u);
    EXPECT_EQ(live(33).size(), 6u);
    EXPECT_EQ(playing(560), 1);
    EXPECT_TRUE(level("_FrameIsScaling").asBool());
    away();

    // A task of d ms started in the hit's step runs d/10 steps after it.
    int at = 0;
    auto until = [&](int step) {
        steps(step - at);
        at = step;
    };
    until(49);
    EXPECT_TRUE(hero("_Stunned").asBool());
    EXPECT_EQ(head()->getY(), 762);
    until(50);
    EXPECT_FALSE(hero("_Stunned").asBool());
    until(51);
    EXPECT_GT(head()->getY(false), 762) << "the drop has begun";
    until(109);
    EXPECT_EQ(head()->getAnimation(), "Stage01");
    until(110);
    EXPECT_EQ(head()->getAnimation(), "Stage02");
    EXPECT_EQ(actor(70)->getAnimation(), "Stage02");
    until(150);
    EXPECT_EQ(head()->getY(), 940) << "below the view";
    until(300);
    EXPECT_EQ(head()->getY(), 762) << "risen again";
    EXPECT_EQ(actor(70)->getY(), 790);
    EXPECT_FALSE(headValue("_ChangingStage").asBool()) << "ready again at 3000 ms";
    EXPECT_EQ(zorvane::Engine::STEP_SIZE, 10) << "no slow motion before the last hit";
}

TEST_F(ArmBossHead, AContactThatLastsCountsOnceAndTheNextHitComesWhenTheStageChangeEnds)
{
    start(armbosstest::ARENA);
    steps(210);
    onTop();
    ASSERT_GE(untilHit(2), 0);
    // He is kept pressed onto the head's top, wherever it is, through the whole stage change.
    int next = -1;
    for (int i = 1; i <= 320 && next < 0; ++i) {
        actor(41)->setXY(434, head()->getY(false) - 38);
        actor(41)->setYVelocity(1);
        steps(1);
        if (headValue("_StageOfHead").asDouble() == 3) next = i;
    }
    // Not before the head is ready again at 3000 ms; soon after, as the pressed contact is reported.
    EXPECT_GE(next, 300);
    EXPECT_LE(next, 315);
    EXPECT_EQ(scene("_B").asDouble(), 1);
}

// In each of the head's looks, and while it changes stage, either spike strip kills the hero, and
// once he is killed his landing on the head's top scores nothing.
TEST_F(ArmBossHead, SpikesKillInEveryStateAndAKilledHeroScoresNoHit)
{
    struct Case {
        const char* look;
        double stage;
        bool changing;
        double heroX; // against the left strip (370) or the right one (496)
    };
    const Case cases[] = {{"Stage01", 1, false, 370}, {"Stage01", 1, false, 496}, {"Stage02", 2, false, 370},
                          {"Stage02", 2, false, 496}, {"Stage03", 3, false, 370}, {"Stage03", 3, false, 496},
                          {"Stage01", 1, true, 370},  {"Stage02", 2, true, 496}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.look) + (c.changing ? " changing" : "") + " x " + std::to_string(c.heroX));
        start(armbosstest::ARENA);
        steps(1);
        head()->setAnimation(c.look);
        head()->setValue("BossBehaviorHead", "_StageOfHead", Value(c.stage));
        head()->setValue("BossBehaviorHead", "_ChangingStage", Value(c.changing));
        actor(41)->setXY(c.heroX, 800);
        ASSERT_GE(stepsUntil([&] { return hero("_Deaths").asDouble() > 0; }, 5), 0);
        EXPECT_TRUE(headValue("_PlayerKilled").asBool());
        onTop();
        steps(5);
        EXPECT_EQ(headValue("_StageOfHead").asDouble(), c.stage);
        EXPECT_EQ(scene("_A").asDouble() + scene("_B").asDouble() + scene("_C").asDouble(), 0);
    }
}

// "StageOfHead" 0 from the data: the first hit is the last. The head fades, bursts its column
// of fragments as well, stays where it is and takes no more hits; without "Stage03" shown there
// is no slow motion.
TEST_F(ArmBossHead, StageZeroMakesTheFirstHitTheLast)
{
    start(std::string(armbosstest::ARENA) + "attach 67 Design_110_110_BossBehaviorHead _StageOfHead=0\n");
    // The view low enough to hold the whole column of fragments below the head's top.
    engine().moveCamera(480, 800);
    steps(1);
    onTop();
    ASSERT_GE(untilHit(1), 0);
    EXPECT_EQ(scene("_C").asDouble(), 1);
    EXPECT_TRUE(headValue("_Dead").asBool());
    EXPECT_EQ(live(141).size(), 24u);
    EXPECT_EQ(live(33).size(), 12u);
    EXPECT_EQ(headValue("_FragmentSpawnY").asDouble(), 60 + 6 * 12);
    away();
    steps(30);
    EXPECT_EQ(head()->alpha, 0);
    EXPECT_EQ(zorvane::Engine::STEP_SIZE, 10);
    steps(300);
    EXPECT_EQ(head()->getY(), 762);
    EXPECT_TRUE(headValue("_ChangingStage").asBool());
    onTop();
    steps(5);
    EXPECT_EQ(headValue("_StageOfHead").asDouble(), 1);
}

TEST_F(ArmBossHead, TheLastHitSlowsTheGameForHalfASecond)
{
    start(std::string(armbosstest::ARENA) + "attach 67 Design_110_110_BossBehaviorHead _StageOfHead=3\n");
    steps(1);
    head()->setAnimation("Stage03");
    onTop();
    ASSERT_GE(untilHit(4), 0);
    away();
    steps(19);
    EXPECT_EQ(zorvane::Engine::STEP_SIZE, 10);
    steps(1);
    EXPECT_EQ(zorvane::Engine::STEP_SIZE, 30);
    // 500 ms at 30 ms a step; the step that slowed the game still counted 10 ms.
    const int slow = stepsUntil([] { return zorvane::Engine::STEP_SIZE == 10; }, 80);
    EXPECT_EQ(slow, 18);
}

// Without lowered arms or a hero the head still plays its hits; it says once what it lacks.
TEST_F(ArmBossHead, WithoutLoweredArmsOrHeroItTracesAndStillPlaysItsHits)
{
    start("actor 67 Head 394 762 layer=0\nactor 42 Hero 500 500 layer=0\n");
    steps(250);
    EXPECT_EQ(traced("no lowered arms"), 1);
    actor(42)->setXY(434, 724);
    ASSERT_GE(stepsUntil([&] { return headValue("_StageOfHead").asDouble() == 2; }, 5), 0);
    steps(320);
    EXPECT_EQ(head()->getAnimation(), "Stage02");
    EXPECT_FALSE(headValue("_ChangingStage").asBool());
}

} // namespace arm_boss_head_test
