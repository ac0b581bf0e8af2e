// The final boss fight: contacts with the three colliders, the state changes, the hole cycle
// with its hole choices, the baby devil release and the hole jump, and the rule that only one
// move chain runs after a hit.
#include "FinalBossGame.h"

#include "scripts/bosses/final/FinalBossTables.h"
#include "zorvane/Engine.h"

#include <map>
#include <vector>
#include <string>

namespace scene_events_48_fight_test {

using finaltest::FinalBossGame;
using zorvane::testsupport::RandomDraws;

namespace {

enum class Collider { Boss, Tail, Leap };

void touch(FinalBossGame& arena, Collider collider, bool fromTop)
{
    auto& boss = arena.boss();
    const auto record = FinalBossGame::contact(arena.hero(), fromTop);
    switch (collider) {
    case Collider::Boss: boss._event_BossCollisionPlayer(record); break;
    case Collider::Tail: boss._event_TailCollisionPlayer(record); break;
    case Collider::Leap: boss._event_HoleJumpCollisionPlayer(record); break;
    }
}

// The first logic step at which the boss showed each animation, from now on for `steps` steps.
std::map<std::string, int> firstShown(FinalBossGame& arena, int steps, const std::string& again = "")
{
    std::map<std::string, int> first;
    auto boss = arena.actor(222);
    std::string last = boss->getAnimation();
    first.emplace(last, 0);
    for (int step = 1; step <= steps; ++step) {
        arena.steps(1);
        const std::string now = boss->getAnimation();
        if (now != last && !first.emplace(now, step).second && now == again) first[now + " again"] = step;
        last = now;
    }
    return first;
}

} // namespace

TEST(FinalBossContacts, ALandingFromAboveHitsAndEveryOtherTouchKills)
{
    struct Case {
        Collider collider;
        bool fromTop;
        bool hit;
    };
    const Case cases[] = {{Collider::Boss, true, true}, {Collider::Boss, false, false}, {Collider::Tail, true, false},
                          {Collider::Tail, false, false}, {Collider::Leap, true, false}, {Collider::Leap, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.collider)) + (c.fromTop ? " from top" : " from side"));
        FinalBossGame arena;
        auto& boss = arena.boss();
        touch(arena, c.collider, c.fromTop);
        EXPECT_TRUE(boss._HIT);
        EXPECT_EQ(boss._HIT2, c.collider == Collider::Boss);
        EXPECT_EQ(arena.heroValue("_Deaths").asDouble(), c.hit ? 0 : 1);
        EXPECT_EQ(boss._Boss->getAnimation(), c.hit ? "HIT" : "Invisible");
        EXPECT_EQ(zorvane::Engine::STEP_SIZE, c.hit ? 40 : 10);
        if (c.hit) {
            EXPECT_EQ(boss._BossCollision->getAnimation(), "NoCollision");
            EXPECT_EQ(arena.heroValue("_MovingAnimation").toString(), "Running");
            EXPECT_EQ(boss.chainGeneration(), 1);
        }
    }
}

TEST(FinalBossContacts, OneContactCountsInItsWindowAndOthersAreIgnored)
{
    FinalBossGame arena;
    auto& boss = arena.boss();
    // Not the hero: nothing at all.
    boss._event_TailCollisionPlayer(FinalBossGame::contact(arena.actor(219), true));
    EXPECT_FALSE(boss._HIT);
    touch(arena, Collider::Boss, false);
    arena.steps(40);
    touch(arena, Collider::Tail, true);
    arena.steps(10);
    touch(arena, Collider::Boss, false);
    EXPECT_EQ(arena.heroValue("_Deaths").asDouble(), 1);
    arena.steps(10);
    EXPECT_FALSE(boss._HIT);
    EXPECT_TRUE(boss._HIT2);
    touch(arena, Collider::Tail, false);
    EXPECT_EQ(arena.heroValue("_Deaths").asDouble(), 2);
    EXPECT_TRUE(boss._HIT2) << "a kill contact leaves the second flag alone";
}

