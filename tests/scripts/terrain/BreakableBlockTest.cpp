// The breakable family on a small level: the breakable blocks and platforms, the coin box, the
// ice, and the breakable push block, one table of what each does.
#include "scripts/terrain/TerrainGame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace breakable_block_test {

using terraintest::ActorPtr;
using terraintest::Script;
using terraintest::TerrainGame;
using zorvane::lang::Value;

namespace {

using Cells = std::vector<std::pair<int, int>>;

enum class Trigger { Centre, Top, None };

struct Member {
    int type;
    const char* name;
    double width, height;
    double x, y;          // where it stands
    Cells cells;          // stamped at creation
    int tile;             // the tile id of the cells
    Trigger popIn;
    const char* waits;    // the animation before the pop-in ("" when it keeps its own)
    const char* shows;    // the animation after it
    bool shakes;
    int fragmentType;
    int fragments;
    int reports;          // fragments told to the level controller
    bool sound;           // the break sound
    bool coin;
    Cells left = {};      // cells its break leaves behind
};

const Member MEMBERS[] = {
    {35, "ShakingOne", 32, 32, 64, 96, {{3, 2}}, 2, Trigger::Centre, "In", "Normal", true, 82, 12, 0, true, false},
    {49, "ShakingWide", 192, 32, 32, 160, {{5, 1}, {5, 2}, {5, 3}, {5, 4}, {5, 5}, {5, 6}}, 2, Trigger::Centre, "In", "Normal", true, 82, 24, 24, true, false},
    {133, "ShakingDouble", 64, 32, 64, 96, {{3, 2}, {3, 3}}, 0, Trigger::Centre, "In", "Normal", true, 82, 12, 0, true, false},
    // Its top 6 px above a row line: it stamps the row of its top and clears the row 10 px lower.
    {133, "ShakingDouble", 64, 32, 64, 90, {{2, 2}, {2, 3}}, 0, Trigger::Centre, "In", "Normal", true, 82, 12, 0, true, false,
     {{2, 2}, {2, 3}}},
    {265, "CoinBox", 32, 32, 64, 96, {{3, 2}}, 2, Trigger::Centre, "In", "Normal", true, 80, 12, 0, true, true},
    {325, "BreakableWide", 192, 32, 32, 160, {{5, 1}, {5, 2}, {5, 3}, {5, 4}, {5, 5}, {5, 6}}, 0, Trigger::Centre, "In", "Normal", false, 37, 12, 0, false, false},
    // Its anchor, 2 px right and 10 px down, is (64, 96).
    {306, "BreakableDouble", 64, 32, 62, 86, {{3, 2}, {3, 3}}, 0, Trigger::None, "", "", false, 37, 12, 0, false, false},
    {398, "IceBlock", 32, 64, 64, 96, {}, 0, Trigger::Centre, "IN", "OUT", false, 82, 12, 0, true, false},
    {313, "IceWall", 32, 64, 64, 96, {}, 0, Trigger::Centre, "IN", "Stage01", false, 37, 12, 0, false, false},
    {104, "PushBlock", 64, 32, 64, 96, {{3, 2}, {3, 3}}, 0, Trigger::Top, "Pressed", "Out", false, 106, 12, 12, true, false},
};

std::pair<double, double> placeOf(const Member& m) { return {m.x, m.y}; }

std::string placed(const Member& m, double x, double y, int id = 1)
{
    return "actor " + std::to_string(id) + " " + m.name + " " + std::to_string(int(x)) + " " + std::to_string(int(y)) +
           " layer=0\n";
}

// Breaks a member as the game does: the push block is shouted `BreakSelf`, the rest recycled.
void breakIt(const Member& m, const ActorPtr& block)
{
    if (m.type == 104) block->shout("_customEvent_BreakSelf", {});
    else Script::recycleActor(block);
}

bool near(double a, double b) { return std::abs(a - b) < 1e-6; }

// One scene per member, made by `lines`; the member's scene is the one of its index + 1.
template <class F>
std::vector<std::string> scenesOf(F lines)
{
    std::vector<std::string> scenes;
    for (const Member& m : MEMBERS) scenes.push_back(lines(m));
    return scenes;
}

// Runs `check` on each member in the scene of its own, entered in turn.
template <class F>
void eachMember(TerrainGame& game, F check)
{
    for (std::size_t i = 0; i < std::size(MEMBERS); ++i) {
        SCOPED_TRACE(MEMBERS[i].name);
        if (i > 0) game.enter(static_cast<int>(i) + 1);
        check(MEMBERS[i]);
    }
}

} // namespace

