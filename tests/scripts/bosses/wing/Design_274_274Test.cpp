// The kamikaze wing boss in a small arena with its two holes (told only by the boss): which hole
// releases when, in the idle state and in the three attack states; a missing hole; its silent
// hits; and its end, which clears the kamikazes, switches the holes off and says no goal.
#include "scripts/bosses/wing/WingGame.h"

#include "scripts/frontend/MenuSupport.h"

#include "zorvane/behavior/ScaleUtils.h"
#include "zorvane/models/Actor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace design_274_274_test {

using wingtest::ActorPtr;
using wingtest::WingGame;
using zorvane::lang::Value;

namespace {

constexpr const char* BOSS = "Boss03KamikazeBehavior";
constexpr int HOLE_A = 3, HOLE_B = 4;

std::string withHoles(const std::string& values = "")
{
    return wingtest::arena(736, "_KamikazeHoleA=3 _KamikazeHoleB=4 " + values) +
           "actor 3 KamikazeHole 20 700 layer=0\nactor 4 KamikazeHole 240 700 layer=0\n"
           "attach 3 Design_267_267_KamikazeHoleBehavior _AutoMode=false\n"
           "attach 4 Design_267_267_KamikazeHoleBehavior _AutoMode=false\n";
}

// The releases (a hole turning to "ComingOut") over `ms` after `begin` runs: time from then and
// hole.
std::vector<std::pair<int, char>> releases(WingGame& game, int ms, const std::function<void()>& begin = [] {})
{
    std::vector<std::pair<int, char>> seen;
    auto a = game.actor(HOLE_A), b = game.actor(HOLE_B);
    std::string lastA = a->getAnimation(), lastB = b->getAnimation();
    begin();
    const int start = game.clock;
    while (game.clock < start + ms) {
        game.run(10);
        if (a->getAnimation() != lastA && a->getAnimation() == "ComingOut") seen.emplace_back(game.clock - start, 'A');
        if (b->getAnimation() != lastB && b->getAnimation() == "ComingOut") seen.emplace_back(game.clock - start, 'B');
        lastA = a->getAnimation();
        lastB = b->getAnimation();
    }
    return seen;
}

std::string text(const std::vector<std::pair<int, char>>& releases)
{
    std::string t;
    for (const auto& [ms, hole] : releases) t += std::to_string(ms) + hole + " ";
    return t;
}

void expectReleases(const std::vector<std::pair<int, char>>& seen, const std::vector<std::pair<int, char>>& expected, int slack)
{
    ASSERT_EQ(seen.size(), expected.size()) << text(seen);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_NEAR(seen[i].first, expected[i].first, slack) << i;
        EXPECT_EQ(seen[i].second, expected[i].second) << i;
    }
}

} // namespace

// Without a hit the holes take turns from A every 4 s from the end of the intro at 2.2 s.
TEST(KamikazeWingBoss, ReleasesFromHoleAThenBEveryFourSecondsWhileIdle)
{
    WingGame game(withHoles());
    expectReleases(releases(game, 10300), {{2200, 'A'}, {6200, 'B'}, {10200, 'A'}}, 40);
}

// Each attack state fires at once and then on its period, the turns carrying on from the idle
// state; state 2 adds a shot 2.1 s in, from its set-up.
TEST(KamikazeWingBoss, EachAttackStateKeepsItsScheduleAndTheHolesTheirTurns)
{
    struct Case {
        int state;
        std::vector<std::pair<int, char>> expected; // after the state's event, the intro's A taken
    };
    const Case cases[] = {
        {1, {{0, 'B'}, {6000, 'A'}, {12000, 'B'}}},
        {2, {{0, 'B'}, {2100, 'A'}, {6000, 'B'}, {12000, 'A'}}},
        {3, {{0, 'B'}, {4000, 'A'}, {8000, 'B'}, {12000, 'A'}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        WingGame game(withHoles());
        ASSERT_TRUE(game.until([&] { return game.actor(HOLE_A)->getAnimation() == "ComingOut"; }, 300));
        auto boss = game.boss();
        boss->setValue(BOSS, "_CurrentBossState", Value(double(c.state)));
        // The release shows on the step after the say.
        auto seen = releases(game, 12050, [&] { boss->say(BOSS, "_customEvent_State" + std::to_string(c.state), {}); });
        for (auto& s : seen) s.first -= 10;
        expectReleases(seen, c.expected, 20);
    }
}

// A missing hole is traced and its turn passes: the other hole still releases in its turn.
TEST(KamikazeWingBoss, AMissingHoleIsSkippedAndItsTurnPasses)
{
    WingGame game(wingtest::arena(736, "_KamikazeHoleB=4") + "actor 4 KamikazeHole 240 700 layer=0\n"
                                                            "attach 4 Design_267_267_KamikazeHoleBehavior _AutoMode=false\n");
    std::vector<int> fromB;
    std::string last = game.actor(HOLE_B)->getAnimation();
    while (game.clock < 6300) {
        game.run(10);
        if (game.actor(HOLE_B)->getAnimation() != last && game.actor(HOLE_B)->getAnimation() == "ComingOut") fromB.push_back(game.clock);
        last = game.actor(HOLE_B)->getAnimation();
    }
    ASSERT_EQ(fromB.size(), 1u);
    EXPECT_NEAR(fromB[0], 6200, 40);
    const auto& lines = game.game->traces.lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.find("no kamikaze hole A") != std::string::npos; }));
}

// Four hits, silent, each wobbling; the fourth fades and grows the hero, and 1 s later the
// kamikazes are gone, both holes are off, the butterflies come at 3.3 s and no goal is said.
TEST(KamikazeWingBoss, FourSilentHitsWinAndTheEndSwitchesTheHolesOffWithoutAGoal)
{
    WingGame game(withHoles());
    auto hero = game.actor(WingGame::HERO);
    auto boss = game.boss();
    ASSERT_TRUE(game.until([&] { return boss->getAnimation() == "Yellow"; }, 300));
    for (int hit = 1; hit <= 4; ++hit) {
        SCOPED_TRACE(hit);
        game.touch(hero, {{200, 580}});
        EXPECT_EQ(game.bossValue(BOSS, "_CurrentBossState").asDouble(), hit);
        EXPECT_NEAR(boss->getAngleInDegrees(), 8, 1e-6);
        EXPECT_EQ(game.playing(610) + game.playing(616), 0);
        EXPECT_EQ(hero->getValue("PlayerBehavior", "_NewSpeeds").asDouble(), 0);
        game.run(2000);
    }
    EXPECT_TRUE(game.bossValue(BOSS, "_Completed").asBool());
    EXPECT_EQ(hero->alpha, 0);
    EXPECT_NEAR(zorvane::behavior::ScaleUtils::getScale("w", *hero), 120, 1e-6);
    ASSERT_TRUE(game.until([&] { return game.live(371).size() == 2; }, 400));
    EXPECT_TRUE(game.live(392).empty());
    for (int id : {HOLE_A, HOLE_B}) EXPECT_FALSE(game.actor(id)->getValue("KamikazeHoleBehavior", "_Active").asBool());
    EXPECT_EQ(boss->getAnimation(), "Completed");
    EXPECT_EQ(game.background(), 0xE1B559);
    game.run(10000);
    EXPECT_EQ(game.level("_GoalEvents").asDouble(), 0);
    EXPECT_EQ(hero->getAnimation(), "Box");
}

} // namespace design_274_274_test
