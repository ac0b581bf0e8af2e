// The three back-and-forth movers: the patrol between the turning points, step by step; the
// turns at side contacts; the stop for good at the hero; and speeds that are no usable number.
#include "scripts/movers/MoverGame.h"

#include "zorvane/lang/Trace.h"

#include <cmath>
#include <limits>

namespace back_and_forth_test {

using movertest::ActorPtr;
using movertest::MoverGame;
using movertest::Value;

namespace {

// A 32 x 32 mover of `type` with its centre at (200, 200).
std::string mover(int id, int type, const std::string& cls, const std::string& values, int x = 184, int y = 184)
{
    const char* names[] = {"Horizontal", "Vertical", "StopOnPlayer"};
    return "actor " + std::to_string(id) + " " + names[type - 724] + " " + std::to_string(x) + " " + std::to_string(y) +
           " layer=0\nattach " + std::to_string(id) + " " + cls + " " + values + "\n";
}

double along(const ActorPtr& a, bool vertical) { return vertical ? a->getYCenter() : a->getXCenter(); }
double velocityAlong(const ActorPtr& a, bool vertical) { return vertical ? a->getYVelocity() : a->getXVelocity(); }

} // namespace

// Speed 10 moves a pixel per step. With turning points 20 px each side of the centre 200, the
// mover goes on to 221 (one step past 220) before it turns, back down to 179, and so on: the
// turn comes in the step whose move took the centre strictly past the point.
TEST(BackAndForth, PatrolsOneStepPastEachTurningPointAndBack)
{
    struct Case {
        int type;
        const char* cls;
        const char* distances;
        bool vertical;
    };
    const Case cases[] = {
        {724, "Design_116_116_BackandForthHorizontally", "_DistanceLeft=20 _DistanceRight=20", false},
        {725, "Design_298_298_BackandForthVertically", "_DistanceUp=20 _DistanceDown=20", true},
        {726, "Design_188_188", "_DistanceLeft=20 _DistanceRight=20", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        MoverGame game(mover(1, c.type, c.cls, std::string("_Speed=10 _InitialDirection=1 ") + c.distances));
        auto a = game.actor(1);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->getValue(movertest::behaviourOf(c.type), "_Start").asDouble(), 180);
        EXPECT_EQ(a->getValue(movertest::behaviourOf(c.type), "_End").asDouble(), 220);
        EXPECT_FLOAT_EQ(velocityAlong(a, c.vertical), 10);
        std::vector<double> path;
        for (int step = 1; step <= 110; ++step) {
            game.steps(1);
            path.push_back(along(a, c.vertical));
        }
        EXPECT_EQ(path[0], 201);
        EXPECT_EQ(path[20], 221) << "step 21";
        EXPECT_EQ(path[21], 220);
        EXPECT_EQ(path[62], 179) << "step 63";
        EXPECT_EQ(path[63], 180);
        EXPECT_EQ(path[104], 221) << "step 105";
        EXPECT_EQ(*std::max_element(path.begin(), path.end()), 221);
        EXPECT_EQ(*std::min_element(path.begin(), path.end()), 179);
    }
}

// Each record reaches a mover at rest; what it leaves behind is the velocity along its axis.
TEST(BackAndForth, TurnsOnContactsAtItsEndsOfTheAxisOnly)
{
    struct Case {
        int type;
        const char* cls;
        const char* values;
        bool top, left, bottom, right;
        double velocity;
        const char* what;
    };
    const char* H = "Design_116_116_BackandForthHorizontally";
    const char* V = "Design_298_298_BackandForthVertically";
    const Case cases[] = {
        {724, H, "", false, true, false, false, 10, "touched on the left: right"},
        {724, H, "", false, false, false, true, -10, "touched on the right: left"},
        {724, H, "", false, true, false, true, -10, "both sides: left"},
        {724, H, "", false, false, true, false, 0, "the floor under it: nothing"},
        {724, H, "", true, false, false, false, 0, "from above: nothing"},
        {724, H, "_ChangeDirectiononCollision=false", false, true, false, false, 0, "switch off"},
        {725, V, "", true, false, false, false, 10, "touched on top: down"},
        {725, V, "", false, false, true, false, -10, "touched below: up"},
        {725, V, "", true, false, true, false, -10, "both: up"},
        {725, V, "", false, true, false, true, 0, "the sides: nothing"},
        {726, "Design_188_188", "", false, true, false, true, 0, "never turns"},
    };
    std::string scene = "actor 100 Crate 20 20 layer=0\n";
    int id = 1;
    for (const Case& c : cases) {
        scene += mover(id, c.type, c.cls, std::string("_Speed=10 ") + c.values, 60 * id, 600);
        ++id;
    }
    MoverGame game(scene);
    auto crate = game.actor(100);
    id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto a = game.actor(id++);
        ASSERT_TRUE(a);
        movertest::collide(a, crate, c.top, c.left, c.bottom, c.right);
        EXPECT_FLOAT_EQ(velocityAlong(a, c.type == 725), c.velocity);
    }
}

