#include <gtest/gtest.h>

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

} // namespace
