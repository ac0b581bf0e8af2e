/*
 * Draws small tile layers built on the sample tileset and inspects the tilemaps that result.
 * Placing a tile settles which autotile variant a cell and its neighbours show; drawing then picks
 * the visible columns, looks up source rectangles in a cache shared by all layers, and adds tiles
 * to one tilemap per sheet. Animated tiles link the two, since an advance marks the tile and the
 * next draw refreshes its cached rectangle.
 */
#include "support/scene/SampleScene.h"
#include "zorvane/Config.h"
#include "zorvane/Engine.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/scene/TileLayer.h"

#include <gtest/gtest.h>

namespace tile_layer_test {

namespace {

using namespace zorvane::models::scene;
using zorvane::Engine;

class TileLayerTest : public testing::Test {
protected:
    void SetUp() override
    {
        Engine::SCALE = 1;
        Engine::screenWidth = 320;
        Engine::screenHeight = 480;
        Engine::sceneWidth = 3200;
        Engine::sceneHeight = 480;
        // The source rectangle cache is static and outlives a layer, so it is emptied before and
        // after each test; otherwise rectangles cached at scale 1 could be met by the test that
        // runs at scale 2.
        TileLayer::resetStatics();
        scene = std::make_shared<zorvane::models::Scene>(1, "Test");
        scene->tileWidth = scene->tileHeight = 16;
        tileset = testsupport::makeSampleTileset();
    }
    void TearDown() override { TileLayer::resetStatics(); }

