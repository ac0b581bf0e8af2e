#include <gtest/gtest.h>

#include <span>

#include "tools/builder/SampleSource.h"

namespace {

using namespace tools::builder;

constexpr const char* TYPES = R"(
shape 0 0,0 32,0 32,32 0,32
tileset 1 Ground tile=32x32 sheet=2x1
tile 1 0 collision=0
sprite 2 Hero
animation 2 0 Idle frame=16x24 frames=3 across=2 durations=95,100,9
actortype 3 Hero sprite=2 body=dynamic
)";

// A source text and the message it must give.
struct BadSource {
    const char* text;
    const char* message;
};

Game typesOnly()
{
    Game game;
    std::string error;
    EXPECT_TRUE(readGameSource(game, TYPES, "game.txt", error)) << error;
    return game;
}

TEST(SampleSource, ReadsTypesAndStripGeometryFromTheGameText)
{
    const Game game = typesOnly();
    ASSERT_EQ(game.sprites.size(), 1u);
    const Animation& idle = game.sprites[0].animations.at(0);
    EXPECT_EQ(idle.width, 32); // two frames across
    EXPECT_EQ(idle.height, 48); // three frames need two rows
    EXPECT_EQ(idle.down, 2);
    EXPECT_EQ(idle.durations, (std::vector<int32_t>{95, 100, 9}));
    EXPECT_EQ(game.actorTypes.at(0).bodyType, 2);
    EXPECT_EQ(game.tilesets.at(0).tiles.at(0).collision, 0);
}

TEST(SampleSource, TurnsAnAsciiGridIntoRunsAndActorNamesIntoTypeIds)
{
    Game game = typesOnly();
    std::string error;
    ASSERT_TRUE(readSceneSource(game, R"(
scene 28 Start size=96x64 tile=32x32 background=#102030
layer 4 Main
legend # 1:0
tiles 4
..#
#
end
actor 7 Hero 10 20
)", "scene-28.txt", error)) << error;
    const Scene& scene = game.scenes.at(0);
    EXPECT_EQ(scene.background->color1, 0xFF102030u);
    ASSERT_EQ(scene.tileLayers.size(), 1u);
    const std::vector<TileRun>& runs = scene.tileLayers[0].runs;
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].length, 2);
    EXPECT_EQ(runs[0].tileset, -1);
    EXPECT_EQ(runs[1].length, 2); // the end of row 0 and the start of row 1
    EXPECT_EQ(runs[1].tileset, 1);
    EXPECT_EQ(runs[2].length, 2); // a short row is padded with empty cells
    EXPECT_EQ(scene.actors.at(0).type, 3);
    EXPECT_EQ(scene.actors.at(0).layer, 4);
}

TEST(SampleSource, NamesTheFileAndLineOfABadEntry)
{
    const BadSource cases[] = {
        {"scene 1 A size=64x64\nlayer 0 Main\nactor 0 Ghost 1 1\n", "scene-1.txt:3: unknown actor type \"Ghost\""},
        {"scene 1 A size=64x64\nlayer 0 Main\ntiles 0\n...\nend\n", "scene-1.txt:4: tile outside the grid of 2 x 2 cells"},
        {"scene 1 A size=64x64\nlayer 0 Main\ntiles 0\n..\n..\n..\nend\n", "scene-1.txt:6: tile outside the grid of 2 x 2 cells"},
        {"scene 1 A size=64x64 background=#12345g\n", "scene-1.txt:1: bad colour \"#12345g\" (#rrggbb or #aarrggbb)"},
        {"scene 1 A background=red\n", "scene-1.txt:1: bad colour \"red\" (#rrggbb or #aarrggbb)"},
        {"scene 1 A\nlayer 0 Main\ntiles 0\n.x\nend\n", "scene-1.txt:4: no legend entry for 'x'"},
        {"scene 1 A\nlayer 0 Main\ntiles 0\n..\n", "scene-1.txt: the tile grid of layer 0 has no end line"},
        {"layer 0 Main\n", "scene-1.txt:1: the file must start with a scene entry"},
        {"scene 1 A size=wide\n", "scene-1.txt:1: bad scene size \"wide\""},
        {"scene 1 A size=100000000x100000000 tile=1x1\n", "scene-1.txt:1: the tile grid is larger than 1000000 cells"},
        {"scene 1 A\nlegend x 1:40000\n", "scene-1.txt:2: tile reference out of range (0 to 32767)"},
        {"scene 1 A\nlegend x 9:0\n", "scene-1.txt:2: unknown tileset 9"},
    };
    for (const BadSource& c : cases) {
        SCOPED_TRACE(c.text);
        Game game = typesOnly();
        std::string error;
        EXPECT_FALSE(readSceneSource(game, c.text, "scene-1.txt", error));
        EXPECT_EQ(error, c.message);
    }
}