// Every member stamps its cells at creation and, broken, clears them, plays its break sound or
// stays silent, and flings its fragments and 6 dust puffs from their burst points. All draws are
// 0.5 here: every piece goes at 180 degrees (floor(0.5 x 361)), its centre 6 px left of its burst
// point, at 5 + 0.5 x 10.
TEST(BreakableFamily, StampsItsCellsAndBreaksWithItsOwnBurstSoundAndReports)
{
    TerrainGame game(scenesOf([](const Member& m) { return placed(m, placeOf(m).first, placeOf(m).second); }));
    eachMember(game, [&](const Member& m) {
        const auto [x, y] = placeOf(m);
        auto block = game.actor(1);
        ASSERT_TRUE(block);
        game.steps(1);
        EXPECT_EQ(game.tiles(), m.cells);
        for (auto [row, col] : m.cells) EXPECT_EQ(game.tileIdAt(row, col), m.tile);

        game.draws({0.5});
        breakIt(m, block);
        EXPECT_EQ(game.tiles(), m.left);
        EXPECT_EQ(game.playing(560), m.sound ? 1 : 0);
        EXPECT_EQ(game.level("_FragmentReports"), m.reports);
        EXPECT_EQ(game.live(167).size(), m.coin ? 1u : 0u);
        const auto pieces = game.live(m.fragmentType);
        const auto dust = game.live(33);
        ASSERT_EQ(pieces.size(), static_cast<std::size_t>(m.fragments));
        ASSERT_EQ(dust.size(), 6u);
        EXPECT_EQ(game.drawn, 2u * (m.fragments + 6));

        // The burst points: the block's centre, and for the wide shaking platform also points
        // along its width (6 at the centre, 6 at x + 20, 6 at x + w - 20, 3 at x + w - 65, 3 at x + 65).
        const double cx = x + m.width / 2, cy = y + m.height / 2;
        std::map<double, int> fromX;
        for (const auto& p : pieces) {
            EXPECT_TRUE(near(p->getYCenter(), cy)) << p->getYCenter();
            ++fromX[p->getXCenter() + 6];
            EXPECT_TRUE(near(p->getXVelocity(), -10)) << p->getXVelocity();
        }
        const std::map<double, int> expected =
            m.type == 49 ? std::map<double, int>{{cx, 6}, {x + 20, 6}, {x + m.width - 20, 6}, {x + m.width - 65, 3}, {x + 65, 3}}
                         : std::map<double, int>{{cx, m.fragments}};
        EXPECT_EQ(fromX, expected);
        for (const auto& p : dust) {
            EXPECT_TRUE(near(p->getXCenter(), cx - 6));
            EXPECT_TRUE(near(p->getYCenter(), cy));
        }
        if (m.coin) {
            // Its top edge at the box's centre, centred across it.
            const auto coin = game.live(167).front();
            EXPECT_EQ(coin->getXCenter(), cx);
            EXPECT_EQ(coin->getY(), cy);
        }
    });
}

// The view shows the scene's top 480 px. A member waits in its start animation while its centre
// (the push block: its top) lies on the view's bottom edge, and pops in 400 ms after the camera
// has moved one pixel down: 40 steps later it shows its end animation. The double breakable
// block stands from its creation.
TEST(BreakableFamily, PopsInFourHundredMillisecondsAfterItRisesAboveTheViewsBottom)
{
    auto yOf = [](const Member& m) { return m.popIn == Trigger::Top ? 480 : 480 - m.height / 2; };
    TerrainGame game(scenesOf([&](const Member& m) { return placed(m, 64, yOf(m)); }));
    eachMember(game, [&](const Member& m) {
        auto block = game.actor(1);
        ASSERT_TRUE(block);
        const std::string start = block->getAnimation();
        game.steps(60);
        if (m.popIn == Trigger::None) {
            EXPECT_EQ(block->getAnimation(), start);
            EXPECT_TRUE(block->getValue("ActorEvents_306", "_Active").asBool());
            return;
        }
        EXPECT_EQ(block->getAnimation(), m.waits);
        game.engine().moveCamera(160, 241);
        game.steps(40);
        EXPECT_EQ(block->getAnimation(), m.waits);
        game.steps(1);
        EXPECT_EQ(block->getAnimation(), m.shows);
    });
}

