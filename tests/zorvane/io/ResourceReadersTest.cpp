/*
 * Checks how backgrounds, sounds and tilesets in the game data become model objects, and how tiles
 * then animate and find their place on the sheet. The reader tests fill a game description, write
 * it to a temporary asset folder and fetch the resource by id through Data. The last two tests
 * build tiles and a tileset directly, without any data files.
 */
#include <gtest/gtest.h>

#include "support/audio/Tones.h"

#include "support/data/AssetFolder.h"
#include "tools/builder/GameDescription.h"
#include "zorvane/Data.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/Engine.h"
#include "zorvane/models/Sound.h"
#include "zorvane/models/background/ImageBackground.h"
#include "zorvane/models/scene/Tileset.h"

namespace resource_readers_test {

namespace {

using namespace testdata;
namespace builder = tools::builder;
using zorvane::Data;
using namespace zorvane::models;
using zorvane::Engine;

builder::Background background(int32_t id, double xVelocity, double yVelocity, int32_t frames)
{
    auto b = unatlasedResource<builder::Background>(id, "Sky" + std::to_string(id));
    b.xVelocity = xVelocity;
    b.yVelocity = yVelocity;
    b.xParallaxFactor = 0.5;
    b.numFrames = frames;
    // Durations are written whatever the frame count is, so an empty list in the model is the
    // reader's decision.
    b.durations = {105, 7};
    return b;
}

builder::Tileset tilesetOf(int32_t id, const std::string& name)
{
    auto t = unatlasedResource<builder::Tileset>(id, name);
    t.across = 4;
    t.down = 4;
    return t;
}

class Readers : public ::testing::Test {
protected:
    AssetFolder folder;
    builder::Game game;
};

TEST_F(Readers, BackgroundsScrollOnlyWithAVelocityAndKeepDurationsOnlyWithFrames)
{
    // Background 1 has only a vertical velocity, which is enough to make it scroll. Background 2
    // has the same parallax factor of 0.5 but no velocity, and must stay a plain image.
    game.backgrounds = {background(1, 0, 0.5, 2), background(2, 0, 0, 0)};
    folder.writeData(game);
    auto scrolling = std::dynamic_pointer_cast<background::ScrollingBackground>(Data::get().resources.get(1));
    ASSERT_TRUE(scrolling);
    EXPECT_DOUBLE_EQ(scrolling->yVelocity, 0.5);
    // Background durations keep their exact values, 105 and 7, while tile durations are cut to
    // tens.
    EXPECT_EQ(scrolling->durations, (std::vector<int32_t>{105, 7}));
    auto still = Data::get().resources.get(2);
    EXPECT_TRUE(std::dynamic_pointer_cast<background::ImageBackground>(still));
    EXPECT_FALSE(std::dynamic_pointer_cast<background::ScrollingBackground>(still));
    EXPECT_TRUE(std::dynamic_pointer_cast<background::ImageBackground>(still)->durations.empty());
}

TEST_F(Readers, SoundsAlwaysUseOggFiles)
{
    builder::Sound& beep = game.sounds.emplace_back(unatlasedResource<builder::Sound>(4, "Beep"));
    beep.type = "mp3";
    beep.pan = 3;
    beep.volume = 80;
    folder.writeData(game);
    auto sound = std::dynamic_pointer_cast<Sound>(Data::get().resources.get(4));
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->ext, "ogg");
    EXPECT_EQ(sound->effectPath(), "assets/sfx/sound-4.ogg");
    EXPECT_DOUBLE_EQ(sound->volume, 80.0);
    // Reading the record does not load any audio. The file is written only after this check, and
    // loadGraphics() then picks it up.
    EXPECT_FALSE(sound->src);
    folder.write("assets/sfx/sound-4.ogg", zorvane::testsupport::toneBytes(120));
    sound->loadGraphics();
    ASSERT_TRUE(sound->src);
    EXPECT_NEAR(sound->src->lengthMs(), 120, 1);
}

TEST_F(Readers, TilesetsIndexTilesByIdAndCutDurationsToTenths)
{
    builder::Tileset& ground = game.tilesets.emplace_back(tilesetOf(6, "Ground"));
    for (int id : {0, 1, 4, -2})
        ground.tiles.push_back({.id = id, .metadata = "m" + std::to_string(id), .durations = {100, 55, 10}, .frames = id});
    folder.writeData(game);
    auto tileset = std::dynamic_pointer_cast<scene::Tileset>(Data::get().resources.get(6));
    ASSERT_TRUE(tileset);
    // The highest id is 4, so the list has 5 places, with null at the unused ids 2 and 3. The tile
    // with id -2 has no place and is left out.
    ASSERT_EQ(tileset->tiles.size(), 5u);
    EXPECT_TRUE(tileset->tiles[0] && tileset->tiles[1] && tileset->tiles[4]);
    EXPECT_FALSE(tileset->tiles[2] || tileset->tiles[3]);
    // 55 is cut down to 50, not rounded up to 60, while 100 and 10 stay as they are.
    EXPECT_EQ(*tileset->tiles[4]->durations, (std::vector<int32_t>{100, 50, 10}));
    EXPECT_EQ(tileset->tiles[4]->metadata, "m4");
    EXPECT_FALSE(tileset->tiles[4]->autotileMergeSet);
}

TEST_F(Readers, ATilesetWithoutColumnsIsTracedAndItsTilesReadTheFirstFrame)
{
    builder::Tileset& broken = game.tilesets.emplace_back(tilesetOf(6, "Broken"));
    broken.across = 0;
    broken.tiles.push_back({.id = 0, .frames = 5});
    folder.writeData(game);
    zorvane::lang::TraceCapture trace;
    auto tileset = std::dynamic_pointer_cast<scene::Tileset>(Data::get().resources.get(6));
    ASSERT_TRUE(tileset);
    EXPECT_TRUE(trace.contains("has 0 frames across"));
    // Frame 5 has no column on a sheet with 0 frames across, so the rectangle falls back to the
    // top left corner at the requested size.
    EXPECT_EQ(tileset->getImageSourceForTile(0, 32, 32), (scene::SourceRect{0, 0, 32, 32}));
}

TEST(TileClock, AnAnimatedTileAdvancesOneFramePerStepPastItsDuration)
{
    auto durations = std::make_shared<const std::vector<int32_t>>(std::vector<int32_t>{100, 100});
    scene::Tile tile(0, -1, "", 0, durations, nullptr, std::nullopt, nullptr);
    int step = 0;
    while (tile.currFrame == 0 && step < 100) {
        tile.update(10);
        ++step;
    }
    // Ten updates reach exactly 100, which is not yet past the duration. The eleventh makes it 110
    // and moves on.
    EXPECT_EQ(step, 11);
    EXPECT_TRUE(tile.updateSource);
    while (tile.currFrame == 1 && step < 100) {
        tile.update(10);
        ++step;
    }
    // The second frame takes only ten more updates, because the 10 ms left over from the first
    // count towards it: 10 + 10 * 10 = 110.
    EXPECT_EQ(step, 21);
}

TEST(TilesetSheet, SourceRectanglesStepOverTheOnePixelBorders)
{
    Engine::SCALE = 2;
    std::vector<scene::TilePtr> tiles(6);
    tiles[5] = std::make_shared<scene::Tile>(5, -1, "", 5, nullptr, nullptr, std::nullopt, nullptr);
    scene::Tileset tileset(1, -1, "Sheet", 4, 2, 32, 32, false, tiles);
    // Frame 5 of a sheet 4 across is column 1, row 1. At scale 2 a tile is 64 pixels, but its
    // border stays 1 pixel on each side, so it starts at 1 * (64 + 2) + 1 = 67 both ways.
    EXPECT_EQ(tileset.getImageSourceForTile(5, 32, 32), (scene::SourceRect{67, 67, 64, 64}));
    // Place 3 is empty, so the rectangle is the one at the origin, at the scaled size.
    EXPECT_EQ(tileset.getImageSourceForTile(3, 32, 32), (scene::SourceRect{0, 0, 64, 64}));
    // SCALE is shared by the whole program and must go back to 1, or later tests would measure at
    // double size.
    Engine::SCALE = 1;
}

} // namespace

} // namespace resource_readers_test