    zorvane::models::ScenePtr scene;
    std::shared_ptr<Tileset> tileset;
};

TEST_F(TileLayerTest, AutotileMasksCountEveryInsideNeighbourThatIsNotTheSameTile)
{
    // Variants of the sample format: 0 for mask 0, 2 for mask 255, 1 for every other mask.
    TileLayer layer(1, scene, 5, 5);
    const TilePtr autotile = tileset->tiles[9];
    layer.setTileAt(2, 2, autotile);
    EXPECT_EQ(layer.autotileData[2][2], 2) << "alone in empty cells: mask 255";
    for (int c = 1; c <= 3; ++c) layer.setTileAt(2, c, autotile);
    EXPECT_EQ(layer.autotileData[2][2], 1) << "a run of three: an edge";
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) layer.setTileAt(r, c, autotile);
    EXPECT_EQ(layer.autotileData[0][0], 0) << "a corner of a full grid: outside counts as the same tile";
    layer.setTileAt(2, 2, tileset->tiles[0]);
    EXPECT_EQ(layer.autotileData[1][1], 1) << "replacing an autotile recomputes its neighbours";
    layer.setTileAt(4, 4, tileset->tiles[1], false);
    EXPECT_EQ(layer.autotileData[4][4], 0);
    EXPECT_EQ(layer.getTileAt(-1, 0), nullptr);
    EXPECT_EQ(layer.getTileAt(0, 5), nullptr);
}

TEST_F(TileLayerTest, DrawsOnlyTheVisibleWindowWithOneTileOfMargin)
{
    TileLayer layer(1, scene, 200, 30);
    // Tiles 0 to 7 all draw from the tileset's own sheet, so the whole row lands in one tilemap
    // and its tile count equals the number of columns drawn.
    for (int c = 0; c < 200; ++c) layer.setTileAt(0, c, tileset->tiles[size_t(c % 8)]);
    struct Case {
        int viewX;
        double firstX;
        size_t count;
    };
    // Window: 320 / 16 + 2 = 22 columns from int(viewX / 16); left of the scene starts at 0.
    const Case cases[] = {{0, 0, 22}, {200, 192, 22}, {-100, 0, 16}, {3100, 3088, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.viewX);
        layer.draw(c.viewX, 0);
        auto map = layer.getTilemap(tileset->flTileset);
        // At 200 the first column is 12, so x is 192. At -100 it is -6, and of 22 columns the 16
        // from 0 to 15 exist. At 3100 it is 193, which leaves 7 of the 200. Each draw replaces the
        // tiles of the one before.
        ASSERT_EQ(map->tiles.size(), c.count);
        EXPECT_DOUBLE_EQ(map->tiles.front().x, c.firstX);
        EXPECT_EQ(map->width, 3200);
    }
    EXPECT_EQ(layer.numChildren(), 1);
}

TEST_F(TileLayerTest, SourceRectanglesAreCachedUnderAWideKeyAndRefreshedWhenATileAdvances)
{
    // The key is the tileset ID times 1000000 plus the tile ID, so 5000 and 3 give 5000000003,
    // more than 32 bits can hold.
    EXPECT_EQ(TileLayer::cacheKey(6, 7), 6000007);
    EXPECT_EQ(TileLayer::cacheKey(5000, 3), 5000000003LL) << "no 32-bit wrap onto another tile";
    Engine::SCALE = 2;
    Tile& animated = *tileset->tiles[8];
    EXPECT_EQ(animated.getSource(16, 16), (platform::geom::Rectangle{0, 0, 32, 32}));
    TileLayer layer(1, scene, 4, 4);
    layer.setTileAt(0, 0, tileset->tiles[8]);
    layer.draw(0, 0);
    // Eleven updates of 10 bring the tile to its second frame and set updateSource. The next draw
    // replaces the cached rectangle with the one 32 pixels to the right and clears the flag.
    for (int step = 0; step < 11; ++step) animated.update(10);
    EXPECT_TRUE(animated.updateSource);
    layer.draw(0, 0);
    EXPECT_FALSE(animated.updateSource);
    EXPECT_EQ(TileLayer::cacheSource.at(TileLayer::cacheKey(6, 8)), (platform::geom::Rectangle{32, 0, 32, 32}));
    EXPECT_EQ(layer.getTilemap(animated.data)->tiles.at(0).id, 1);
}

TEST_F(TileLayerTest, AnimatedAutotileVariantsShowTheAutotilesFrame)
{
    TileLayer layer(1, scene, 4, 4);
    const TilePtr autotile = tileset->tiles[9];
    layer.setTileAt(1, 1, autotile);
    // Only the autotile is stepped by the test. Its variant 2, picked because the tile stands
    // alone (mask 255), must have taken over the frame by the time it is drawn.
    for (int step = 0; step < 11; ++step) autotile->update(10);
    ASSERT_EQ(autotile->currFrame, 1);
    layer.draw(0, 0);
    const auto& variant = *autotile->autotiles[2];
    EXPECT_EQ(variant.currFrame, 1);
    EXPECT_EQ(layer.getTilemap(variant.data)->tiles.at(0).id, 1);
}

TEST_F(TileLayerTest, ATilesetWithoutItsImageIsSkippedWithOneTrace)
{
    tileset->flTileset.reset();
    TileLayer layer(1, scene, 4, 4);
    layer.setTileAt(0, 0, tileset->tiles[0]);
    layer.setTileAt(0, 1, tileset->tiles[1]);
    zorvane::lang::TraceCapture traces;
    layer.draw(0, 0);
    // Two tiles drawn twice meet the missing sheet four times, yet only one line may be traced.
    layer.draw(0, 0);
    EXPECT_EQ(traces.lines().size(), 1u);
    EXPECT_EQ(layer.numChildren(), 0);
}

TEST(TileSource, CornerPiecesAreCutIntoTheSharedScratchRectangle)
{
    Tile::dummyRect = {0, 0, 32, 16};
    // The scratch rectangle supplies the piece size and the call fills in the position: x is 3 *
    // 32 + 128 = 224 and y is 1 * 16 = 16. The result refers to that same rectangle, so it must be
    // used before the next call overwrites it.
    const auto& rect = Tile::sourceRect({3, 1}, 128);
    EXPECT_EQ(&rect, &Tile::dummyRect);
    EXPECT_EQ(rect, (platform::geom::Rectangle{224, 16, 32, 16}));
}

} // namespace

} // namespace tile_layer_test