// With the hero in contact, a shaking member shows "Shaking" from the step its pop-in fires, with
// one rattle however long he stays; "Normal" in the first step without him; a second visit
// rattles again. The others never shake.
TEST(BreakableFamily, ShakesUnderTheHeroWithOneRattlePerVisit)
{
    TerrainGame game(scenesOf([](const Member& m) {
        const auto [x, y] = placeOf(m);
        return placed(m, x, y) + "actor 2 Hero " + std::to_string(int(x)) + " " + std::to_string(int(y) - 20) + " layer=0\n";
    }));
    eachMember(game, [&](const Member& m) {
        if (m.popIn == Trigger::Top) return; // the push block is a toggle, not a shaking block
        const auto [x, y] = placeOf(m);
        auto block = game.actor(1), hero = game.actor(2);
        ASSERT_TRUE(block && hero);
        const std::string start = block->getAnimation();
        game.steps(40);
        EXPECT_EQ(block->getAnimation(), m.popIn == Trigger::None ? start : m.waits);
        game.steps(1);
        const std::string stands = m.popIn == Trigger::None ? start : m.shows;
        EXPECT_EQ(block->getAnimation(), m.shakes ? "Shaking" : stands);
        game.steps(30);
        EXPECT_EQ(game.playing(561), m.shakes ? 1 : 0);
        hero->setY(y + 300);
        game.steps(2);
        EXPECT_EQ(block->getAnimation(), stands);
        hero->setY(y - 20);
        game.steps(2);
        EXPECT_EQ(block->getAnimation(), m.shakes ? "Shaking" : stands);
        EXPECT_EQ(game.playing(561), m.shakes ? 2 : 0);
    });
}

// A scene reload tears the blocks down without their kill handlers: no sound, no burst, no coin.
TEST(BreakableFamily, AReloadRunsNoKillEffects)
{
    TerrainGame game(placed(MEMBERS[4], 64, 96) + placed(MEMBERS[0], 160, 96, 2));
    game.steps(1);
    game.engine().enterScene(1);
    game.steps(1);
    EXPECT_EQ(game.playing(560), 0);
    EXPECT_TRUE(game.live(80).empty());
    EXPECT_TRUE(game.live(82).empty());
    EXPECT_TRUE(game.live(167).empty());
    // The new scene's blocks stand on their cells again.
    EXPECT_EQ(game.tiles(), (Cells{{3, 2}, {3, 5}}));
}

// An ice wall cracked ("Stage02") before its pop-in's 400 ms step shows "Stage01" when the step
// runs: it looks whole again though its breaker has already cracked it.
TEST(BreakableFamily, AnIceWallCrackedBeforeItsPopInShowsWholeAfterIt)
{
    TerrainGame game(placed(MEMBERS[8], 64, 96));
    auto wall = game.actor(1);
    game.steps(10);
    wall->setAnimation("Stage02");
    game.steps(31);
    EXPECT_EQ(wall->getAnimation(), "Stage01");
}

// Every `BreakSelf` breaks the push block again: a second one in the same step bursts it a
// second time over cells already empty.
TEST(BreakableFamily, ThePushBlockBreaksAgainAtEverySelfBreak)
{
    TerrainGame game(placed(MEMBERS[9], 64, 96));
    auto block = game.actor(1);
    game.steps(1);
    block->shout("_customEvent_BreakSelf", {});
    block->shout("_customEvent_BreakSelf", {});
    EXPECT_EQ(block->getAnimation(), "Empty");
    EXPECT_FALSE(block->isBehaviorEnabled("PushformBehavior"));
    EXPECT_FALSE(block->recycled);
    EXPECT_EQ(game.live(106).size(), 24u);
    EXPECT_EQ(game.playing(560), 2);
    EXPECT_EQ(game.level("_FragmentReports"), 24);
    EXPECT_TRUE(game.tiles().empty());
}

// Two blocks stamped on the same cells (a stage change makes a platform where one still stands):
// the first to break leaves the cells the other still stamps, so the hero does not fall through
// a platform that is still shown; the last to break empties them. A block beside them keeps
// its own cell out of it.
TEST(BreakableFamily, ABlockBreakingLeavesTheCellsAnotherLiveBlockStamps)
{
    struct Case {
        const char* name;
        Member second; // placed over the first double platform at (64, 96)
        double x, y;
        Cells afterFirst;
    };
    const Case cases[] = {
        {"same platform", MEMBERS[2], 64, 96, {{3, 2}, {3, 3}}},
        {"breakable block over it", MEMBERS[6], 62, 86, {{3, 2}, {3, 3}}},
        {"one cell shared", MEMBERS[2], 96, 96, {{3, 3}, {3, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TerrainGame game(placed(MEMBERS[2], 64, 96, 1) + placed(c.second, c.x, c.y, 2));
        game.steps(1);
        Script::recycleActor(game.actor(1));
        EXPECT_EQ(game.tiles(), c.afterFirst);
        Script::recycleActor(game.actor(2));
        EXPECT_TRUE(game.tiles().empty());
    }
}

} // namespace breakable_block_test
