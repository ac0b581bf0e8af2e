/*
 * Checks the asset folder built from the sample game by reading its files back and comparing them
 * with the Game value they were made from. The SamplePack fixture loads that Game and settles the
 * folder once per suite, and its cases share both through static pointers. Resources and scenes
 * are read through the record views, tile layers as raw bytes, and fonts, pictures and the
 * manifest through their own parsers. The rebuild case writes only into a scratch copy, so the
 * cases can run in any order. The last test stands outside the fixture and looks only for two
 * files at the configured path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "platform/image/ImageCodec.h"
#include "support/MbsFiles.h"
#include "support/TemporaryFolder.h"
#include "tools/builder/AssetFolder.h"
#include "tools/builder/SampleSource.h"
#include "zorvane/io/mbs/AllViews.h"

namespace builder_sample_pack_test {

namespace {

namespace fs = std::filesystem;
namespace views = zorvane::io::mbs;
using namespace tools::builder;
using testing_support::openMbs;
using testing_support::rootList;

// A file that cannot be opened gives an empty vector, not an error, so a missing file shows only
// in what the caller checks next.
std::vector<uint8_t> bytesOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // Stream buffer iterators hand over each raw byte; formatted ones would skip those that look
    // like white space.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Keys are relative paths with forward slashes, so the maps of two folders at different places
// compare equal when their contents do.
std::map<std::string, std::vector<uint8_t>> filesOf(const fs::path& folder)
{
    std::map<std::string, std::vector<uint8_t>> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).generic_string()] = bytesOf(entry.path());
    }
    return files;
}

// The sample sources and their pack. Each case runs in its own process and a build of the
// whole pack is slow in a sanitizer build, so the cases read the pack that the build already
// made from the same sources with the same builder; only a build without the program and its
// tools builds one here.
class SamplePack : public ::testing::Test {
protected:
    // An ASSERT that fails here leaves this function at once, so folder stays null when the
    // sources cannot be read.
    static void SetUpTestSuite()
    {
        std::string error;
        game = new std::optional<Game>(readSampleSources(fs::path(ZORVANE_SOURCE_DIR) / "sample", error));
        ASSERT_TRUE(*game) << error;
#ifdef ZORVANE_SAMPLE_ASSETS
        folder = new fs::path(ZORVANE_SAMPLE_ASSETS);
        ASSERT_TRUE(fs::exists(*folder / "manifest/default.json")) << *folder;
#else
        // The process id keeps test processes that run side by side out of each other's folder;
        // what an earlier process with the same id left is removed first.
        folder = new fs::path(fs::temp_directory_path() / ("sample-pack-" + std::to_string(::getpid())));
        fs::remove_all(*folder);
        // Set before the build, so that teardown also removes a half-written folder when the build
        // fails.
        ownFolder = true;
        // The result holds a message on failure and is empty on success, hence ASSERT_FALSE here
        // and in the rebuild case.
        auto failed = writeAssetFolder(**game, *folder);
        ASSERT_FALSE(failed) << *failed;
#endif
    }
    static void TearDownTestSuite()
    {
        // Only a folder made by this process is deleted. The flag is set after folder, so the
        // pointer is not null here.
        if (ownFolder) fs::remove_all(*folder);
        delete folder;
        delete game;
    }

    static fs::path* folder; // read only: the build's pack may be shared with other processes
    static bool ownFolder;
    static std::optional<Game>* game;
};

fs::path* SamplePack::folder = nullptr;
bool SamplePack::ownFolder = false;
std::optional<Game>* SamplePack::game = nullptr;

TEST_F(SamplePack, EveryResourceReadsBackThroughTheRecordViews)
{
    const Game& g = **game;
    auto reader = openMbs(bytesOf(*folder / "data/resources.mbs"));
    auto list = mbs::io::viewOf<mbs::io::MbsDynamicList>(reader->getRoot());
    ASSERT_TRUE(list);
    // Records are looked up by id, so their order in the file does not matter. An id that is
    // missing gives a null pointer, which fails the cast check that follows.
    std::map<int32_t, std::shared_ptr<views::MbsResource>> byId;
    for (int i = 0; i < list->length(); ++i) {
        auto record = mbs::io::viewOf<views::MbsResource>(list->readObject());
        ASSERT_TRUE(record);
        byId[record->getId()] = record;
    }
    for (const ActorType& type : g.actorTypes) {
        // The cast also proves the kind of the record: an id stored as another kind of resource
        // gives null.
        auto record = std::dynamic_pointer_cast<views::actortype::MbsActorType>(byId[type.id]);
        ASSERT_TRUE(record) << type.name;
        EXPECT_EQ(record->getName(), type.name);
        EXPECT_EQ(record->getSprite(), type.sprite);
        EXPECT_EQ(record->getBodyType(), type.bodyType);
    }
    for (const Sprite& sprite : g.sprites) {
        auto record = std::dynamic_pointer_cast<views::actortype::MbsSprite>(byId[sprite.id]);
        ASSERT_TRUE(record) << sprite.name;
        auto& animations = record->getAnimations();
        ASSERT_EQ(animations.length(), static_cast<int32_t>(sprite.animations.size()));
        for (const Animation& a : sprite.animations) {
            // Views are taken in turn, not by name, so the pack has to keep the animations in
            // source order.
            auto& view = animations.getNextObject();
            EXPECT_EQ(view.getName(), a.name);
            EXPECT_EQ(view.getNumFrames(), a.numFrames);
            EXPECT_EQ(view.getDurations().length(), static_cast<int32_t>(a.durations.size()));
            EXPECT_EQ(view.getShapes().length(), static_cast<int32_t>(a.shapes.size()));
            for (const auto& [scaleFolder, factor] : allAssetScales()) {
                const fs::path png = *folder / "graphics" / scaleFolder / ("sprite-" + std::to_string(sprite.id) + "-" + std::to_string(a.id) + ".png");
                auto image = platform::image::loadImageFile(png.string());
                ASSERT_TRUE(image) << png;
                // The engine cuts trunc(scale x frame width) pixels per frame; a trimmed file holds
                // the drawn part of that strip and says where it lies in it and the strip's size.
                const int stripWidth = a.across * static_cast<int>(factor * (a.width / a.across));
                // The cut is made per frame, before multiplying. A height of 100 in 3 rows at a
                // factor of 1.5 gives 33 per row, then 49, so 147 in all and not 150.
                const int stripHeight = a.down * static_cast<int>(factor * (a.height / a.down));
                if (a.trim) {
                    // The decoded image of a trimmed file has only the size of its drawn part, so
                    // the full strip size is read from the file's own bytes.
                    const auto canvas = platform::image::pngPictureCanvas(bytesOf(png));
                    ASSERT_TRUE(canvas) << png;
                    EXPECT_EQ(canvas->width, stripWidth) << png;
                    EXPECT_EQ(canvas->height, stripHeight) << png;
                } else {
                    EXPECT_EQ(image->width(), stripWidth) << png;
                }
            }
        }
    }
    for (const Tileset& tileset : g.tilesets) {
        auto record = std::dynamic_pointer_cast<views::scene::MbsTileset>(byId[tileset.id]);
        ASSERT_TRUE(record) << tileset.name;
        EXPECT_EQ(record->getTiles().length(), static_cast<int32_t>(tileset.tiles.size()));
        EXPECT_TRUE(fs::exists(*folder / "graphics/1x" / ("tileset-" + std::to_string(tileset.id) + ".png")));
    }
    for (const Sound& sound : g.sounds) {
        EXPECT_TRUE(std::dynamic_pointer_cast<views::MbsMusic>(byId[sound.id]));
        const fs::path ogg = *folder / (sound.stream ? "music" : "sfx") / ("sound-" + std::to_string(sound.id) + ".ogg");
        const std::vector<uint8_t> bytes = bytesOf(ogg);
        // Stops on a missing or cut-off file, as the next line reads four bytes without a check of
        // its own.
        ASSERT_GE(bytes.size(), 4u) << ogg;
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "OggS");
    }
    // Two records with one id would share an entry and a stray record would add one, so the sum
    // holds only for distinct ids and no extras. Fonts and backgrounds are covered by this count
    // alone.
    EXPECT_EQ(byId.size(), g.actorTypes.size() + g.sprites.size() + g.tilesets.size() + g.sounds.size() + g.fonts.size() +
                               g.backgrounds.size());
}

TEST_F(SamplePack, EverySceneAndTileLayerReadsBack)
{
    const Game& g = **game;
    auto list = openMbs(bytesOf(*folder / "data/scenes.mbs"));
    auto headers = rootList<views::scene::MbsSceneHeader>(*list);
    ASSERT_EQ(headers->length(), static_cast<int32_t>(g.scenes.size()));
    for (const Scene& scene : g.scenes) {
        // Headers are read in turn, so they must stand in the order of the game's scenes.
        EXPECT_EQ(headers->getNextObject().getId(), scene.id);
        const std::string base = "data/scene-" + std::to_string(scene.id);
        auto reader = openMbs(bytesOf(*folder / (base + ".mbs")));
        auto root = mbs::io::viewOf<views::scene::MbsScene>(reader->getRoot());
        ASSERT_TRUE(root);
        EXPECT_EQ(root->getWidth(), scene.width);
        EXPECT_EQ(root->getDepth(), static_cast<int32_t>(scene.tileLayers.size()));
        EXPECT_EQ(root->getActorInstances().length(), static_cast<int32_t>(scene.actors.size()));
        // A background takes up one layer record of its own: 3 layers and a background make 4.
        EXPECT_EQ(root->getLayers().length(), static_cast<int32_t>(scene.layers.size() + (scene.background ? 1 : 0)));

        // Every block's runs cover exactly the scene's grid.
        const std::vector<uint8_t> raw = bytesOf(*folder / (base + ".scn"));
        // Reads a big-endian number: bytes 00 00 01 10 give 272. The casts keep a high first byte
        // from overflowing a signed shift, and at() throws on a file that is too short.
        auto int32At = [&](std::size_t at) {
            return static_cast<int32_t>(uint32_t(raw.at(at)) << 24 | uint32_t(raw.at(at + 1)) << 16 | uint32_t(raw.at(at + 2)) << 8 | raw.at(at + 3));
        };
        // The file opens with one 4-byte block length per tile layer, and the blocks follow. With
        // 3 layers the first block starts at byte 12.
        std::size_t at = 4 * scene.tileLayers.size();
        for (std::size_t block = 0; block < scene.tileLayers.size(); ++block) {
            const int32_t length = int32At(4 * block);
            EXPECT_EQ(int32At(at), scene.tileLayers[block].layerID);
            int cells = 0;
            // A block's length includes its 8-byte head, which begins with the layer id. A block
            // of 24 bytes thus has two runs, at offsets 8 and 16.
            for (std::size_t run = at + 8; run < at + static_cast<std::size_t>(length); run += 8) {
                // The last two bytes of a run are its cell count, read as signed: a run above
                // 32767 cells would come out negative and spoil the sum.
                cells += static_cast<int16_t>(raw.at(run + 6) << 8 | raw.at(run + 7));
            }
            EXPECT_EQ(cells, (scene.width / scene.tileWidth) * (scene.height / scene.tileHeight));
            at += static_cast<std::size_t>(length);
        }
        // The lengths in the table must lead exactly to the end of the file, with no bytes left
        // over.
        EXPECT_EQ(at, raw.size());
    }
}

// Looks at the sources alone. The other cases loop over what the game holds and would pass on
// empty lists, so this one makes sure there is something to compare.
TEST_F(SamplePack, ThePlaygroundHasAColourBackgroundAGroundLayerAndPlacedActors)
{
    const Game& g = **game;
    auto first = std::find_if(g.scenes.begin(), g.scenes.end(), [](const Scene& s) { return s.id == 23; });
    ASSERT_NE(first, g.scenes.end());
    EXPECT_TRUE(first->background);
    ASSERT_FALSE(first->tileLayers.empty());
    EXPECT_FALSE(first->actors.empty());
    EXPECT_GE(g.sounds.size(), 2u);
    EXPECT_FALSE(g.fonts.empty());
}

TEST_F(SamplePack, FontsAreBitmapFontDescriptionsWithTheirPages)
{
    for (const fs::path& fnt : {*folder / "graphics/default-font.fnt", *folder / "graphics/2x/font-8.fnt"}) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(fnt.c_str())) << fnt;
        const pugi::xml_node font = doc.child("font");
        EXPECT_GT(font.child("common").attribute("lineHeight").as_int(), 0) << fnt;
        EXPECT_EQ(std::string(font.child("info").attribute("spacing").value()), "0,0");
        const auto chars = font.child("chars").children("char");
        EXPECT_EQ(std::distance(chars.begin(), chars.end()), 95) << fnt;
        // The page picture lies beside its description under the same name, with only the
        // extension changed.
        auto page = platform::image::loadImageFile(fs::path(fnt).replace_extension(".png").string());
        ASSERT_TRUE(page) << fnt;
        for (const pugi::xml_node c : chars) {
            // The right edge is exclusive, so a glyph at x 250 of width 6 still fits a page 256
            // wide.
            EXPECT_LE(c.attribute("x").as_int() + c.attribute("width").as_int(), page->width());
            EXPECT_LE(c.attribute("y").as_int() + c.attribute("height").as_int(), page->height());
        }
    }
}

TEST_F(SamplePack, TheManifestListsEveryFileOfTheFolder)
{
    std::ifstream in(*folder / "manifest/default.json");
    const nlohmann::json manifest = nlohmann::json::parse(in);
    EXPECT_EQ(manifest["name"], "default");
    std::set<std::string> listed;
    for (const auto& asset : manifest["assets"]) listed.insert(asset["path"].get<std::string>());
    std::set<std::string> present;
    for (const auto& entry : fs::recursive_directory_iterator(*folder)) {
        if (entry.is_regular_file()) present.insert(fs::relative(entry.path(), *folder).generic_string());
    }
    // The manifest is taken out of both sets, so it may list itself or not.
    present.erase("manifest/default.json");
    listed.erase("manifest/default.json");
    // Equal sets catch both a file the manifest leaves out and an entry whose file is gone.
    EXPECT_EQ(listed, present);
    EXPECT_TRUE(listed.contains("data/game.mbs"));
    EXPECT_TRUE(listed.contains("graphics/default-font.png"));
}

TEST_F(SamplePack, RebuildingGivesTheSameBytesAndDropsFilesTheGameNoLongerHas)
{
    const std::map<std::string, std::vector<uint8_t>> before = filesOf(*folder);
    // A copy of the pack, so rebuilding it leaves the shared one alone. Each build of the whole
    // pack is slow in a sanitizer build, so one pass checks both: a smaller build, without the
    // last sound and with the pictures at one scale only, drops the files it no longer has, and
    // the full build after it gives back exactly the bytes of the first.
    zorvane::testsupport::TemporaryFolder scratch;
    const fs::path copy = scratch.path() / "assets";
    fs::copy(*folder, copy, fs::copy_options::recursive);
    // A full copy of the game, so dropping a sound leaves the shared one whole for the second
    // build and the other cases.
    Game fewer = **game;
    fewer.sounds.pop_back();
    ASSERT_FALSE(writeAssetFolder(fewer, copy, {.scales = {{"1x", 1}}}));
    const Sound& dropped = (**game).sounds.back();
    EXPECT_FALSE(fs::exists(copy / (dropped.stream ? "music" : "sfx") / ("sound-" + std::to_string(dropped.id) + ".ogg")));
    EXPECT_TRUE(fs::exists(copy / "graphics/1x"));
    EXPECT_FALSE(fs::exists(copy / "graphics/2x/font-8.png"));

    ASSERT_FALSE(writeAssetFolder(**game, copy));
    // Paths are compared along with bytes, so a file left over or not restored fails as well as a
    // changed one.
    EXPECT_EQ(before, filesOf(copy));
}

// A plain TEST, so the fixture's setup does not run for it and no sources are read.
TEST(SamplePackBuild, TheBuildPutsThePackWhereTheTestsAndTheProgramFindIt)
{
#ifndef ZORVANE_SAMPLE_ASSETS
    GTEST_SKIP() << "this build makes no program and so no sample pack";
#else
    EXPECT_TRUE(fs::exists(fs::path(ZORVANE_SAMPLE_ASSETS) / "data/game.mbs"));
    EXPECT_TRUE(fs::exists(fs::path(ZORVANE_SAMPLE_ASSETS) / "manifest/default.json"));
#endif
}

} // namespace

} // namespace builder_sample_pack_test
