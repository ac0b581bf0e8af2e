// The final boss scene's start: the cast it finds and makes, the intro's timeline to the first
// hole change, the depth order and the pupils of every step, and a scene that lacks placed actors.
#include "FinalBossGame.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace scene_events_48_intro_test {

using finaltest::FinalBossGame;
using zorvane::behavior::Script;

TEST(FinalBossIntro, SetUpFindsTheCastAndMakesTheCollidersPupilsAndFrost)
{
    FinalBossGame arena;
    auto& boss = arena.boss();
    EXPECT_EQ(boss._Boss, arena.actor(222));
    EXPECT_EQ(boss._CurrentHole, arena.actor(142));
    EXPECT_EQ(boss._CurrentTailHole, arena.actor(113));
    EXPECT_EQ(boss._Boss->getAnimation(), "Invisible");
    EXPECT_EQ(boss._Tail->getAnimation(), "Invisible");
    ASSERT_TRUE(boss._BossCollision);
    EXPECT_EQ(boss._BossCollision->getX(), 387 + 60);
    EXPECT_EQ(boss._BossCollision->getY(), 420 + 100);
    EXPECT_EQ(boss._BossCollision->alpha, 0);
    ASSERT_TRUE(boss._Pupils);
    EXPECT_EQ(boss._EyeHomeX, 387 + 68);
    EXPECT_EQ(boss._EyeHomeY, 420 + 63);
    ASSERT_TRUE(boss._FrostedFrame);
    EXPECT_EQ(boss._FrostedFrame->alpha, 0);
    EXPECT_NEAR(boss._FrostedFrameWidthPercentage, 100.0 * (320 + 20) / 320, 1e-9);
    EXPECT_EQ(boss._Frame, arena.actor(1));
    EXPECT_FALSE(boss._Cover);
    arena.steps(10);
    EXPECT_EQ(boss._Cover, arena.actor(2));
}

// Every step of the boss's entrance at its logic step: a step started by another comes one step
// sooner than the sum of its delays, and the last one starts the first hole change.
TEST(FinalBossIntro, TheEntranceRunsStepExactToTheFirstHoleChange)
{
    FinalBossGame arena;
    auto boss = arena.actor(222);
    std::map<std::string, int> firstStep;
    for (int step = 1; step <= 700; ++step) {
        arena.steps(1);
        firstStep.emplace(boss->getAnimation(), step);
    }
    const std::map<std::string, int> expected = {
        {"Invisible", 1}, {"ComingOutNormal", 200}, {"Normal", 319}, {"NormalToTeeth", 518},
        {"Teeth", 567},   {"Transition_B", 666},    {"PullingBack", 695},
    };
    EXPECT_EQ(firstStep, expected);
    EXPECT_TRUE(arena.boss()._FollowPlayer == false) << "the hole change hides the pupils again";
    EXPECT_EQ(arena.playing(629), 1) << "the intro music loops on channel 20";
}

TEST(FinalBossIntro, SceneryFliesAndFadesInAtItsTimes)
{
    FinalBossGame arena;
    auto piece = arena.actor(150);
    EXPECT_EQ(piece->alpha, 0);
    EXPECT_EQ(piece->getY(), 226);
    arena.steps(69);
    EXPECT_EQ(piece->getY(), 226);
    arena.steps(1 + 130);
    EXPECT_EQ(piece->getX(), 406);
    EXPECT_EQ(piece->getY(), 290);
    EXPECT_EQ(piece->alpha, 1);
    EXPECT_EQ(arena.actor(193)->alpha, 0);
    arena.steps(400 - 200 + 60);
    EXPECT_EQ(arena.actor(193)->alpha, 1);
}

// The boss and the tail go one above the hero while their centre lies less than 30 pixels below
// his; at exactly 30 they go below. A boss that shows "HIT" is always below.
TEST(FinalBossIntro, DepthBesideTheHeroTurnsAtThirtyPixels)
{
    struct Case {
        double below;
        const char* animation;
        bool above;
    };
    const Case cases[] = {{29, "Normal", true}, {30, "Normal", false}, {-50, "Normal", true}, {-50, "HIT", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.below) + " " + c.animation);
        FinalBossGame arena;
        auto& boss = arena.boss();
        auto hero = arena.hero();
        boss._TailActive = true;
        boss._Boss->setAnimation(c.animation);
        boss._Boss->setYCenter(hero->getYCenter() + c.below);
        boss._Tail->setYCenter(hero->getYCenter() + c.below);
        arena.steps(1);
        const int heroAt = hero->getZIndex();
        EXPECT_EQ(boss._Boss->getZIndex() > heroAt, c.above);
        if (std::string(c.animation) == "Normal") {
            EXPECT_EQ(boss._Tail->getZIndex() > heroAt, c.above);
        }
    }
}