TEST(SampleSource, RefusesGameEntriesThatNameNothing)
{
    const BadSource cases[] = {
        {"\nsprite 1 A\nanimation 9 0 Idle frame=8x8\n", "game.txt:3: unknown sprite 9"},
        {"tileset 1 T sheet=2x1 colour=#xyz\n", "game.txt:1: bad colour \"#xyz\" (#rrggbb or #aarrggbb)"},
        {"tileset 1 T sheet=2x1\ntile 1 5\n", "game.txt:2: frame 5 is outside the sheet"},
        {"actortype 1 A sprite=4\n", "game.txt:1: unknown sprite 4"},
        {"actortype 1 A body=floaty\n", "game.txt:1: bad body \"floaty\" (static, kinematic or dynamic)"},
        {"wizard 1\n", "game.txt:1: unknown entry \"wizard\""},
        {"sprite 1 A\nanimation 1 0 I frame=9000x8\n", "game.txt:2: the strip would be larger than 8192 pixels a side"},
        {"sprite 1 A\nanimation 1 0 I frame=8x8 frames=2147483647 across=1\n", "game.txt:2: the strip would be larger than 8192 pixels a side"},
    };
    for (const BadSource& c : cases) {
        SCOPED_TRACE(c.text);
        Game game;
        std::string error;
        EXPECT_FALSE(readGameSource(game, c.text, "game.txt", error));
        EXPECT_EQ(error, c.message);
    }
}

// TYPES, one scene 28 from "scene-28.txt", then `game` as "game.txt" and `scene` (if any) as
// "scene-1.txt": the first error, or "" when all of it reads.
std::string firstError(const char* game, const char* scene)
{
    Game g = typesOnly();
    std::string error;
    EXPECT_TRUE(readSceneSource(g, "scene 28 Start\nlayer 4 Main\n", "scene-28.txt", error)) << error;
    if (!readGameSource(g, game, "game.txt", error)) return error;
    if (scene && !readSceneSource(g, scene, "scene-1.txt", error)) return error;
    return "";
}

struct BadPair {
    const char* game;
    const char* scene;
    const char* message;
};

void expectFirstErrors(std::span<const BadPair> cases)
{
    for (const BadPair& c : cases) {
        SCOPED_TRACE(std::string(c.game) + (c.scene ? c.scene : ""));
        EXPECT_EQ(firstError(c.game, c.scene), c.message);
    }
}

TEST(SampleSource, RefusesAnIdGivenTwice)
{
    const BadPair cases[] = {
        {"sprite 2 Again\n", nullptr, "game.txt:1: duplicate resource 2"},
        {"font 3 Hero\n", nullptr, "game.txt:1: duplicate resource 3"}, // resources of every kind share ids
        {"tileset 9 T\ntile 9 0\ntile 9 0 frame=0\n", nullptr, "game.txt:3: duplicate tile 0"},
        {"animation 2 0 Again frame=8x8\n", nullptr, "game.txt:1: duplicate animation 0"},
        {"box 2 0 1 0 0 4 4\ncircle 2 0 1 0 0 4\n", nullptr, "game.txt:2: duplicate shape 1"},
        {"shape 0 0,0 8,0 8,8\n", nullptr, "game.txt:1: duplicate shape 0"},
        {"atlas 1 A\natlas 1 B\n", nullptr, "game.txt:2: duplicate atlas 1"},
        {"group 1 A\ngroup 1 B\n", nullptr, "game.txt:2: duplicate group 1"},
        {"attribute Score int 0\nattribute Score int 1\n", nullptr, "game.txt:2: duplicate attribute \"Score\""},
        {"", "scene 28 Again\n", "scene-1.txt:1: duplicate scene 28"},
        {"", "scene 1 A\nlayer 0 Main\nlayer 0 Top\n", "scene-1.txt:3: duplicate layer 0"},
        {"", "scene 1 A\nlayer 0 Main\nactor 5 Hero 0 0\nactor 5 Hero 9 9\n", "scene-1.txt:4: duplicate actor 5"},
        {"", "scene 1 A\nlayer 0 Main\ntiles 0\nend\ntiles 0\n", "scene-1.txt:5: duplicate tiles for layer 0"},
        {"", "scene 1 A\nlegend x 1:0\nlegend x 1:0\n", "scene-1.txt:3: duplicate legend symbol 'x'"},
        {"", "scene 1 A\nlegend . 1:0\n", "scene-1.txt:2: duplicate legend symbol '.'"},
    };
    expectFirstErrors(cases);
}

