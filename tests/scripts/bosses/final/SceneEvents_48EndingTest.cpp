// The final boss's defeat and the ending: the last hit, the blood, the level record, the season
// discs, the spring butterflies, the falling decor, and the word to the level controller at the
// end of the timeline.
#include "FinalBossGame.h"

#include "scripts/level/LevelState.h"
#include "zorvane/Engine.h"
#include "zorvane/utils/SharedObject.h"
#include "support/TemporaryFolder.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace scene_events_48_ending_test {

using finaltest::FinalBossGame;
using zorvane::behavior::Script;
using zorvane::lang::Value;


TEST(FinalBossDefeat, TheFifthHitTakesTheHeroOutOfPlayAndStartsTheEnding)
{
    finaltest::SaveFolder saves;
    FinalBossGame arena;
    arena.quietAfterIntro();
    auto& boss = arena.boss();
    auto hero = arena.hero();
    boss._State = 5;
    boss._event_BossCollisionPlayer(FinalBossGame::contact(hero, true));
    EXPECT_TRUE(boss._Completed);
    EXPECT_FALSE(hero->isBehaviorEnabled("PlayerBehavior"));
    EXPECT_EQ(hero->getAnimation(), "Box");
    EXPECT_EQ(hero->getBody()->GetFixtureList(), nullptr);
    EXPECT_EQ(arena.heroValue("_Direction").toString(), "right");
    ASSERT_TRUE(arena.until([&] { return boss._State == 6; }, 200));
    EXPECT_EQ(boss._ColorCircle->getAnimation(), "Yellow");
    ASSERT_TRUE(arena.until([&] { return boss._EndStarted; }, 200));
    EXPECT_EQ(scripts::levelstate::entry("Level_Boss_04").toString(), "2,0");
    EXPECT_EQ(arena.level("_CoinsCollected"), 5);
}

// Blood wells up in its order, each turning "Out" 3960 ms after it was made; at 1010 ms four
// scenery pieces stand in front of it on layer 0.
TEST(FinalBossDefeat, BloodWellsUpHoleByHoleAndTurnsOutInTheSameOrder)
{
    FinalBossGame arena;
    arena.quietAfterIntro();
    auto& boss = arena.boss();
    boss._customEvent_HoleBloodEvent();
    struct Seen {
        int atStep;
        double x, y;
    };
    const std::vector<Seen> expectedMade = {{0, 363, 428}, {5, 522, 633}, {20, 362, 633}, {40, 441, 428}, {70, 442, 633}, {100, 522, 428}};
    std::vector<Seen> made;
    std::vector<int> outAt;
    std::vector<std::shared_ptr<zorvane::models::Actor>> known;
    for (int step = 0; step <= 500; ++step) {
        for (const auto& blood : arena.live(476)) {
            if (std::find(known.begin(), known.end(), blood) == known.end()) {
                known.push_back(blood);
                made.push_back({step, blood->getX(), blood->getY()});
            }
        }
        for (std::size_t i = outAt.size(); i < known.size() && known[i]->getAnimation() == "Out"; ++i) outAt.push_back(step);
        if (step == 101) {
            for (int id : {194, 193, 175, 160}) EXPECT_EQ(arena.actor(id)->getLayerID(), 0) << id;
            EXPECT_LT(arena.actor(194)->getZIndex(), arena.actor(160)->getZIndex());
            EXPECT_GT(arena.actor(194)->getZIndex(), known.back()->getZIndex());
        }
        arena.steps(1);
    }
    ASSERT_EQ(made.size(), expectedMade.size());
    for (std::size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(made[i].atStep, expectedMade[i].atStep);
        EXPECT_EQ(made[i].x, expectedMade[i].x);
        EXPECT_EQ(made[i].y, expectedMade[i].y);
        ASSERT_LT(i, outAt.size());
        EXPECT_EQ(outAt[i], expectedMade[i].atStep + 396 - (i == 0 ? 0 : 1));
    }
    EXPECT_EQ(boss._HoleBlood01, known[0]);
    EXPECT_EQ(boss._HoleBlood03, known[5]);
}

TEST(FinalBossDefeat, TheLevelRecordCompletesAnOpenOrLockedLevelOnly)
{
    struct Case {
        Value before;
        Value after;
    };
    const Case cases[] = {{Value("1,0"), Value("2,0")}, {Value("0,2"), Value("2,2")}, {Value("2,3"), Value("2,3")},
                          {Value("1"), Value("2")}, {Value(), Value()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before.toString());
        finaltest::SaveFolder saves;
        FinalBossGame arena;
        auto map = zorvane::lang::makeMap();
        if (!c.before.isNull()) map->set("Level_Boss_04", c.before);
        Script::setGameAttribute("LevelsCompleted", Value(map));
        arena.boss()._customEvent_LevelCompleted();
        EXPECT_EQ(scripts::levelstate::entry("Level_Boss_04").toString(), c.after.toString());
        EXPECT_EQ(arena.level("_CoinsCollected"), 5);
        EXPECT_TRUE(Script::getGameAttribute("").isNull()) << "the last boss opens no arrow";
        std::ifstream in(zorvane::utils::SharedObject::saveFilePath("", "mySave"), std::ios::binary);
        const std::string saved((std::istreambuf_iterator<char>(in)), {});
        if (!c.after.isNull()) {
            EXPECT_NE(saved.find("\"Level_Boss_04\":\"" + c.after.toString() + "\""), std::string::npos) << saved;
        }
    }
}