TEST(FinalBossIntro, PupilsRestAtHomeOrSitThirteenPixelsTowardTheHero)
{
    FinalBossGame arena;
    auto& boss = arena.boss();
    auto hero = arena.hero();
    arena.steps(1);
    EXPECT_EQ(boss._Pupils->getX(), boss._EyeHomeX);
    EXPECT_EQ(boss._Pupils->getY(), boss._EyeHomeY);
    boss._FollowPlayer = true;
    // Straight below the home point: atan2 gives +90 degrees.
    hero->setXCenter(boss._EyeHomeX);
    hero->setYCenter(boss._EyeHomeY + 200);
    arena.steps(1);
    EXPECT_NEAR(boss._AngleInDegrees, 90, 1e-9);
    EXPECT_NEAR(boss._Pupils->getX(false), boss._EyeHomeX, 1e-6);
    EXPECT_NEAR(boss._Pupils->getY(false), boss._EyeHomeY + 13, 1e-6);
}

TEST(FinalBossIntro, AMissingPlacedActorIsTracedAndItsStepsSkipped)
{
    finaltest::SaveFolder saves; // the ending at the end records the level
    FinalBossGame arena(49);
    auto& boss = arena.boss();
    EXPECT_FALSE(boss._Hole03);
    EXPECT_FALSE(boss._TailCollision);
    EXPECT_EQ(arena.tracesWith("scene actor 115 (Hole03) is missing"), 1);
    EXPECT_EQ(arena.tracesWith("scene actor 146 (the tail collider) is missing"), 1);
    // The whole intro and several hole changes run over the gaps.
    boss._TailActive = true;
    for (double draw : {0.9, 0.5, 0.1, 0.9}) {
        zorvane::testsupport::RandomDraws draws{draw};
        arena.steps(400);
    }
    boss._State = 3;
    boss._customEvent_HoleJumpEvent();
    arena.steps(600);
    boss._customEvent_BabyDevilEvent();
    arena.steps(800);
    boss._customEvent_EndEvent();
    arena.steps(7200);
    EXPECT_EQ(arena.level("_GoalsSaid"), 1);
}

// Every piece of the fly-in: it starts hidden where it is set up (a coordinate not set keeps the
// placed one, 400 or 700 in this arena) and rests at its target, shown, once its flight is over.
// Piece 144 starts at its own 100 ms timer, so only its landing is checked.
TEST(FinalBossIntro, EveryFlyingPieceStartsWhereItsRowSaysAndLandsOnItsTarget)
{
    struct Piece {
        int id;
        double startX, startY;
        int endMs; // start time + flight
        double toX, toY;
    };
    constexpr double PLACED_X = 400;
    constexpr double PLACED_Y = 700;
    const Piece pieces[] = {
        {148, 174, PLACED_Y, 200 + 1100, 226, 379},  {140, 287, PLACED_Y, 500 + 900, 321, 535},
        {150, PLACED_X, 226, 700 + 1200, 406, 290},  {138, 638, PLACED_Y, 1000 + 900, 599, 535},
        {154, 661, PLACED_Y, 1000 + 1300, 586, 594}, {141, 287, PLACED_Y, 1500 + 900, 320, 736},
        {155, 217, 858, 2000 + 1300, 262, 798},      {139, 639, PLACED_Y, 2000 + 900, 601, 736},
        {153, 127, PLACED_Y, 2200 + 1100, 223, 593}, {152, PLACED_X, 857, 2500 + 1200, 405, 797},
        {156, 607, 864, 2700 + 1100, 548, 798},      {151, 659, PLACED_Y, 3000 + 1100, 583, 379},
    };
    FinalBossGame arena;
    for (const Piece& p : pieces) {
        SCOPED_TRACE(p.id);
        auto piece = arena.actor(p.id);
        EXPECT_EQ(piece->getX(), p.startX);
        EXPECT_EQ(piece->getY(), p.startY);
        EXPECT_EQ(piece->alpha, 0);
    }
    // Each piece rests by the end of its own flight, in the order the flights end.
    std::vector<const Piece*> byEnd;
    for (const Piece& p : pieces) byEnd.push_back(&p);
    std::stable_sort(byEnd.begin(), byEnd.end(), [](const Piece* a, const Piece* b) { return a->endMs < b->endMs; });
    int ranTo = 0;
    for (const Piece* p : byEnd) {
        SCOPED_TRACE(p->id);
        arena.steps(p->endMs / 10 + 2 - ranTo);
        ranTo = p->endMs / 10 + 2;
        auto piece = arena.actor(p->id);
        EXPECT_EQ(piece->getX(), p->toX);
        EXPECT_EQ(piece->getY(), p->toY);
        EXPECT_EQ(piece->alpha, 1);
    }
    auto first = arena.actor(144);
    EXPECT_EQ(first->getX(), 360);
    EXPECT_EQ(first->getY(), 560);
    EXPECT_EQ(first->alpha, 1);
}

} // namespace scene_events_48_intro_test