TEST(SampleSource, RefusesNumbersThatAreNotFinite)
{
    const BadPair cases[] = {
        {"", "scene 1 A gravity=nan,10\n", "scene-1.txt:1: bad gravity \"nan,10\""},
        {"", "scene 1 A gravity=0,inf\n", "scene-1.txt:1: bad gravity \"0,inf\""},
        {"", "scene 1 A\nlayer 0 Main\nactor 0 Hero 0 0 angle=nan\n", "scene-1.txt:3: bad angle \"nan\""},
        {"", "scene 1 A\nlayer 0 Main\nactor 0 Hero 0 0 scale=-inf\n", "scene-1.txt:3: bad scale \"-inf\""},
        {"shape 5 0,0 8,0 nan,8\n", nullptr, "game.txt:1: bad point \"nan,8\""},
        {"box 2 0 5 0 0 infinity 4\n", nullptr, "game.txt:1: bad width \"infinity\""},
        {"circle 2 0 5 0 0 4 friction=nan\n", nullptr, "game.txt:1: bad friction \"nan\""},
        {"actortype 9 A mass=inf\n", nullptr, "game.txt:1: bad mass \"inf\""},
        {"sound 9 S tone=NaN\n", nullptr, "game.txt:1: bad tone \"NaN\""},
        {"attribute Speed number inf\n", nullptr, "game.txt:1: bad number \"inf\""},
    };
    expectFirstErrors(cases);
}

TEST(SampleSource, RefusesShapesSheetsAndTileReferencesThatCannotBeBuilt)
{
    const BadPair cases[] = {
        {"shape 5 0,0 8,8 16,16\n", nullptr, "game.txt:1: the points of the shape lie on one line"},
        {"shape 5 4,4 4,4 4,4 4,4\n", nullptr, "game.txt:1: the points of the shape lie on one line"},
        {"box 2 0 5 0 0 0 8\n", nullptr, "game.txt:1: the points of the shape lie on one line"},
        {"circle 2 0 5 4 4 0\n", nullptr, "game.txt:1: a circle needs a positive radius"},
        // across x down would not fit an int; the sheet is refused before any tile asks for it
        {"tileset 9 T sheet=65536x65536\ntile 9 0\n", nullptr, "game.txt:1: the sheet would be larger than 8192 pixels a side"},
        {"tileset 9 T tile=16x16 sheet=513x1\n", nullptr, "game.txt:1: the sheet would be larger than 8192 pixels a side"},
        {"tileset 9 T sheet=0x1\n", nullptr, "game.txt:1: the tile and sheet sizes must be positive"},
        {"tileset 9 T tile=32x-32\n", nullptr, "game.txt:1: the tile and sheet sizes must be positive"},
        // a tile layer keeps tileset IDs in 16 bits, where -65535 would become 1
        {"tileset -65535 Far\ntile -65535 0\n", "scene 1 A\nlegend x -65535:0\n",
         "scene-1.txt:2: tile reference out of range (0 to 32767)"},
        {"tileset -2 Near\ntile -2 0\n", "scene 1 A\nlegend x -2:0\n", "scene-1.txt:2: tile reference out of range (0 to 32767)"},
    };
    expectFirstErrors(cases);
}

} // namespace
