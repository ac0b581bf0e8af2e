// The pushform blocks on a small level: a solid place P (actor 1) and its next place Q
// (actor 2), tapped by a finger.
#include "scripts/terrain/TerrainGame.h"

#include <gtest/gtest.h>

namespace design_79_79_test {

using terraintest::ActorPtr;
using terraintest::TerrainGame;
using zorvane::lang::Value;

namespace {

using Cells = std::vector<std::pair<int, int>>;

// P at (100, 200) with "TileWidth" `pWidth` and Q at (32, 448) with `qWidth`, naming each other,
// "TimeToNextPlace" `seconds`; the line (actor 3) when `line`, the screen frame (actor 4) when
// `frame`; `pExtra` adds to P's own values.
std::string ring(const std::string& pWidth, const std::string& qWidth, const std::string& seconds = "1",
                 const std::string& pExtra = " _NextPlaceToArrive=2 _MoveLine=3", bool frame = false)
{
    return "actor 1 Pushform 100 200 layer=0\n"
           "actor 2 Pushform 32 448 layer=0\n"
           "actor 3 MoveLine 200 300 layer=0\n" +
           std::string(frame ? "actor 4 ScreenFrame 0 0 layer=0\n" : "") +
           "attach 1 Design_79_79 _Active=true _TileWidth=" + pWidth + " _TimeToNextPlace=" + seconds + pExtra + "\n" +
           "attach 2 Design_79_79 _Active=false _TileWidth=" + qWidth + " _NextPlaceToArrive=1 _TimeToNextPlace=" + seconds + "\n";
}

Cells row(int r, int from, int count)
{
    Cells cells;
    for (int c = from; c < from + count; ++c) cells.emplace_back(r, c);
    return cells;
}

Cells joined(Cells a, const Cells& b)
{
    a.insert(a.end(), b.begin(), b.end());
    std::sort(a.begin(), a.end());
    return a;
}

// A press of P: a finger down on it for one step; the press is taken in that step.
void press(TerrainGame& game)
{
    game.down(game.actor(1));
    game.steps(1);
    game.up(game.actor(1));
}

} // namespace

// P's footprint: the row of its top (200 / 32 = 6), whole columns from the column of its left
// edge (100 / 32 = 3), as many as "TileWidth" reaches, at most 6. The press takes exactly those
// cells; the arrival puts P's count at Q's place (row 14 from column 1).
TEST(Pushform, HoldsWholeColumnsOfItsTileWidthAndMovesThemToItsNextPlace)
{
    struct Case {
        const char* width;
        int columns;
    };
    const Case cases[] = {{"0", 0}, {"1", 1}, {"2.5", 2}, {"3", 3}, {"9", 6}};
    std::vector<std::string> scenes;
    for (const Case& c : cases) scenes.push_back(ring(c.width, c.width, "0.1"));
    TerrainGame game(scenes);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.width);
        if (i > 0) game.enter(static_cast<int>(i) + 1);
        game.steps(1);
        EXPECT_EQ(game.tiles(), row(6, 3, c.columns));
        EXPECT_EQ(game.actor(2)->getAnimation(), "Empty");
        press(game);
        EXPECT_TRUE(game.tiles().empty());
        EXPECT_EQ(game.actor(1)->getAnimation(), "Pressed");
        EXPECT_EQ(game.playing(601), 1);
        game.steps(40);
        EXPECT_EQ(game.tiles(), row(14, 1, c.columns));
        EXPECT_EQ(game.actor(1)->getAnimation(), "Empty");
        EXPECT_EQ(game.actor(2)->getAnimation(), "Out");
        EXPECT_TRUE(game.actor(2)->getValue("MovePushformBehavior", "_Active").asBool());
        EXPECT_EQ(game.playing(602), 1);
        EXPECT_EQ(game.playing(533), 1);
    }
}

// The press step takes the tiles; the empty look comes 200 ms later with the line on; the
// arrival, a task made inside the 200 ms task, counts that step too and puts the tiles one step
// before 200 ms + T have passed: T = 1 s puts them 119 steps after the press. The line goes off
// then, and the next place shows "Pressed", then "Out" with the arrival sounds 9 steps later
// (a task made inside a task again).
TEST(Pushform, PutsTheNextPlacesTilesStepExactly)
{
    TerrainGame game(ring("2", "2", "1"));
    auto p = game.actor(1), q = game.actor(2), line = game.actor(3);
    game.steps(1);
    press(game);
    EXPECT_TRUE(game.tiles().empty());
    game.steps(19);
    EXPECT_EQ(p->getAnimation(), "Pressed");
    EXPECT_EQ(line->getAnimation(), "Off");
    game.steps(1);
    EXPECT_EQ(p->getAnimation(), "Empty");
    EXPECT_EQ(line->getAnimation(), "On");
    game.steps(98);
    EXPECT_TRUE(game.tiles().empty());
    EXPECT_EQ(q->getAnimation(), "Empty");
    game.steps(1);
    EXPECT_EQ(game.tiles(), row(14, 1, 2));
    EXPECT_EQ(q->getAnimation(), "Pressed");
    EXPECT_EQ(line->getAnimation(), "Off");
    EXPECT_EQ(game.playing(602), 0);
    game.steps(8);
    EXPECT_EQ(q->getAnimation(), "Pressed");
    game.steps(1);
    EXPECT_EQ(q->getAnimation(), "Out");
    EXPECT_EQ(game.playing(602), 1);
}

