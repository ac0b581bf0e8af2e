/*
 * Pins down the bytes that tileLayerFile writes for a scene's tile layers, and how runsFromCells
 * packs cells into runs. The file starts with one 4-byte length per layer, followed by the blocks
 * in the same order, with the high byte first.
 */
#include <gtest/gtest.h>

#include "tools/builder/TileLayerFile.h"

namespace tile_layer_file_test {

namespace {

using namespace tools::builder;

TEST(TileLayerFile, WritesTheThreeByTwoSceneExampleByteForByte)
{
    Scene scene;
    scene.width = 96;
    scene.height = 64;
    // A run lists autotile, tileset, tile and length. The block takes 8 bytes of header and 2 x 8
    // of runs, 24 in all.
    scene.tileLayers.push_back({.layerID = 5, .runs = {{0, -1, 0, 2}, {-1, 7, 4, 4}}});

    const std::vector<uint8_t> expected = {
        0x00, 0x00, 0x00, 0x18,                         // one block of 24 bytes
        0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x00, // layer 5, the unused word
        0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x02, // autotile 0, no tileset, tile 0, 2 cells
        0xFF, 0xFF, 0x00, 0x07, 0x00, 0x04, 0x00, 0x04, // autotile -1, tileset 7, tile 4, 4 cells
    };
    EXPECT_EQ(tileLayerFile(scene), expected);
}

TEST(TileLayerFile, GivesEachBlockItsOwnLengthInBlockOrder)
{
    Scene scene;
    scene.tileLayers.push_back({.layerID = 9, .runs = {{}, {}, {}}});
    scene.tileLayers.push_back({.layerID = 2, .runs = {}});
    const std::vector<uint8_t> bytes = tileLayerFile(scene);
    // Two 4-byte lengths, then 8 + 3 x 8 = 32 bytes, then a header without runs.
    ASSERT_EQ(bytes.size(), 8u + 32u + 8u);
    EXPECT_EQ(bytes[3], 32);
    EXPECT_EQ(bytes[7], 8);
    EXPECT_EQ(bytes[11], 9);      // first block's layer ID
    EXPECT_EQ(bytes[8 + 32 + 3], 2); // second block's layer ID
}

TEST(TileLayerFile, RunsFromCellsJoinEqualNeighboursAcrossRows)
{
    const TileCell empty{};
    const TileCell ground{.tileset = 3, .tile = 1};
    // The last cell differs in its autotile alone, which is enough to start a new run.
    const std::vector<TileCell> cells = {empty, empty, ground, ground, ground, {.tileset = 3, .tile = 1, .autotile = 4}};
    const std::vector<TileRun> runs = runsFromCells(cells);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].length, 2);
    EXPECT_EQ(runs[0].tileset, -1);
    EXPECT_EQ(runs[1].length, 3);
    EXPECT_EQ(runs[1].tile, 1);
    EXPECT_EQ(runs[2].autotile, 4);
    EXPECT_TRUE(runsFromCells({}).empty());
}

// Lengths are stored in 16 bits, so 40000 equal cells become runs of 32767 and 7233.
TEST(TileLayerFile, CutsRunsAtTheLargestLengthARunHolds)
{
    const std::vector<TileCell> cells(40000, TileCell{.tileset = 1, .tile = 0});
    const std::vector<TileRun> runs = runsFromCells(cells);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].length, 32767);
    EXPECT_EQ(runs[1].length, 40000 - 32767);
}

} // namespace

} // namespace tile_layer_file_test
