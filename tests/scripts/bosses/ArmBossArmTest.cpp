// The boss's arms and their shuttles on the small arena: the burst and parking of
// `KilledEvent`, the arm smash with its hit-stop, the spike kill, and the shuttle's wait.
#include "scripts/bosses/ArmBossGame.h"

#include "zorvane/Engine.h"

#include <gtest/gtest.h>

namespace arm_boss_arm_test {

using armbosstest::ActorPtr;
using armbosstest::ArmBossArena;
using zorvane::lang::Value;

class ArmBossArm : public ArmBossArena {
protected:
    Value arm(int id, const std::string& field) { return actor(id)->getValue("BossBehaviorArm", field); }
    Value shuttle(int id, const std::string& field) { return actor(id)->getValue(id == 75 ? "ActorEvents_137" : "ActorEvents_139", field); }
    void switchOn(int id)
    {
        const std::string name = id == 75 ? "ActorEvents_137" : "ActorEvents_139";
        actor(id)->setValue(name, "_Active", Value(true));
        actor(id)->say(name, "_customEvent_StartMoving", {});
    }
};

// The fragments follow the arm's look when `KilledEvent` comes; 200 ms later the arm is hidden
// and parked off its side of the view with its shuttle off, its row kept. The event alone does
// not mark the arm smashed.
TEST_F(ArmBossArm, KilledEventBurstsByTheLookAndParksTheArmOffItsSide)
{
    struct Case {
        int arm;
        const char* look;
        int fragment;
        double parkedX;
    };
    const Case cases[] = {{75, "Stage01", 82, 320 - 245}, {75, "Stage02", 106, 75}, {74, "Stage03", 141, 640},
                          {74, "Stage01", 82, 640}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.arm) + " " + c.look);
        start(armbosstest::ARENA);
        steps(1);
        auto a = actor(c.arm);
        a->setXY(400, 560);
        switchOn(c.arm);
        a->setAnimation(c.look);
        a->say("BossBehaviorArm", "_customEvent_KilledEvent", {});
        EXPECT_EQ(live(c.fragment).size(), 12u);
        EXPECT_EQ(live(33).size(), 6u);
        EXPECT_FALSE(arm(c.arm, "_SelfKilled").asBool());
        steps(19);
        EXPECT_TRUE(shuttle(c.arm, "_Active").asBool());
        EXPECT_GT(a->alpha, 0);
        steps(1);
        EXPECT_EQ(a->alpha, 0);
        EXPECT_EQ(a->getX(), c.parkedX);
        EXPECT_EQ(a->getY(), 560);
        EXPECT_FALSE(shuttle(c.arm, "_Active").asBool());
        EXPECT_EQ(a->getXVelocity(), 0);
    }
}

// The hero drops onto the arm's back: the arm bursts and leaves, the game runs at 40 ms steps
// for 300 ms while he is squashed and recovers facing the way he faces then; a second contact
// before the scene clears `_SelfKilled` smashes nothing.
TEST_F(ArmBossArm, TheArmSmashBurstsTheArmAndHoldsTheGameInAHitStop)
{
    for (const char* facing : {"right", "left"}) {
        SCOPED_TRACE(facing);
        start(armbosstest::ARENA);
        steps(1);
        auto a = actor(75);
        a->setXY(340, 611);
        switchOn(75);
        actor(41)->setValue("PlayerBehavior", "_Direction", Value(std::string(facing)));
        actor(41)->setXY(360, 575); // his feet 4 px into the arm's back
        ASSERT_GE(stepsUntil([&] { return arm(75, "_SelfKilled").asBool(); }, 5), 0);
        const double sign = std::string(facing) == "right" ? 1 : -1;
        EXPECT_EQ(zorvane::Engine::STEP_SIZE, 40);
        EXPECT_FALSE(shuttle(75, "_Active").asBool());
        EXPECT_EQ(a->getXVelocity(), 0);
        EXPECT_EQ(actor(41)->getAnimation(), "Box");
        EXPECT_TRUE(hero("_Smashing").asBool());
        EXPECT_TRUE(hero("_Stunned").asBool());
        EXPECT_EQ(live(82).size(), 12u);
        EXPECT_EQ(playing(560), 1);
        steps(2); // 80 ms at 40 ms a step
        EXPECT_LT(actor(41)->realScaleY, 0.95);
        EXPECT_GT(sign * actor(41)->realScaleX, 1.05);
        // He turns meanwhile: the recovery at 200 ms reads his facing again.
        actor(41)->setValue("PlayerBehavior", "_Direction", Value(std::string("right")));
        // The hit-stop's 300 ms: the smash's own step still counted 10 ms, the rest 40.
        const int held = stepsUntil([] { return zorvane::Engine::STEP_SIZE == 10; }, 20);
        EXPECT_EQ(2 + held, 9);
        EXPECT_TRUE(hero("_Moving").asBool());
        EXPECT_FALSE(hero("_Smashing").asBool());
        steps(30);
        EXPECT_NEAR(actor(41)->realScaleX, 1.0, 1e-9);
        EXPECT_FALSE(hero("_Stunned").asBool());
        actor(41)->setXY(a->getX() + 20, 575);
        steps(3);
        EXPECT_EQ(live(82).size(), 12u) << "no second smash";
    }
}

