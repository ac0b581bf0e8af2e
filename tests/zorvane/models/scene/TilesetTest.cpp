/*
 * Follows tileset images from the file to the sheet that tiles are drawn from. Test images encode
 * each pixel's position in its colour, which lets a check name the exact source of a copied pixel
 * in the bordered sheet and in the composed autotile variants. The remaining tests cover
 * incomplete autotile formats and reloading, either of a whole tileset after a change of scale or
 * for a single tile ID. Scale and image folder are static engine settings that have to agree with
 * the files being loaded.
 */
#include <gtest/gtest.h>

#include "platform/image/ImageCodec.h"
#include "support/EngineGames.h"
#include "support/EngineHarness.h"
#include "support/data/AssetFolder.h"
#include "zorvane/Data.h"
#include "zorvane/Engine.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/scene/Tileset.h"

namespace tileset_test {

namespace {

using namespace zorvane::models::scene;
using platform::image::PixelImage;
using zorvane::Engine;

// Every pixel of the image carries its own position, so copies can be traced to their source.
std::shared_ptr<PixelImage> positionImage(int width, int height)
{
    // With x shifted by 12 bits and y in the low 12, positions stay distinct while both are below
    // 4096: (64, 32) becomes 0xFF040020. Full alpha keeps a copied pixel distinct from the
    // transparent 0 of an untouched one.
    auto image = PixelImage::create(width, height, true, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image->setPixel32(x, y, 0xFF000000u | uint32_t(x << 12) | uint32_t(y));
    return image;
}

// Must use the same formula as positionImage, because the expected pixels are computed here and
// not read from the source image.
uint32_t at(int x, int y) { return 0xFF000000u | uint32_t(x << 12) | uint32_t(y); }

TEST(TilesetSheet, TheBorderedCopySurroundsEveryTileWithItsEdgePixels)
{
    testdata::AssetFolder folder;
    Engine::SCALE = 2;
    Tileset tileset(1, -1, "Ground", 4, 2, 32, 32, false, {});
    auto bordered = tileset.convertPixels(*positionImage(256, 128));
    ASSERT_TRUE(bordered);
    // At scale 2 a tile is 64 pixels wide and gets a border of one pixel on each side, so the
    // sheet measures 4 * 66 by 2 * 66. Tile (1, 1) therefore begins at 66 + 1 = 67.
    EXPECT_EQ(bordered->width(), 264);
    EXPECT_EQ(bordered->height(), 132);
    // Tile (1, 1) starts at (64, 64) in the source and lies from (67, 67) to (130, 130).
    EXPECT_EQ(bordered->getPixel32(67, 67), at(64, 64));
    EXPECT_EQ(bordered->getPixel32(130, 130), at(127, 127));
    EXPECT_EQ(bordered->getPixel32(67, 66), at(64, 64));
    // A border pixel repeats the nearest edge pixel of its own tile: x 131 is just right of the
    // last column, 127 in the source, and y is 64 + (100 - 67) = 97.
    EXPECT_EQ(bordered->getPixel32(131, 100), at(127, 97));
    // The corners of the border are not filled and stay transparent.
    EXPECT_EQ(bordered->getPixel32(66, 66), 0u);
}

TEST(TilesetSheet, LoadingBuildsOneRectanglePerTileInIdOrder)
{
    testdata::AssetFolder folder;
    folder.write("assets/graphics/1x/tileset-3.png", *platform::image::encodePng(*positionImage(64, 32)));
    std::vector<TilePtr> tiles(4);
    auto holder = std::make_shared<Tileset>(3, -1, "Sheet", 2, 1, 32, 32, true, std::vector<TilePtr>{});
    // The tiles need a pointer to their tileset, so the tileset is made with an empty list and
    // receives them afterwards. IDs 1 and 2 stay null as holes.
    for (int id : {0, 3}) tiles[id] = std::make_shared<Tile>(id, -1, "", id == 3 ? 1 : 0, nullptr, nullptr, std::nullopt, holder.get());
    holder->tiles = tiles;
    holder->loadGraphics();
    ASSERT_TRUE(holder->flTileset);
    // Rectangles are numbered without gaps over the tiles that exist, so tile 3 gets index 1. Code
    // that wants a rectangle has to go through this map and not use the tile ID.
    EXPECT_EQ(holder->sheetMap, (std::map<int32_t, int32_t>{{0, 0}, {3, 1}}));
    auto rect = holder->flTileset->getRect(1);
    ASSERT_TRUE(rect);
    // The first tile takes 32 + 2 pixels with its border, and the second starts after its own
    // border pixel: 34 + 1 = 35.
    EXPECT_DOUBLE_EQ(rect->x, 35);
    holder->unloadGraphics();
    EXPECT_FALSE(holder->pixels);
    EXPECT_FALSE(holder->flTileset);
}

TEST(AutotileImages, VariantsAreComposedFromHalfSubTilePieces)
{
    testdata::AssetFolder folder;
    std::vector<CornersPtr> masks(256);
    auto corners = std::make_shared<Corners>();
    corners->br = {3, 1};
    for (auto& entry : masks) entry = corners;
    AutotileFormat format("Walls", 1, 2, 2, masks);
    // All 256 masks share one corner set, so only one variant has to be composed.
    EXPECT_EQ(format.autotileArrayLength, 1);
    auto durations = std::make_shared<const std::vector<int32_t>>(std::vector<int32_t>{100, 100});
    Tile tile(0, -1, "", 0, durations, nullptr, std::nullopt, nullptr);
    auto variants = tile.createAutotileAnimations(*positionImage(256, 128), format);
    ASSERT_EQ(variants.size(), 1u);
    // The variant holds its two frames side by side, 64 pixels each. In the source a frame is 128
    // wide, so the piece for frame 1 is read at 128 + 3 * 32 = 224 and written at 64 + 32 = 96.
    EXPECT_EQ(variants[0]->width(), 128);
    EXPECT_EQ(variants[0]->height(), 64);
    // In frame 1 the bottom-right piece (3, 1) comes from (224, 32) and lands at (96, 32).
    EXPECT_EQ(variants[0]->getPixel32(96, 32), at(224, 32));
    EXPECT_EQ(variants[0]->getPixel32(127, 63), at(255, 63));
}

TEST(AutotileImages, AFormatWithMissingMasksIsTracedAndDrawsItsFirstVariant)
{
    zorvane::lang::TraceCapture trace;
    auto corners = std::make_shared<Corners>();
    AutotileFormat format("Short", 2, 1, 1, {corners, nullptr});
    EXPECT_TRUE(trace.contains("lists 2 neighbour masks instead of 256"));
    // The null entry and the 254 masks that are not listed make 255 without corners. They fall
    // back to variant 0, as mask 200 shows below.
    EXPECT_TRUE(trace.contains("has no corner set for 255 neighbour masks"));
    EXPECT_EQ(format.autotileArrayLength, 1);
    EXPECT_EQ(format.animIndex[200], 0);
}

// A change of asset scale reloads every tileset whole: the sheet comes from the new scale's folder
// and every tile layer redraws. One tile can also be reloaded alone.
TEST(TilesetReload, AWholeReloadTakesTheSheetOfTheNewScaleAndMarksEveryTileAndTheLayersForRedrawing)
{
    auto description = zorvane::testsupport::crateGame();
    auto& ground = description.tilesets.emplace_back(testdata::unatlasedResource<tools::builder::Tileset>(20, "Ground"));
    ground.across = 3;
    ground.tiles = {{.id = 0}, {.id = 2, .frames = 2}}; // tile 1 is a hole
    zorvane::testsupport::EngineHarness game(description, {.sceneID = 1, .scales = {{"1x", 1}, {"2x", 2}}});
    Engine& engine = game.engine();
    auto tileset = std::dynamic_pointer_cast<Tileset>(zorvane::Data::get().resources.get(20));
    ASSERT_TRUE(tileset);
    tileset->loadGraphics();
    ASSERT_TRUE(tileset->pixels);
    ASSERT_EQ(tileset->pixels->width(), 96);
    // Clears the marks that loading or an earlier reload has left, so that a mark found later must
    // come from the reload under test.
    const auto markNothing = [&] {
        engine.tileUpdated = false;
        for (const auto& tile : tileset->tiles)
            if (tile) tile->updateSource = false;
    };

    Engine::SCALE = 2;
    Engine::IMG_BASE = "2x";
    markNothing();
    // The ID -1 asks for the whole tileset. Its sheet is three tiles across, so the width goes
    // from 3 * 32 = 96 to 3 * 64 = 192.
    tileset->reloadGraphics(-1);
    ASSERT_TRUE(tileset->pixels);
    EXPECT_EQ(tileset->pixels->width(), 192);
    ASSERT_TRUE(tileset->flTileset);
    const auto second = tileset->flTileset->getRect(tileset->sheetMap.at(2));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->width, 64);
    for (const auto& tile : tileset->tiles) {
        if (tile) {
            EXPECT_TRUE(tile->updateSource) << "tile " << tile->tileID;
        }
    }
    EXPECT_TRUE(engine.tileUpdated);

    // One tile, a hole and an ID outside the list: the sheet stays, the layers redraw.
    const auto sheet = tileset->pixels;
    // Only -1 means the whole tileset; -2 is just another ID without a tile. In all four cases the
    // sheet must remain the same object and tile 0 must stay unmarked.
    for (int32_t id : {2, 1, 7, -2}) {
        SCOPED_TRACE(id);
        markNothing();
        tileset->reloadGraphics(id);
        EXPECT_EQ(tileset->pixels, sheet);
        EXPECT_FALSE(tileset->tiles.at(0)->updateSource);
        EXPECT_TRUE(engine.tileUpdated);
    }
}

} // namespace

} // namespace tileset_test