TEST(FinalBossStates, EachStateSetsItsTimingsLooksMoveAndMusic)
{
    struct Row {
        int state;
        double toNextHole, confused;
        const char *running, *frame, *circle;
        uint32_t background;
        int music;
        double bossY; // where the move's boss stands 700 ms later; 0: still pulling back
    };
    const Row rows[] = {
        {1, 1.5, 1.0, "Running", "Pink", "Blue", 0x5E988D, 630, 0},
        {2, 1.3, 1.0, "Running_2", "Green", "Yellow", 0xF5DB65, 631, 380},
        {3, 1.2, 0.8, "Running_3", "Orange", "DarkPurple", 0xA7828C, 632, 391},
        {4, 1.0, 0.5, "Running_3", "Blue", "Red", 0xDA6E56, 633, 391},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.state);
        FinalBossGame arena;
        arena.quietAfterIntro();
        auto& boss = arena.boss();
        // The frame and the cover, out of the sampled corner.
        arena.actor(1)->setX(2000);
        arena.actor(2)->setX(2000);
        boss._State = row.state;
        boss._customEvent_ChangeState();
        EXPECT_EQ(boss._State, row.state + 1);
        EXPECT_EQ(boss._SecondsToNextHole, row.toNextHole);
        EXPECT_EQ(boss._SecondsConfused, row.confused);
        EXPECT_EQ(arena.heroValue("_MovingAnimation").toString(), row.running);
        EXPECT_EQ(arena.heroValue("_SpeedUps").asDouble(), 1);
        EXPECT_EQ(boss._Frame->getAnimation(), row.frame);
        EXPECT_EQ(boss._ColorCircle->getAnimation(), row.circle);
        EXPECT_EQ(arena.playing(row.music), 1);
        EXPECT_EQ(boss._TailActive, row.state == 1);
        arena.steps(70);
        if (row.bossY == 0) EXPECT_EQ(boss._Boss->getAnimation(), "Invisible");
        else EXPECT_EQ(boss._Boss->getY(), row.bossY);
        arena.steps(131);
        EXPECT_EQ(arena.game->render()->getPixel(10, 10), row.background);
    }
}

// Each hole the boss can come out of gives the tail's hole in the other row and another column,
// never the lower middle one.
TEST(FinalBossHoleCycle, TheTailHoleFollowsTheBossHoleForEveryDraw)
{
    struct Case {
        bool upper;
        double bossDraw, tailDraw;
        int bossHole, tailHole; // scene actor ids
    };
    const Case cases[] = {
        {true, 0.0, 0.9, 114, 113},  {true, 0.5, 0.0, 142, 112},  {true, 0.5, 0.9, 142, 113},
        {true, 0.9, 0.9, 115, 112},  {false, 0.0, 0.0, 112, 142}, {false, 0.0, 0.9, 112, 115},
        {false, 0.5, 0.0, 113, 114}, {false, 0.5, 0.9, 113, 142}, {false, 0.9, 0.0, 143, 114},
        {false, 0.9, 0.9, 143, 115},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bossHole) + " " + std::to_string(c.tailDraw));
        FinalBossGame arena;
        arena.quietAfterIntro();
        auto& boss = arena.boss();
        boss._TailActive = true;
        boss._State = 2;
        boss._PreviousHolePosUP = !c.upper;
        boss._PullBack = false;
        boss._Boss->setAnimation("Invisible");
        RandomDraws draws{c.bossDraw, c.tailDraw};
        boss._customEvent_ChangeHole();
        arena.steps(10);
        EXPECT_EQ(boss._NextHole, arena.actor(c.bossHole));
        EXPECT_EQ(boss._NextTailHole, arena.actor(c.tailHole));
        EXPECT_NE(c.tailHole, 143);
        EXPECT_EQ(boss._PreviousHolePosUP, c.upper);
    }
}

TEST(FinalBossHoleCycle, WithoutPullBackTheHoleIsChosenSixHundredMillisecondsSooner)
{
    struct Case {
        bool pullBack;
        const char* shown;
        int chosenAt;
    };
    for (const Case& c : {Case{true, "Normal", 70}, Case{false, "Invisible", 10}}) {
        SCOPED_TRACE(c.shown);
        FinalBossGame arena;
        arena.quietAfterIntro();
        auto& boss = arena.boss();
        boss._State = 2;
        boss._PullBack = c.pullBack;
        boss._Boss->setAnimation(c.shown);
        RandomDraws draws{0.5};
        boss._customEvent_ChangeHole();
        EXPECT_EQ(boss._Boss->getAnimation(), c.pullBack ? "PullingBack" : "Invisible");
        EXPECT_EQ(boss._TimeToStart, c.pullBack ? 0.7 : 0.1);
        int step = 0;
        while (!boss._NextHole && step < 100) {
            arena.steps(1);
            ++step;
            if (step == 10 && c.pullBack) {
                EXPECT_EQ(boss._BossCollision->getY(), boss._Boss->getY() + 100);
            }
        }
        EXPECT_EQ(step, c.chosenAt);
        EXPECT_EQ(boss._Boss->getAnimation(), "Invisible");
    }
}