// Spikes kill the hero and stop the arm where it is; afterwards it can no longer be smashed.
TEST_F(ArmBossArm, ItsSpikesKillAndStopTheArmWhichThenCannotBeSmashed)
{
    start(armbosstest::ARENA);
    steps(1);
    auto a = actor(75);
    a->setXY(200, 611);
    switchOn(75);
    steps(2);
    EXPECT_GT(a->getXVelocity(), 0);
    actor(41)->setXY(415, 615); // inside the fist, clear of the back
    ASSERT_GE(stepsUntil([&] { return hero("_Deaths").asDouble() > 0; }, 5), 0);
    EXPECT_TRUE(arm(75, "_PlayerKilled").asBool());
    EXPECT_FALSE(shuttle(75, "_Active").asBool());
    EXPECT_EQ(a->getXVelocity(), 0);
    actor(41)->setXY(a->getX() + 50, 650); // under its back
    steps(3);
    EXPECT_FALSE(arm(75, "_SelfKilled").asBool());
    EXPECT_TRUE(live(82).empty());
}

// The shuttle drives the arm to its goal, holds it there 1000 ms and then aims at the other end;
// switched off during the wait it keeps its goal, and its flag clears 100 ms after the swap time.
TEST_F(ArmBossArm, TheShuttleWaitsASecondAtEachEndUnlessSwitchedOff)
{
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "switched off" : "running");
        start(armbosstest::ARENA);
        steps(1);
        auto a = actor(75);
        a->setX(280);
        switchOn(75);
        EXPECT_EQ(shuttle(75, "_GoalX").asDouble(), 286);
        const int arrival = stepsUntil([&] { return shuttle(75, "_NewMovementTriggered").asBool(); }, 200);
        ASSERT_GT(arrival, 0);
        EXPECT_EQ(a->getX(), 286);
        if (cancel) {
            a->setValue("ActorEvents_137", "_Active", Value(false));
            a->setXVelocity(0);
        }
        steps(99);
        EXPECT_EQ(shuttle(75, "_GoalX").asDouble(), 286);
        EXPECT_LE(std::abs(a->getX() - 286), 1);
        steps(1);
        EXPECT_EQ(shuttle(75, "_GoalX").asDouble(), cancel ? 286 : 100);
        steps(8);
        EXPECT_TRUE(shuttle(75, "_NewMovementTriggered").asBool());
        steps(1);
        EXPECT_FALSE(shuttle(75, "_NewMovementTriggered").asBool());
        if (!cancel) {
            EXPECT_LT(a->getXVelocity(), 0);
        }
    }
}

// `StartMoving` is ignored while the shuttle is off.
TEST_F(ArmBossArm, StartMovingNeedsTheShuttleOn)
{
    start(armbosstest::ARENA);
    steps(1);
    actor(74)->say("ActorEvents_139", "_customEvent_StartMoving", {});
    EXPECT_EQ(shuttle(74, "_GoalX").asDouble(), 0);
    switchOn(74);
    EXPECT_EQ(shuttle(74, "_GoalX").asDouble(), 634);
}

} // namespace arm_boss_arm_test
