#include <gtest/gtest.h>

#include "support/data/GameFiles.h"
#include "zorvane/Data.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/Engine.h"
#include "zorvane/models/Sound.h"
#include "zorvane/models/background/ImageBackground.h"
#include "zorvane/models/scene/Tileset.h"

namespace {

using namespace testdata;
using zorvane::Data;
using namespace zorvane::models;
using zorvane::Engine;

RecordMaker backgroundRecord(int32_t id, double xVelocity, double yVelocity, int32_t frames)
{
    return [=](Writer& writer) {
        auto r = std::make_shared<views::MbsBackground>(writer);
        r->allocateNew();
        r->setId(id);
        r->setName("Sky" + std::to_string(id));
        r->setAtlasID(-1);
        r->setXVelocity(xVelocity);
        r->setYVelocity(yVelocity);
        r->setXParallaxFactor(0.5);
        r->setNumFrames(frames);
        auto& durations = r->createDurations(2);
        durations.writeInt(105);
        durations.writeInt(7);
        return std::shared_ptr<mbs::core::MbsObject>(r);
    };
}

RecordMaker soundRecord(int32_t id, const std::string& type)
{
    return [=](Writer& writer) {
        auto r = std::make_shared<views::MbsMusic>(writer);
        r->allocateNew();
        r->setId(id);
        r->setName("Beep");
        r->setAtlasID(-1);
        r->setType(type);
        r->setPan(3);
        r->setVolume(80);
        return std::shared_ptr<mbs::core::MbsObject>(r);
    };
}

class Readers : public ::testing::Test {
protected:
    void SetUp() override { folder.writeEmptyGame(); }
    AssetFolder folder;
};

TEST_F(Readers, BackgroundsScrollOnlyWithAVelocityAndKeepDurationsOnlyWithFrames)
{
    folder.write(Data::RESOURCES_FILE, resourceFile({backgroundRecord(1, 0, 0.5, 2), backgroundRecord(2, 0, 0, 0)}));
    auto scrolling = std::dynamic_pointer_cast<background::ScrollingBackground>(Data::get().resources.get(1));
    ASSERT_TRUE(scrolling);
    EXPECT_DOUBLE_EQ(scrolling->yVelocity, 0.5);
    EXPECT_EQ(scrolling->durations, (std::vector<int32_t>{105, 7}));
    auto still = Data::get().resources.get(2);
    EXPECT_TRUE(std::dynamic_pointer_cast<background::ImageBackground>(still));
    EXPECT_FALSE(std::dynamic_pointer_cast<background::ScrollingBackground>(still));
    EXPECT_TRUE(std::dynamic_pointer_cast<background::ImageBackground>(still)->durations.empty());
}

TEST_F(Readers, SoundsAlwaysUseOggFiles)
{
    folder.write(Data::RESOURCES_FILE, resourceFile({soundRecord(4, "mp3")}));
    auto sound = std::dynamic_pointer_cast<Sound>(Data::get().resources.get(4));
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->ext, "ogg");
    EXPECT_EQ(sound->effectPath(), "assets/sfx/sound-4.ogg");
    EXPECT_DOUBLE_EQ(sound->volume, 80.0);
    EXPECT_FALSE(sound->src);
    folder.write("assets/sfx/sound-4.ogg", {1, 2, 3});
    sound->loadGraphics();
    ASSERT_TRUE(sound->src);
    EXPECT_EQ(sound->src->size(), 3u);
}

TEST_F(Readers, TilesetsIndexTilesByIdAndCutDurationsToTenths)
{
    folder.write(Data::RESOURCES_FILE, resourceFile({tilesetRecord(6, "Ground", [](views::scene::MbsTileset& r) {
                     auto& tiles = r.createTiles(4);
                     for (int id : {0, 1, 4, -2}) {
                         auto& tile = tiles.getNextObject();
                         tile.setId(id);
                         tile.setAutotile(-1);
                         tile.setMetadata("m" + std::to_string(id));
                         tile.setFrames(id);
                         auto& durations = tile.createDurations(3);
                         for (int d : {100, 55, 10}) durations.writeInt(d);
                     }
                 })}));
    auto tileset = std::dynamic_pointer_cast<scene::Tileset>(Data::get().resources.get(6));
    ASSERT_TRUE(tileset);
    ASSERT_EQ(tileset->tiles.size(), 5u);
    EXPECT_TRUE(tileset->tiles[0] && tileset->tiles[1] && tileset->tiles[4]);
    EXPECT_FALSE(tileset->tiles[2] || tileset->tiles[3]);
    EXPECT_EQ(*tileset->tiles[4]->durations, (std::vector<int32_t>{100, 50, 10}));
    EXPECT_EQ(tileset->tiles[4]->metadata, "m4");
    EXPECT_FALSE(tileset->tiles[4]->autotileMergeSet);
}

TEST_F(Readers, ATilesetWithoutColumnsIsTracedAndItsTilesReadTheFirstFrame)
{
    folder.write(Data::RESOURCES_FILE, resourceFile({tilesetRecord(6, "Broken", [](views::scene::MbsTileset& r) {
                     r.setAcross(0);
                     auto& tile = r.createTiles(1).getNextObject();
                     tile.setId(0);
                     tile.setFrames(5);
                 })}));
    zorvane::lang::TraceCapture trace;
    auto tileset = std::dynamic_pointer_cast<scene::Tileset>(Data::get().resources.get(6));
    ASSERT_TRUE(tileset);
    EXPECT_TRUE(trace.contains("has 0 frames across"));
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
    EXPECT_EQ(step, 11);
    EXPECT_TRUE(tile.updateSource);
    while (tile.currFrame == 1 && step < 100) {
        tile.update(10);
        ++step;
    }
    EXPECT_EQ(step, 21);
}

TEST(TilesetSheet, SourceRectanglesStepOverTheOnePixelBorders)
{
    Engine::SCALE = 2;
    std::vector<scene::TilePtr> tiles(6);
    tiles[5] = std::make_shared<scene::Tile>(5, -1, "", 5, nullptr, nullptr, std::nullopt, nullptr);
    scene::Tileset tileset(1, -1, "Sheet", 4, 2, 32, 32, false, tiles);
    EXPECT_EQ(tileset.getImageSourceForTile(5, 32, 32), (scene::SourceRect{67, 67, 64, 64}));
    EXPECT_EQ(tileset.getImageSourceForTile(3, 32, 32), (scene::SourceRect{0, 0, 64, 64}));
    Engine::SCALE = 1;
}

} // namespace