TEST(FinalBossHoleCycle, AChangeHoleWhileAContactIsHandledDoesNothing)
{
    FinalBossGame arena;
    arena.quietAfterIntro();
    auto& boss = arena.boss();
    boss._HIT = true;
    boss._customEvent_ChangeHole();
    arena.steps(100);
    EXPECT_EQ(boss._Boss->getAnimation(), "Transition_B");
    EXPECT_FALSE(boss._NextHole);
}

// One whole cycle with the starting timings, every change of the boss at its logic step: a step
// started by another comes one step before the sum of the delays along its chain.
TEST(FinalBossHoleCycle, OneCycleRunsStepExactToTheNextMove)
{
    FinalBossGame arena;
    arena.quietAfterIntro();
    auto& boss = arena.boss();
    boss._Boss->setAnimation("Normal");
    boss._customEvent_ChangeHole();
    const std::map<std::string, int> expected = {
        {"PullingBack", 0}, {"Invisible", 70},   {"ComingOutTeeth", 398}, {"Confused", 493},
        {"Transition_A", 592}, {"Normal", 641}, {"PullingBack again", 790},
    };
    EXPECT_EQ(firstShown(arena, 800, "PullingBack"), expected);
    EXPECT_EQ(boss._BossCollision->getAnimation(), "Collision") << "on from E + 200 until the next dive";
}

// In state 1 the row follows the hero; a hole jump reads the same threshold for its direction.
TEST(FinalBossHoleCycle, TheRowThresholdLiesAtFiveHundredEightyEight)
{
    struct Case {
        double heroY;
        bool upper;
    };
    for (const Case& c : {Case{587, true}, Case{588, false}}) {
        SCOPED_TRACE(c.heroY);
        {
            FinalBossGame arena;
            arena.quietAfterIntro();
            auto& boss = arena.boss();
            arena.hero()->setY(c.heroY);
            RandomDraws draws{0.0};
            boss._customEvent_ChangeHole();
            arena.steps(70);
            EXPECT_EQ(boss._NextHole, arena.actor(c.upper ? 114 : 112));
        }
        FinalBossGame arena;
        arena.quietAfterIntro();
        auto& boss = arena.boss();
        boss._State = 4;
        arena.hero()->setY(c.heroY);
        RandomDraws draws{0.5};
        boss._customEvent_HoleJumpEvent();
        arena.steps(70);
        EXPECT_EQ(boss._HoleJumpFromTop, c.upper);
        EXPECT_EQ(boss._NextHole, arena.actor(c.upper ? 142 : 143));
        EXPECT_EQ(boss._ExitHole, arena.actor(c.upper ? 143 : 142));
        EXPECT_EQ(boss._Boss->getX(), 402);
        EXPECT_EQ(boss._Boss->getY(), 391);
        // Moving afterwards does not turn the leap.
        arena.hero()->setY(c.upper ? 700 : 400);
        const std::string part1 = c.upper ? "HoleJumpFromTop_Part1" : "HoleJumpFromBottom_Part1";
        ASSERT_TRUE(arena.until([&] { return boss._Boss->getAnimation() == part1; }, 400));
        EXPECT_TRUE(boss._HoleJumping);
        arena.steps(29);
        EXPECT_EQ(boss._BossHoleJumpCollision->getAnimation(), "Collision");
        EXPECT_EQ(boss._BossHoleJumpCollision->getX(), 402 + 56);
        EXPECT_EQ(boss._BossHoleJumpCollision->getY(), 391 + (c.upper ? 84 : 215));
        ASSERT_TRUE(arena.until([&] { return !boss._HoleJumping; }, 300));
        EXPECT_EQ(boss._BossHoleJumpCollision->getAnimation(), "NoCollision");
        EXPECT_EQ(boss._Boss->getAnimation(), "Invisible");
        EXPECT_EQ(boss._ExitHole->getAnimation(), "Transition2_Yellow");
        EXPECT_FALSE(boss._PullBack);
    }
}

