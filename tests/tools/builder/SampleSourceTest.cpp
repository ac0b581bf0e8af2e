/*
 * Feeds small source texts to readGameSource, readSceneSource and readSampleSources, then checks
 * either the structures they fill or the exact error they give. Game text comes first and scene
 * text second, because actors, legends and image layers in a scene refer to entries already held
 * by the same Game. Refusals are kept as tables of text and expected message, with a fresh Game
 * for each case. The tests named ReadBack go further: they write the Game out as asset files and
 * check what the engine's own model loads from them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <span>

#include "support/TemporaryFolder.h"
#include "support/data/AssetFolder.h"
#include "tools/builder/SampleSource.h"
#include "zorvane/io/DataView.h"
#include "zorvane/lang/ValueMap.h"
#include "zorvane/models/GameModel.h"
#include "zorvane/models/Scene.h"

namespace sample_source_test {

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
    // Compared as a whole, so it includes the file name, the line number and the punctuation.
    const char* message;
};

// Gives each caller its own Game holding the entries of TYPES, so cases can add to it without
// affecting each other. The check is an EXPECT because the ASSERT macros return from the function
// without a value and do not compile in one that returns something.
Game typesOnly()
{
    Game game;
    std::string error;
    EXPECT_TRUE(readGameSource(game, TYPES, "types.txt", error)) << error;
    return game;
}

// Three 16x24 frames laid two across make a strip of 2 x 16 = 32 by 2 x 24 = 48 pixels, the last
// cell of the second row being spare. The durations stay one per frame.
TEST(SampleSource, ReadsTypesAndStripGeometryFromTheGameText)
{
    const Game game = typesOnly();
    ASSERT_EQ(game.sprites.size(), 1u);
    const Animation& idle = game.sprites[0].animations.at(0);
    EXPECT_EQ(idle.width, 32); // two frames across
    EXPECT_EQ(idle.height, 48); // three frames need two rows
    EXPECT_EQ(idle.down, 2);
    EXPECT_EQ(idle.durations, (std::vector<int32_t>{95, 100, 9}));
    // The word dynamic is stored as the number 2.
    EXPECT_EQ(game.actorTypes.at(0).bodyType, 2);
    EXPECT_EQ(game.tilesets.at(0).tiles.at(0).collision, 0);
}

// The grid is 96/32 = 3 cells wide and 64/32 = 2 high. Rows "..#" and "#" give the six cells
// empty, empty, ground, ground, empty, empty, hence three runs of two that pay no heed to where a
// row ends.
TEST(SampleSource, TurnsAnAsciiGridIntoRunsAndActorNamesIntoTypeIds)
{
    Game game = typesOnly();
    std::string error;
    // The legend symbols #, " and [ start a colour, a quoted text and a list elsewhere in the
    // format. Here they must be taken as plain characters, or these lines would not read.
    ASSERT_TRUE(readSceneSource(game, R"(
scene 28 Start size=96x64 tile=32x32 background=#102030
layer 4 Main
legend # 1:0
legend " 1:0
legend [ 1:0
tiles 4
..#
#
end
actor 7 Hero 10 20
)", "scene-28.txt", error)) << error;
    const Scene& scene = game.scenes.at(0);
    // A colour written with six digits gets full opacity: #102030 becomes FF102030.
    EXPECT_EQ(scene.background->color1, 0xFF102030u);
    ASSERT_EQ(scene.tileLayers.size(), 1u);
    const std::vector<TileRun>& runs = scene.tileLayers[0].runs;
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].length, 2);
    // A dot needs no legend entry; it stands for an empty cell, which has tileset -1.
    EXPECT_EQ(runs[0].tileset, -1);
    EXPECT_EQ(runs[1].length, 2); // the end of row 0 and the start of row 1
    EXPECT_EQ(runs[1].tileset, 1);
    EXPECT_EQ(runs[2].length, 2); // a short row is padded with empty cells
    // The scene text says Hero; what is stored is the ID of the actor type with that name, 3, and
    // not that of the sprite Hero, 2.
    EXPECT_EQ(scene.actors.at(0).type, 3);
    // The actor's entry gives no layer, and it lands on 4, the one layer of the scene.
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
        // Every case starts again from TYPES, so entries left by an earlier refused text cannot
        // change the message.
        Game game = typesOnly();
        std::string error;
        EXPECT_FALSE(readSceneSource(game, c.text, "scene-1.txt", error));
        EXPECT_EQ(error, c.message);
    }
}

// The atlases are declared ahead of the resources, so the member list of atlas 0 has to take in
// entries that come after it.
TEST(SampleSource, AnAtlasOfEverythingTakesEachResourceThatNamesIt)
{
    Game game;
    std::string error;
    ASSERT_TRUE(readGameSource(game, std::string("atlas 0 All all-scenes=true members=all\natlas 5 Few\n") + TYPES +
                                         "sound 7 Beep tone=440 ms=50\nsound 8 Other tone=220 ms=50 atlas=5\n",
                               "game.txt", error))
        << error;
    // Tileset 1, sprite 2, actor type 3 and sound 7 give no atlas and are taken by atlas 0. Sound
    // 8 names atlas 5 and stays out. Shape 0 is not listed either.
    EXPECT_EQ(game.atlases.at(0).members, (std::vector<int32_t>{1, 2, 3, 7}));
    // Atlas 5 was declared without members=all, and its list stays empty even though sound 8 names
    // it.
    EXPECT_TRUE(game.atlases.at(1).members.empty());
}

// Covers reading a whole folder: entries in the types files may refer to those of game.txt, and
// their resources still reach the atlas declared there.
TEST(SampleSource, TypeFilesAfterTheGameTextUseItsEntriesAndJoinItsAtlasOfEverything)
{
    zorvane::testsupport::TemporaryFolder sources;
    // The stream is a temporary that is destroyed at the end of the statement, so the text is
    // flushed and the file closed before the folder is read. Opening it also empties an existing
    // file, which lets a later call replace types-b.txt.
    auto write = [&](const char* name, const std::string& text) { std::ofstream(sources.path() / name) << text; };
    write("game.txt", std::string("atlas 0 All all-scenes=true members=all\n") + TYPES);
    write("types-b.txt", "actortype 5 Twin sprite=2 body=dynamic\n");
    write("types-a.txt", "sprite 4 Spinner\nanimation 4 0 Spin frame=8x8\n");
    std::string error;
    const auto game = readSampleSources(sources.path(), error);
    ASSERT_TRUE(game) << error;
    ASSERT_EQ(game->actorTypes.size(), 2u);
    // Twin, in types-b.txt, uses sprite 2 from game.txt. It comes second, after the Hero of TYPES.
    EXPECT_EQ(game->actorTypes.at(1).sprite, 2);
    // Sprite 4 and actor type 5 come from the two types files, yet they join the atlas of
    // game.txt.
    EXPECT_EQ(game->atlases.at(0).members, (std::vector<int32_t>{1, 2, 3, 4, 5}));

    // The second line reuses ID 3, which the actor type Hero in game.txt already has. The fault
    // must be placed in the types file and counted from that file's own first line.
    write("types-b.txt", "actortype 5 Twin sprite=2 body=dynamic\nactortype 3 Again sprite=2\n");
    EXPECT_FALSE(readSampleSources(sources.path(), error));
    EXPECT_EQ(error.rfind((sources.path() / "types-b.txt").string() + ":2: ", 0), 0u) << error;
}

// A mask's name must be a bare file name ending in .png, with something before the ending, and its
// size must be given and positive.
TEST(SampleSource, MasksArePlainPngNamesWithASize)
{
    Game game;
    std::string error;
    ASSERT_TRUE(readGameSource(game, "mask Soft.png size=30x20\n", "game.txt", error)) << error;
    ASSERT_EQ(game.dataImages.size(), 1u);
    EXPECT_EQ(game.dataImages[0].width, 30);
    // In turn: a step up out of the folder, a subfolder, another file type, an ending with no
    // name, no size, and a width of zero. The wording of the message is not checked here.
    for (const char* bad : {"mask ../up.png size=4x4\n", "mask a/b.png size=4x4\n", "mask soft.jpg size=4x4\n",
                            "mask .png size=4x4\n", "mask soft.png\n", "mask soft.png size=0x4\n"}) {
        SCOPED_TRACE(bad);
        Game refused;
        EXPECT_FALSE(readGameSource(refused, bad, "game.txt", error));
    }
}

// These texts are read into an empty Game, without TYPES, so each one declares whatever it relies
// on and its line numbers count from its own first line.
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
        {"sprite 1 A\nanimation 1 3 I frame=8x8\nicon 2 3\n", "game.txt:3: unknown sprite 2"},
        {"sprite 1 A\nanimation 1 3 I frame=8x8\nicon 1 0\n", "game.txt:3: unknown animation 0"},
        {"sprite 1 A\nanimation 1 3 I frame=8x8\nicon 1 3\nicon 1 3\n", "game.txt:4: the game has one icon"},
        {"sprite 1 A\nanimation 1 0 I frame=8x8 icon=bell\n", "game.txt:2: bad icon \"bell\" (lock or speaker)"},
        {"sprite 1 A\nanimation 1 0 I frame=8x8 icon-at=0,0,4x4\n", "game.txt:2: icon-at places an icon: give icon= too"},
        {"sprite 1 A\nanimation 1 0 I frame=8x8 icon=lock icon-at=6,0,4x4\n", "game.txt:2: icon-at must lie inside the frame"},
        // the tap mark, 14 px a side, kept inside the frame: a bar too thin for it, a place that
        // puts it over the edge, a frame too small for any place
        {"sprite 1 A tap-mark=true\nanimation 1 0 I frame=64x32 art=0,24,64x8\n",
         "game.txt:2: the tap mark needs an art part of at least 14 px a side, or tap-at"},
        {"sprite 1 A\nanimation 1 0 I frame=64x32 tap-mark=true tap-at=51,0\n",
         "game.txt:2: tap-at must put the 14 px tap mark inside the frame"},
        {"sprite 1 A\nanimation 1 0 I frame=12x12 tap-mark=true\n",
         "game.txt:2: the tap mark needs an art part of at least 14 px a side, or tap-at"},
        {"sprite 1 A\nanimation 1 0 I frame=8x8 frames=3 frame-colours=#101010,#202020\n",
         "game.txt:2: frame-colours gives one colour for each frame"},
        {"sprite 1 A\nanimation 1 0 I frame=8x8 frames=2 frame-colours=#101010,#zz\n",
         "game.txt:2: bad colour \"#zz\" (#rrggbb or #aarrggbb)"},
        {"sprite 1 A\nanimation 1 0 I frame=32x16 face=20,0,16x16\n", "game.txt:2: face must lie inside the frame"},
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
    // Starting from TYPES and scene 28 gives the cases something to clash with or refer to.
    Game g = typesOnly();
    std::string error;
    EXPECT_TRUE(readSceneSource(g, "scene 28 Start\nlayer 4 Main\n", "scene-28.txt", error)) << error;
    // The game text goes first since the scene may use its entries. When it fails, the scene is
    // not read at all.
    if (!readGameSource(g, game, "game.txt", error)) return error;
    // A null scene means there is none to read, which differs from an empty text: that one would
    // be handed to the reader.
    if (scene && !readSceneSource(g, scene, "scene-1.txt", error)) return error;
    return "";
}

// One case for firstError, with texts that are read on top of TYPES and scene 28.
struct BadPair {
    // Must not be null, because a std::string is built from it; a case about the scene alone
    // passes "".
    const char* game;
    // Null when the case concerns the game text alone.
    const char* scene;
    // An empty message means that both texts must be accepted.
    const char* message;
};

// Runs each case through firstError and compares the message in full. It takes a span so that
// tables of any length can be passed directly.
void expectFirstErrors(std::span<const BadPair> cases)
{
    for (const BadPair& c : cases) {
        // Null is swapped for "" here, as adding a null pointer to a std::string is undefined.
        SCOPED_TRACE(std::string(c.game) + (c.scene ? c.scene : ""));
        EXPECT_EQ(firstError(c.game, c.scene), c.message);
    }
}

// An ID has to be unique within its own space, and the message points at the later of the two
// entries.
TEST(SampleSource, RefusesAnIdGivenTwice)
{
    // TYPES holds tileset 1, sprite 2, actor type 3 and shape 0, so one entry is enough to clash
    // with those. Atlas 1 and group 1 are accepted the first time although tileset 1 exists, so
    // they are numbered apart from resources. A box and a circle on the same animation share their
    // IDs. An empty tile grid still counts as the layer's tiles, and the dot is in the legend from
    // the start, so its first entry is already one too many.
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

// A placed actor, a value and the engine's lookups find a resource by its name: sprites in a table
// of their own (under "Sprite_" and the name), every other kind in one shared table. A second
// resource with a name already in its table is refused with both ids and the first one's line; a
// sprite and an actor type may share one (TYPES has the sprite and the actor type "Hero").
TEST(SampleSource, RefusesANameThatALookupWouldFindTwice)
{
    // An actor type or sound called Hero clashes with actor type 3, a sprite called Hero with
    // sprite 2. The background Sprite_Hero is refused because that is the key under which the
    // sprite Hero is kept. The last pair must read without error: Walker is both a sprite and an
    // actor type, and the scene then places an actor by that name.
    const BadPair cases[] = {
        {"actortype 4 Hero sprite=2\n", nullptr, "game.txt:1: duplicate name \"Hero\" (actor type 3 at types.txt:7 and actor type 4)"},
        {"sprite 4 Hero\n", nullptr, "game.txt:1: duplicate name \"Hero\" (sprite 2 at types.txt:5 and sprite 4)"},
        {"sound 4 Hero\n", nullptr, "game.txt:1: duplicate name \"Hero\" (actor type 3 at types.txt:7 and sound 4)"},
        {"sound 4 Beep\nsound 5 Beep\n", nullptr, "game.txt:2: duplicate name \"Beep\" (sound 4 at game.txt:1 and sound 5)"},
        {"font 4 Ground\n", nullptr, "game.txt:1: duplicate name \"Ground\" (tileset 1 at types.txt:3 and font 4)"},
        {"background 4 Sprite_Hero\n", nullptr, "game.txt:1: duplicate name \"Sprite_Hero\" (sprite 2 at types.txt:5 and background 4)"},
        {"sprite 4 Walker\nactortype 5 Walker sprite=4\n", "scene 1 A\nlayer 0 Main\nactor 1 Walker 0 0\n", ""},
    };
    expectFirstErrors(cases);
}

// The save keeps a scene's progress under its name and a script finds a scene by it; the engine
// finds a collision group, a scene's layer and a sprite's form (its animation) by name too. The
// later of two would quietly hide the earlier. Names need only differ where one lookup sees them
// both: TYPES's sprite has the form "Idle", and scene 28 of "scene-28.txt" the layer "Main".
TEST(SampleSource, RefusesASecondSceneGroupLayerOrFormOfOneName)
{
    const BadPair cases[] = {
        {"", "scene 1 Start\n", "scene-1.txt:1: duplicate name \"Start\" (scene 28 at scene-28.txt:1 and scene 1)"},
        {"group 4 Walls\n\ngroup 5 Walls\n", nullptr, "game.txt:3: duplicate name \"Walls\" (group 4 at game.txt:1 and group 5)"},
        {"", "scene 1 A\nlayer 0 Main\nlayer 1 Main\n", "scene-1.txt:3: duplicate name \"Main\" (layer 0 at scene-1.txt:2 and layer 1)"},
        {"background 5 Sky\n", "scene 1 A\nlayer 0 Sky image=5\nlayer 1 Sky\n",
         "scene-1.txt:3: duplicate name \"Sky\" (layer 0 at scene-1.txt:2 and layer 1)"},
        {"animation 2 1 Idle frame=8x8\n", nullptr,
         "game.txt:1: duplicate name \"Idle\" (sprite 2 animation 0 at types.txt:6 and sprite 2 animation 1)"},
        // One name in different lookups: a form of another sprite, a layer of another scene, a group.
        {"sprite 4 Walker\nanimation 4 0 Idle frame=8x8\ngroup 4 Main\n", "scene 1 Level\nlayer 0 Main\n", ""},
    };
    expectFirstErrors(cases);
}

// The usual C and C++ number parsers accept nan, inf and infinity in any letter case, so a
// successful conversion is not enough and each value has to be checked for being finite.
TEST(SampleSource, RefusesNumbersThatAreNotFinite)
{
    // The message quotes the whole value as written, so a pair is shown complete even when one
    // half is at fault, as in "nan,10" and "0,inf".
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
    // Points that all lie on one line, or all coincide, enclose no area; a box of width 0 is the
    // same case. With 16-pixel tiles, 512 across gives exactly 8192 pixels and 513 gives 8208,
    // just over the limit. Tilesets with negative IDs are accepted in the game text and refused
    // once a legend refers to them. That holds for -2 as well, which would fit in 16 bits.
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

// Takes a scene the whole way: text to Game, Game to asset files, files to the engine's model. A
// field that the reader, the writer or the loader drops or changes shows up here.
TEST(SampleSource, SceneLayersRegionsJointsAndPlacementsReadBackThroughTheSceneLoader)
{
    Game game = typesOnly();
    std::string error;
    ASSERT_TRUE(readGameSource(game, "background 20 Snow size=64x64 velocity=0,15 repeats=true\n", "game.txt", error)) << error;
    // Layer IDs, their order in the text and their order= values all differ, so mixing them up
    // would be noticed. Joint 1 has -1 in place of a second actor, and actors 4 and 6 are placed
    // on layer 0 with actor 5, on layer 1, between them.
    ASSERT_TRUE(readSceneSource(game, R"(
scene 5 Level size=320x320
layer 1 Back order=0
layer 0 "Top Layer" order=2 scroll=0.5,0.25 opacity=60 blend=multiply
layer 3 SnowLayer order=1 image=20 scroll=0,0 custom-scroll=true
actor 4 Hero 10 20 layer=0 angle=90 scale=2,0.5
actor 5 Hero 30 20 layer=1
actor 6 Hero 50 20 layer=0 scale=1.5
region 0 Goal 64 32 32x48
region 1 Round 0 0 circle=16
region 2 Ramp 100 100 0,0 64,0 64,32
terrain 7 Floor 0 288 320x32 group=1 colour=#336699
joint 1 hinge 4 -1 limit=true lower=-30 upper=30
joint 2 sliding 4 6 axis=0,1 motor=true speed=3
)", "scene-5.txt", error)) << error;
    testdata::AssetFolder folder;
    // The files have to be written before the model below is asked to load its scenes.
    folder.writeData(game);
    folder.writeScene(game.scenes.at(0));
    auto& model = zorvane::models::GameModel::get();
    model.loadScenes();
    // Scenes are looked up by ID: this is scene 5, though it is the first and only one in the
    // Game.
    auto& scene = *model.scenes.at(5);
    scene.load();
    ASSERT_TRUE(scene.loaded);

    using Kind = zorvane::models::scene::LayerDef::Kind;
    // The layers are looked up by ID too, which is why at(3) is valid with three of them.
    ASSERT_EQ(scene.layers.size(), 3u);
    EXPECT_EQ(scene.layers.at(0).name, "Top Layer");
    EXPECT_DOUBLE_EQ(scene.layers.at(0).scrollFactorX, 0.5);
    EXPECT_DOUBLE_EQ(scene.layers.at(0).scrollFactorY, 0.25);
    // Opacity is written as a percentage and loaded as a fraction, 60 becoming 0.6.
    EXPECT_DOUBLE_EQ(scene.layers.at(0).opacity, 0.6);
    EXPECT_EQ(scene.layers.at(0).blendMode, "multiply");
    // Giving a layer an image makes it a background layer that keeps the image's resource ID;
    // layer 1, without one, is loaded as interactive.
    EXPECT_EQ(scene.layers.at(3).kind, Kind::Background);
    EXPECT_EQ(scene.layers.at(3).resourceID, 20);
    EXPECT_TRUE(scene.layers.at(3).customScroll);
    EXPECT_EQ(scene.layers.at(1).kind, Kind::Interactive);

    const auto& hero = scene.actors.at(4);
    EXPECT_EQ(hero.angle, 90);
    EXPECT_DOUBLE_EQ(hero.scaleX, 2);
    EXPECT_DOUBLE_EQ(hero.scaleY, 0.5);
    // A single scale value applies to both axes, so the 1.5 must turn up in y as well.
    EXPECT_DOUBLE_EQ(scene.actors.at(6).scaleY, 1.5);
    // Each layer's placed actors are ordered 0, 1 ... as placed.
    EXPECT_EQ(hero.orderInLayer, 0);
    // Actor 5 stands between 4 and 6 in the text but is on another layer, so it does not use up a
    // number here.
    EXPECT_EQ(scene.actors.at(6).orderInLayer, 1);
    EXPECT_EQ(scene.actors.at(5).orderInLayer, 0);

    ASSERT_EQ(scene.regions.size(), 3u);
    EXPECT_EQ(scene.regions.at(0).name, "Goal");
    EXPECT_DOUBLE_EQ(scene.regions.at(0).x, 64);
    // The three regions are written in three ways, as a box, a circle and a list of points, and
    // each must end up with a shape.
    EXPECT_FALSE(scene.regions.at(0).shapes.empty());
    EXPECT_FALSE(scene.regions.at(1).shapes.empty());
    EXPECT_FALSE(scene.regions.at(2).shapes.empty());
    ASSERT_EQ(scene.terrainRegions.size(), 1u);
    EXPECT_EQ(scene.terrainRegions.at(7).groupID, 1);
    // With the alpha byte at FF the colour is above the largest signed 32-bit value, so both sides
    // are compared as unsigned.
    EXPECT_EQ(static_cast<uint32_t>(scene.terrainRegions.at(7).fillColor), 0xFF336699u);
    ASSERT_EQ(scene.joints.size(), 2u);
    using Joint = zorvane::models::scene::JointDef;
    EXPECT_EQ(scene.joints.at(1).kind, Joint::Kind::Hinge);
    // The -1 of the text passes through unchanged and marks a joint with one actor.
    EXPECT_EQ(scene.joints.at(1).actor2, -1);
    EXPECT_TRUE(scene.joints.at(1).enableLimit);
    EXPECT_FLOAT_EQ(scene.joints.at(1).lower, -30);
    EXPECT_EQ(scene.joints.at(2).kind, Joint::Kind::Sliding);
    EXPECT_FLOAT_EQ(scene.joints.at(2).axis.y, 1);
    EXPECT_FLOAT_EQ(scene.joints.at(2).motorSpeed, 3);
}

// Writes one attribute of each kind to the game data and reads them back through the engine's
// model, nested lists and maps included.
TEST(SampleSource, GameAttributesOfEveryKindReadBackThroughTheGameModel)
{
    Game game;
    std::string error;
    // A map may run over several lines until its bracket closes. Bare words inside a list or map
    // are texts; quotes are needed where a text holds a comma or a space, as in "1,0" and "Level
    // Boss".
    ASSERT_TRUE(readGameSource(game, R"(
attribute Score int 0
attribute Volume number 0.75
attribute MusicON bool true
attribute Title text "Gloam Whirl"
attribute Opened list [Level_001, 2, [true]]
attribute touchMap map {}
attribute LevelsCompleted map {
  Level_001: "1,0",   Level_002: "0,0",
  "Level Boss": {stars: ints[1, 2, 3]}
}
)", "game.txt", error)) << error;
    testdata::AssetFolder folder;
    folder.writeData(game);
    const auto& attributes = *zorvane::models::GameModel::get().gameAttributes;
    EXPECT_EQ(attributes.get("Score"), Value(0));
    // The test value 0.75 is exact in a 32-bit float, so it survives the trip and can be compared
    // for equality; 0.1 would not.
    EXPECT_EQ(attributes.get("Volume"), Value(0.75)); // the data keeps 32-bit floats
    EXPECT_EQ(attributes.get("MusicON"), Value(true));
    EXPECT_EQ(attributes.get("Title"), Value("Gloam Whirl"));
    const Value opened = attributes.get("Opened");
    ASSERT_TRUE(opened.isList());
    EXPECT_EQ(opened.list()->at(0), Value("Level_001"));
    EXPECT_TRUE(attributes.get("touchMap").isMap());
    // An empty map must come back as a map with no entries rather than as a missing value.
    EXPECT_EQ(attributes.get("touchMap").map()->size(), 0u);
    const Value levels = attributes.get("LevelsCompleted");
    ASSERT_TRUE(levels.isMap());
    EXPECT_EQ(levels.map()->get("Level_002"), Value("0,0"));
    // A typed list inside a map stays the file's list, not an array.
    const auto stars = levels.map()->get("Level Boss").map()->get("stars").as<zorvane::io::DataList>();
    ASSERT_TRUE(stars);
    EXPECT_EQ(stars->type, "MbsIntList");
    // Positions count from 0, so this is the third of 1, 2, 3.
    EXPECT_EQ(stars->get(2), Value(3));
}

// Gathers further refusals for scenes, attributes, sounds and sprites; despite the name, the later
// cases concern the game text.
TEST(SampleSource, RefusesSceneGeometryThatCannotBeBuilt)
{
    // The joint between actors 0 and 5 comes before actor 0 is placed, yet only 5 is reported
    // missing: actors are looked up once the whole scene is known, and the error still carries the
    // joint's line. A layer that shows an image can hold neither actors nor tiles. In the Far list
    // two brackets open and one closes. For a pair such as 1,nan the second half is checked as
    // well.
    const BadPair cases[] = {
        {"", "scene 1 A\nlayer 0 Main\nlayer 1 Sky image=7\n", "scene-1.txt:3: unknown background 7"},
        {"", "scene 1 A\nlayer 0 Main blend=glow\n", "scene-1.txt:2: unknown blend mode \"glow\""},
        {"background 7 Sky\n", "scene 1 A\nlayer 1 Sky image=7\nactor 0 Hero 0 0 layer=1\n", "scene-1.txt:3: layer 1 is an image background"},
        {"background 7 Sky\n", "scene 1 A\nlayer 1 Sky image=7\ntiles 1\n", "scene-1.txt:3: layer 1 is an image background"},
        {"", "scene 1 A\nregion 0 R 0 0\n", "scene-1.txt:2: missing region shape (<width>x<height>, circle=<radius> or points)"},
        {"", "scene 1 A\nregion 0 R 0 0 0,0 8,8 16,16\n", "scene-1.txt:2: the points of the shape lie on one line"},
        {"", "scene 1 A\nregion 0 R 0 0 circle=-1\n", "scene-1.txt:2: a circle needs a positive radius"},
        {"", "scene 1 A\nregion 0 R 0 0 8x8\nregion 0 S 0 0 8x8\n", "scene-1.txt:3: duplicate region 0"},
        {"", "scene 1 A\nlayer 0 Main\nactor 0 Hero 0 0\njoint 0 weld 0 -1\n", "scene-1.txt:4: bad joint kind \"weld\" (stick, hinge or sliding)"},
        {"", "scene 1 A\nlayer 0 Main\njoint 0 stick 0 5\nactor 0 Hero 0 0\n", "scene-1.txt:3: no actor 5 in this scene"},
        {"", "scene 1 A\nlayer 0 Main\nactor 0 Hero 0 0 scale=1,nan\n", "scene-1.txt:3: bad scale \"1,nan\""},
        {"", "scene 1 A\nlayer 0 Main scroll=inf,1\n", "scene-1.txt:2: bad scroll \"inf,1\""},
        {"attribute Far list [1, [2]\n", nullptr, "game.txt:1: a bracket is not closed"},
        {"attribute Name text two words\n", nullptr, "game.txt:1: unexpected \"words\" (a text with spaces goes in quotes)"},
        {"attribute On bool yes\n", nullptr, "game.txt:1: bad bool \"yes\" (true or false)"},
        {"attribute Map map [1]\n", nullptr, "game.txt:1: a map attribute is written { ... }"},
        {"sound 9 S wave=buzz\n", nullptr, "game.txt:1: bad wave \"buzz\" (sine, square, triangle, saw or noise)"},
        {"sound 9 S notes=440,nan\n", nullptr, "game.txt:1: bad note \"nan\""},
        {"sprite 9 S look=cube\n", nullptr, "game.txt:1: bad look \"cube\" (panel, block, round, ring, rings, spike, diamond, figure, frame, flash, alarm, scratches, lamp, spotlight or plate)"},
    };
    expectFirstErrors(cases);
}

} // namespace

} // namespace sample_source_test