// Only the solid block that shows its normal animation takes a press: a tap on the empty place,
// or on the pressed block while its move runs, changes nothing.
TEST(Pushform, TakesNoPressWhileEmptyOrMoving)
{
    TerrainGame game(ring("2", "2", "1"));
    game.steps(1);
    game.tap(game.actor(2));
    EXPECT_EQ(game.tiles(), row(6, 3, 2));
    EXPECT_EQ(game.playing(601), 0);
    press(game);
    game.steps(1);
    game.tap(game.actor(1));
    game.steps(30);
    game.tap(game.actor(1));
    EXPECT_EQ(game.playing(601), 1);
    EXPECT_TRUE(game.tiles().empty());
}

// A ring whose places differ in "TileWidth": the arrival puts the moving block's count and the
// next press takes the pressed block's own, so a wider block arriving at a narrower place leaves
// tiles behind.
TEST(Pushform, ARingOfUnequalWidthsLeavesTilesBehind)
{
    TerrainGame game(ring("3", "1", "0.1"));
    game.steps(1);
    press(game);
    game.steps(40);
    EXPECT_EQ(game.tiles(), row(14, 1, 3));
    game.tap(game.actor(2));
    game.steps(40);
    EXPECT_EQ(game.tiles(), joined(row(6, 3, 1), row(14, 2, 2)));
}

// A block with no next place traces it at its arrival and stays empty; its line goes off. A
// next place without the pushform behaviour gets the tiles and looks, with the engine's warning.
// A frame pulse with no screen frame in the scene is traced and the press goes on.
TEST(Pushform, WithoutANextPlaceOrAFrameItTracesAndGoesOn)
{
    TerrainGame game({ring("2", "2", "0.1", " _MoveLine=3"),
                      ring("2", "2", "0.1", " _NextPlaceToArrive=5 _MoveLine=3") + "actor 5 GroundBlock 200 300 layer=0\n",
                      ring("2", "2", "0.1", " _NextPlaceToArrive=2 _MoveLine=3", true)});
    const auto traced = [&](std::string_view part) { return game.game->traces.contains(std::string(part)); };
    game.steps(1);
    press(game);
    EXPECT_TRUE(traced("Frame pulse without a screen frame"));
    game.steps(40);
    EXPECT_TRUE(traced("MovePushformBehavior: the block has no NextPlaceToArrive"));
    EXPECT_TRUE(game.tiles().empty());
    EXPECT_EQ(game.actor(1)->getAnimation(), "Empty");
    EXPECT_EQ(game.actor(3)->getAnimation(), "Off");

    game.enter(2);
    game.steps(1);
    press(game);
    game.steps(40);
    EXPECT_TRUE(traced("Behavior does not exist - MovePushformBehavior"));
    EXPECT_EQ(game.actor(5)->getAnimation(), "Pressed");
    EXPECT_EQ(game.tiles(), row(9, 6, 2)); // its place: (200, 300)

    // With a frame, the press grows it by a point: 1.01 after its 0.1 s tween.
    game.enter(3);
    game.steps(1);
    press(game);
    game.steps(10);
    EXPECT_NEAR(game.actor(4)->realScaleX, 1.01, 1e-9);
}

// A touch must lie within the view's size as the block cached it at its start, not the live
// size: with a cached size that leaves P out, a finger on P presses nothing.
TEST(Pushform, TakesTouchesOnlyWithinTheScreenSizeItCachedAtItsStart)
{
    struct Case {
        const char* what;
        const char* field;
        double size;
        bool pressed;
    };
    const Case cases[] = {{"the size as cached", nullptr, 0, true},
                          {"a cached width left of P", "_ScreenWidth", 50, false},
                          {"a cached height above P", "_ScreenHeight", 150, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TerrainGame game(ring("2", "2", "1"));
        game.steps(1);
        ASSERT_EQ(game.tiles(), row(6, 3, 2));
        if (c.field) game.actor(1)->setValue("MovePushformBehavior", c.field, Value(c.size));
        press(game);
        EXPECT_EQ(game.tiles().empty(), c.pressed);
        EXPECT_EQ(game.actor(1)->getAnimation() == "Pressed", c.pressed);
    }
}

} // namespace design_79_79_test