TEST(FinalBossBabyDevil, TheReleaseMakesOneDevilAtTheBossAndDivesIntoAHoleChange)
{
    FinalBossGame arena;
    arena.quietAfterIntro();
    auto& boss = arena.boss();
    boss._State = 3;
    RandomDraws draws{0.0};
    boss._customEvent_BabyDevilEvent();
    arena.steps(70);
    EXPECT_EQ(boss._NextHole, arena.actor(114));
    EXPECT_EQ(boss._Boss->getX(), 308);
    EXPECT_EQ(boss._Boss->getY(), 380);
    ASSERT_TRUE(arena.until([&] { return boss._Boss->getAnimation() == "BabyComingOut"; }, 400));
    arena.steps(9);
    EXPECT_EQ(boss._BossCollision->getAnimation(), "Collision");
    EXPECT_EQ(boss._BossCollision->getY(), 380 + 44);
    EXPECT_TRUE(arena.live(472).empty());
    ASSERT_TRUE(arena.until([&] { return !arena.live(472).empty(); }, 300));
    const auto devil = arena.live(472).front();
    EXPECT_EQ(devil->getX(), 308 + 40);
    EXPECT_EQ(devil->getY(), 380 + 68);
    EXPECT_EQ(devil->getLayerID(), boss._Boss->getLayerID());
    ASSERT_TRUE(arena.until([&] { return boss._Boss->getAnimation() == "Invisible"; }, 200));
    EXPECT_FALSE(boss._PullBack);
    EXPECT_EQ(arena.live(472).size(), 1u);
}

// The intro's last step, and every step of a move begun before a hit, do nothing once the hit
// has happened: only the move that ChangeState starts runs.
TEST(FinalBossChains, TheIntrosHoleChangeAfterAHitStartsNoSecondChain)
{
    FinalBossGame arena;
    arena.steps(300);
    auto& boss = arena.boss();
    touch(arena, Collider::Boss, true);
    // ChangeState 1000 ms later: the tail joins and the hole change of state 1 begins.
    ASSERT_TRUE(arena.until([&] { return boss._TailActive; }, 200));
    // Its boss dives 700 ms later and surfaces about 2.8 s after that; the intro's hole change at
    // 6950 ms, in between, would pull the boss back again (the intro's other steps still show it).
    ASSERT_TRUE(arena.until([&] { return boss._Boss->getAnimation() == "Invisible"; }, 100));
    for (int i = 0; i < 400 && boss._Boss->getAnimation() != "ComingOutTeeth"; ++i) {
        ASSERT_NE(boss._Boss->getAnimation(), "PullingBack") << "a second chain pulled the boss back";
        arena.steps(1);
    }
    EXPECT_EQ(boss._Boss->getAnimation(), "ComingOutTeeth");
    ASSERT_TRUE(arena.until([&] { return boss._Boss->getAnimation() == "Confused"; }, 200));
    ASSERT_TRUE(arena.until([&] { return boss._Boss->getAnimation() == "Normal"; }, 200));
}

// A hit during the creature's entrance ends the entrance as a hit ends any move, wherever in it
// the hit lands: from the hit on the creature shows only the hit, its pull-back and its time
// under ground until the state change's hole change brings it out of a hole again, and the
// phase's music plays, not the entrance's. (Left running, the entrance's later steps would show
// the creature again over the state change's pull-back, which would then never dive: the fight
// would stand still with the creature out of its hole and no collider on.)
TEST(FinalBossChains, AHitDuringTheEntranceEndsItAndTheFightGoesOn)
{
    // Steps into the entrance: coming out, standing, baring its teeth, the teeth, turning.
    for (int atStep : {250, 330, 450, 530, 560, 620, 680}) {
        SCOPED_TRACE("hit at step " + std::to_string(atStep));
        FinalBossGame arena;
        arena.steps(atStep);
        auto& boss = arena.boss();
        touch(arena, Collider::Boss, true);
        ASSERT_EQ(boss._Boss->getAnimation(), "HIT");
        std::string shownMeanwhile;
        const bool out = arena.until([&] {
            const std::string a = boss._Boss->getAnimation();
            if (a != "HIT" && a != "PullingBack" && a != "Invisible" && a != "ComingOutTeeth" &&
                shownMeanwhile.find(a) == std::string::npos)
                shownMeanwhile += a + " ";
            return a == "ComingOutTeeth";
        }, 800);
        EXPECT_TRUE(out) << "the creature comes out of a hole again; now " << boss._Boss->getAnimation();
        EXPECT_EQ(shownMeanwhile, "");
        EXPECT_EQ(arena.playing(629), 0) << "the entrance's music";
        EXPECT_EQ(arena.playing(630), 1) << "the first phase's music";
    }
}