// A real wall stops the horizontal mover long before its turning point; the contact with it
// sends the mover back.
TEST(BackAndForth, TurnsBackFromAWallInItsWay)
{
    MoverGame game(mover(1, 724, "Design_116_116_BackandForthHorizontally",
                         "_Speed=10 _InitialDirection=1 _DistanceLeft=200 _DistanceRight=200") +
                   "actor 2 Wall 260 168 layer=0\n");
    auto a = game.actor(1);
    double furthest = 0;
    for (int i = 0; i < 120; ++i) {
        game.steps(1);
        furthest = std::max(furthest, a->getXCenter());
    }
    EXPECT_LE(furthest, 245);
    EXPECT_FLOAT_EQ(a->getXVelocity(), -10);
    EXPECT_LT(a->getXCenter(), 200);
}

// Coming towards the hero at his height, the sensor mover passes through a crate without a
// change and stops for good at the hero, who is neither pushed nor stopped.
TEST(BackAndForth, StopOnPlayerStopsForGoodAtTheHeroAndAtNothingElse)
{
    MoverGame game(mover(1, 726, "Design_188_188", "_Speed=10 _InitialDirection=-1 _DistanceLeft=100 _DistanceRight=100") +
                   "actor 2 Crate 140 184 layer=0\n"
                   "actor 3 Hero 80 180 layer=0\n");
    auto a = game.actor(1), hero = game.actor(3);
    auto active = [&] { return a->getValue("BackandForthStopOnPlayer", "_Active").asBool(); };
    // Through the crate (its right edge at 172): the mover's left edge passes it from step 12 on.
    game.steps(40);
    EXPECT_TRUE(active());
    EXPECT_FLOAT_EQ(a->getXVelocity(), -10);
    // The hero's right edge is at 110: the mover reaches him near centre 126, well inside its span.
    int stoppedAt = 0;
    for (int step = 41; step <= 100 && !stoppedAt; ++step) {
        game.steps(1);
        if (!active()) stoppedAt = step;
    }
    ASSERT_GT(stoppedAt, 70);
    EXPECT_LT(stoppedAt, 80);
    EXPECT_FLOAT_EQ(a->getXVelocity(), 0);
    const double stoppedCentre = a->getXCenter();
    game.steps(200);
    EXPECT_FALSE(active());
    EXPECT_EQ(a->getXCenter(), stoppedCentre);
    EXPECT_EQ(hero->getX(), 80);
    EXPECT_FLOAT_EQ(hero->getXVelocity(), 0);
}

// A speed written by name that is no usable number never reaches the body: the mover stands,
// and the first refusal is traced.
TEST(BackAndForth, ASpeedThatIsNoUsableNumberLeavesTheMoverStanding)
{
    const double cases[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(), 1e30};
    std::string scene;
    for (int i = 0; i < 4; ++i)
        scene += mover(i + 1, 724, "Design_116_116_BackandForthHorizontally", "_Speed=10 _DistanceLeft=20 _DistanceRight=20",
                       184, 100 + 60 * i);
    MoverGame game(scene);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(cases[i]);
        auto a = game.actor(i + 1);
        a->setValue("BackandForthHorizontally", "_Speed", Value(cases[i]));
        // Past its right turning point: every update wants to send it back at -_Speed.
        a->setX(240);
    }
    game.steps(10);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(cases[i]);
        auto a = game.actor(i + 1);
        EXPECT_EQ(a->getXVelocity(), 0);
        EXPECT_EQ(a->getX(), 240);
    }
    EXPECT_EQ(game.tracesWith("is no usable number; the mover stands"), 4) << "once per mover";
}

} // namespace back_and_forth_test