// The ending's word to the level controller comes once, 70200 ms after it starts; on the way the
// five season discs come down in turn, each over the one before.
TEST(FinalBossEnding, SeasonDiscsComeInOrderEachOverTheLastAndTheGoalIsSaidOnce)
{
    finaltest::SaveFolder saves;
    FinalBossGame arena;
    arena.quietAfterIntro();
    auto& boss = arena.boss();
    boss._customEvent_EndEvent();
    EXPECT_TRUE(boss._EndStarted);
    ASSERT_TRUE(boss._ColorCircleA && boss._ColorCircleB);
    struct Season {
        int atStep;
        const char* name;
        bool discA;
    };
    const Season seasons[] = {{1266, "Spring", true}, {1965, "Winter", false}, {2764, "Fall", true},
                              {3563, "Summer", false}, {4562, "White", true}};
    int step = 0;
    for (const Season& s : seasons) {
        SCOPED_TRACE(s.name);
        auto disc = s.discA ? boss._ColorCircleA : boss._ColorCircleB;
        auto other = s.discA ? boss._ColorCircleB : boss._ColorCircleA;
        arena.steps(s.atStep - 1 - step);
        EXPECT_GE(disc->getY(), 0) << "not yet lifted above the scene";
        arena.steps(1);
        step = s.atStep;
        EXPECT_EQ(disc->getAnimation(), s.name);
        EXPECT_LT(disc->getY(), 0);
        EXPECT_GT(disc->getZIndex(), other->getZIndex());
    }
    EXPECT_EQ(arena.level("_GoalsSaid"), 0);
    // The last step comes at 70200 ms less one logic step for each of the thirteen links of its
    // chain that a timed step started.
    arena.steps(7007 - 1 - step);
    EXPECT_EQ(arena.level("_GoalsSaid"), 0);
    EXPECT_EQ(boss._TheEndText->getAnimation(), "2");
    arena.steps(1);
    EXPECT_EQ(arena.level("_GoalsSaid"), 1);
    arena.steps(300);
    EXPECT_EQ(arena.level("_GoalsSaid"), 1);
    EXPECT_TRUE(arena.level("_StopLeaves"));
}

// SpringSpawn's four butterflies: types 377, 373, 375, 371 from the right, left, right and left.
TEST(FinalBossEnding, TheSpringButterfliesComeInTheirOrderFromAlternateEdges)
{
    FinalBossGame arena;
    arena.quietAfterIntro();
    auto& boss = arena.boss();
    boss._ButterflyNumber = 3;
    boss._customEvent_SpringSpawn();
    struct Fly {
        int type;
        bool right;
    };
    const Fly expected[] = {{377, true}, {373, false}, {375, true}, {371, false}};
    std::vector<Fly> seen;
    std::vector<std::shared_ptr<zorvane::models::Actor>> known;
    for (int step = 0; step <= 820; ++step) {
        for (int type : {371, 373, 375, 377})
            for (const auto& fly : arena.live(type))
                if (std::find(known.begin(), known.end(), fly) == known.end()) {
                    known.push_back(fly);
                    seen.push_back({type, fly->getX() > Script::getScreenX() + 100});
                    EXPECT_EQ(fly->getXVelocity() < 0, seen.back().right);
                }
        arena.steps(1);
    }
    ASSERT_EQ(seen.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(seen[i].type, expected[i].type) << i;
        EXPECT_EQ(seen[i].right, expected[i].right) << i;
    }
}

// Every falling decor actor is marked to die off screen except those of type 35, in every season.
TEST(FinalBossEnding, DecorOfTypeThirtyFiveIsNeverMarkedToDie)
{
    FinalBossGame arena;
    arena.quietAfterIntro();
    auto& boss = arena.boss();
    Script::setOffscreenTolerance(400, 0, 400, 0);
    boss._customEvent_FallSpawn();
    boss._customEvent_SummerSpawn();
    boss._customEvent_WinterSpawn();
    int thirtyFive = 0, others = 0;
    // An actor that left and was recycled may come back as a later decor: new is what was not
    // falling in the step before.
    std::vector<zorvane::models::Actor*> before;
    for (int step = 0; step <= 1010; ++step) {
        std::vector<zorvane::models::Actor*> now;
        arena.engine().allActors.forEach([&](int32_t, const std::shared_ptr<zorvane::models::Actor>& a) {
            if (!a || a->dead || a->recycled || a->getYVelocity() != 13) return;
            now.push_back(a.get());
            if (std::find(before.begin(), before.end(), a.get()) != before.end()) return;
            if (a->getType() == Script::getActorType(35)) {
                ++thirtyFive;
                EXPECT_FALSE(a->killLeaveScreen);
            } else {
                ++others;
                EXPECT_TRUE(a->killLeaveScreen);
            }
        });
        before = now;
        arena.steps(1);
    }
    EXPECT_EQ(thirtyFive, 3);
    EXPECT_EQ(others, 10 - 2 + 17 - 4 + 6);
}

} // namespace scene_events_48_ending_test