TEST(FinalBossChains, ABabyDevilMoveOvertakenByAHitDoesNotReturnIntoAHoleChange)
{
    FinalBossGame arena;
    arena.quietAfterIntro();
    auto& boss = arena.boss();
    boss._State = 3;
    RandomDraws draws{0.0};
    boss._customEvent_BabyDevilEvent();
    ASSERT_TRUE(arena.until([&] { return boss._Boss->getAnimation() == "BabyComingOut"; }, 400));
    arena.steps(40);
    touch(arena, Collider::Boss, true);
    // ChangeState starts the hole jump of state 3; the devil move's return (3400 ms after the boss
    // came out) would start a hole change beside it, which places the boss at a hole.
    ASSERT_TRUE(arena.until([&] { return boss._HoleJumping; }, 500));
    for (int i = 0; i < 300 && boss._HoleJumping; ++i) {
        ASSERT_EQ(boss._Boss->getAnimation().rfind("HoleJump", 0), 0u) << "a second chain made the leaping boss surface";
        ASSERT_EQ(boss._Boss->getY(), 391);
        arena.steps(1);
    }
    EXPECT_FALSE(boss._HoleJumping);
    EXPECT_TRUE(arena.live(472).empty()) << "the overtaken move releases no devil";
}

// The leap collider at each of its steps after the take-off, in both directions (each step is
// started by the take-off, so it acts one logic step before its delay): switched on and placed at
// the boss's x 482 + 56 and y 391 + dy, moved, stretched (checked a step later, as the stretch
// takes one) and switched off.
TEST(FinalBossHoleJump, TheLeapColliderFollowsItsTableRowByRow)
{
    struct Step {
        int atMs;
        bool on;
        double dy;
        double scale; // 0: not stretched at this step
    };
    const std::vector<Step> down = {{300, true, 84, 0},     {400, true, 84, 1.5},   {500, true, 84, 2.0},
                                    {600, true, 84, 2.5},   {700, true, 84, 3.0},   {800, true, 84, 3.75},
                                    {900, true, 84, 4.75},  {1700, true, 104, 4.25}, {1800, true, 157, 3.0},
                                    {1900, true, 200, 2.0}, {2000, true, 240, 1.0}, {2100, false, 240, 0}};
    const std::vector<Step> up = {{300, true, 215, 0},   {400, true, 182, 1.5},  {500, true, 164, 2.0},
                                  {600, true, 136, 3.0}, {700, true, 107, 4.0},  {800, true, 80, 5.0},
                                  {1800, true, 57, 4.25}, {1900, true, 57, 3.0}, {2000, true, 57, 2.0},
                                  {2100, false, 57, 1.0}};
    for (bool fromTop : {true, false}) {
        SCOPED_TRACE(fromTop ? "down" : "up");
        FinalBossGame arena;
        arena.quietAfterIntro();
        auto& boss = arena.boss();
        boss._State = 4;
        arena.hero()->setY(fromTop ? 400 : 700);
        RandomDraws draws{0.9};
        boss._customEvent_HoleJumpEvent();
        const std::string part1 = fromTop ? "HoleJumpFromTop_Part1" : "HoleJumpFromBottom_Part1";
        ASSERT_TRUE(arena.until([&] { return boss._Boss->getAnimation() == part1; }, 400));
        auto collider = boss._BossHoleJumpCollision;
        int done = 0;
        for (const Step& step : fromTop ? down : up) {
            SCOPED_TRACE(step.atMs);
            arena.steps(step.atMs / 10 - 1 - done);
            done = step.atMs / 10 - 1;
            EXPECT_EQ(collider->getAnimation(), step.on ? "Collision" : "NoCollision");
            EXPECT_EQ(collider->getY(), 391 + step.dy);
            EXPECT_EQ(collider->getX(), 482 + 56);
            if (step.scale > 0) {
                arena.steps(1);
                ++done;
                EXPECT_NEAR(collider->realScaleY, step.scale, 1e-9);
            }
        }
    }
}

} // namespace scene_events_48_fight_test
