/*
 * Writes small games into a folder through the builder types, opens them with the shared Data
 * catalogue and checks its lookups by id and by name, its traces and its errors. The files must
 * exist before Data::get() is first called, because that call opens the catalogue and later calls
 * return the same one until Data::resetStatics(). The fixture therefore writes its game in SetUp,
 * while the tests outside it fill a folder of their own first. Traces are gathered by a
 * TraceCapture that has to be alive when the traced call runs.
 */
#include <gtest/gtest.h>

#include "platform/image/ImageCodec.h"
#include "support/data/AssetFolder.h"
#include "tools/builder/DataFiles.h"
#include "zorvane/Data.h"
#include "zorvane/io/Assets.h"
#include "zorvane/lang/TextError.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/Font.h"
#include "zorvane/models/GameModel.h"
#include "zorvane/models/actor/Sprite.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace data_test {

namespace {

using namespace testdata;
namespace builder = tools::builder;
using zorvane::Data;
using zorvane::lang::TraceCapture;

// A game with a font, an actor type and a sprite that share the name "Hero", and two
// definitions of behaviour 4.
class SmallGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        builder::Game game;
        game.fonts.push_back(unatlasedResource<builder::Font>(1, "Hero"));
        game.actorTypes.push_back(actorType(2, "Walker", 3));
        game.sprites.push_back(unatlasedResource<builder::Sprite>(3, "Hero"));
        game.actorTypes.push_back(actorType(7, "Hero", -1));
        // The order decides who owns a shared name. Font 1 and actor type 7 are both "Hero", and 7
        // stands last, so a lookup of "Hero" is expected to give 7.
        game.resourceOrder = {1, 2, 3, 7};
        // Both definitions carry id 4, so only their order tells them apart: "Second" is written
        // last and is the one a lookup must return.
        for (const char* name : {"First", "Second"}) game.behaviors.push_back({.id = 4, .name = name, .classname = "scripts.Mover"});
        folder.writeData(game);
    }

    static builder::ActorType actorType(int32_t id, const std::string& name, int32_t sprite)
    {
        auto type = unatlasedResource<builder::ActorType>(id, name);
        type.groupID = 3;
        type.sprite = sprite;
        type.bodyType = 2;
        return type;
    }

    // A member, not a local of SetUp, so that it lives through the test body, which opens the
    // catalogue only after SetUp has returned.
    AssetFolder folder;
};

TEST_F(SmallGame, GetOpensTheCatalogueOnceUntilItIsReset)
{
    Data& first = Data::get();
    EXPECT_EQ(&Data::get(), &first);
    // From here on the reference taken above must not be used. The test asks isOpen() instead of
    // comparing addresses, since a new catalogue could happen to lie where the old one was.
    Data::resetStatics();
    EXPECT_FALSE(Data::isOpen());
    Data::get();
    EXPECT_TRUE(Data::isOpen());
}

TEST_F(SmallGame, ResourcesAreDecodedOnceAndFoundByIdAndByName)
{
    Data& data = Data::get();
    auto byId = data.resources.get(2);
    ASSERT_TRUE(byId);
    // sID joins id and name with a comma. The comparisons after it are between pointers, so they
    // show that both lookups share one decoded object, not merely equal ones.
    EXPECT_EQ(byId->sID, "2,Walker");
    EXPECT_EQ(data.resourceMap.get("Walker"), byId);
    EXPECT_EQ(data.resources.get(2), byId);
    // The later of two resources sharing a name keeps it; a sprite is known under its prefix.
    EXPECT_EQ(data.resourceMap.get("Hero")->ID, 7);
    auto sprite = data.resourceMap.get("Sprite_Hero");
    ASSERT_TRUE(std::dynamic_pointer_cast<zorvane::models::actor::Sprite>(sprite));
    EXPECT_EQ(data.resources.get(3), sprite);
    EXPECT_TRUE(std::dynamic_pointer_cast<zorvane::models::Font>(data.resources.get(1)));
}

TEST_F(SmallGame, AMissingResourceIsTracedOnEveryLookup)
{
    TraceCapture trace;
    Data& data = Data::get();
    EXPECT_FALSE(data.resources.get(77));
    EXPECT_FALSE(data.resources.get(77));
    const std::string line = "Error: resource with id 77 doesn't exist. (Run in Debug mode to see the call stack.)";
    // The whole list is compared, so this also shows that opening the catalogue traced nothing:
    // the capture was already running when Data::get() was called.
    EXPECT_EQ(trace.lines(), (std::vector<std::string>{line, line}));
    trace.clear();
    EXPECT_FALSE(data.resourceMap.get("Nobody"));
    EXPECT_TRUE(trace.contains("Error: Resource with name Nobody doesn't exist."));
}

TEST_F(SmallGame, ALaterBehaviourDefinitionWithTheSameIdWins)
{
    auto behavior = Data::get().behaviors.get(4);
    ASSERT_TRUE(behavior);
    EXPECT_EQ(behavior->name, "Second");
    EXPECT_EQ(Data::get().behaviors.get(4), behavior);
    EXPECT_FALSE(Data::get().behaviors.get(5));
}

TEST_F(SmallGame, AllActorTypesAreDecodedAnewOnceAndThenKept)
{
    // Holding the old object keeps its memory in use, so the newly decoded type cannot get the
    // same address and the inequality below is meaningful.
    auto early = Data::get().resources.get(2);
    auto types = Data::get().getAllActorTypes();
    EXPECT_EQ(types.size(), 2u);
    EXPECT_NE(Data::get().resources.get(2), early);
    auto again = Data::get().getAllActorTypes();
    EXPECT_EQ(Data::get().resources.get(2), Data::get().resources.get(2));
    EXPECT_EQ(again.size(), 2u);
}

// A list file cut short stops the catalogue with a reason that names the file, wherever the cut
// falls: in what its opening reads, in the entries its scan reads or in a record decoded later.
TEST_F(SmallGame, ACutListFileIsNamedInTheReasonItIsRefused)
{
    for (const char* file : {Data::RESOURCES_FILE, Data::BEHAVIORS_FILE}) {
        std::ifstream in(std::filesystem::path(folder.path()) / file, std::ios::binary);
        const std::vector<uint8_t> whole{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // Guards the cuts below: a file that could not be opened would give an empty vector, and a
        // tiny one could make several cuts fall on the same length.
        ASSERT_GT(whole.size(), 64u) << file;
        // For a file of 200 bytes the kept lengths are 199, 150, 100 and 50.
        for (const std::size_t kept : {whole.size() - 1, whole.size() * 3 / 4, whole.size() / 2, whole.size() / 4}) {
            SCOPED_TRACE(std::string(file) + " cut to " + std::to_string(kept) + " of " + std::to_string(whole.size()));
            folder.write(file, {whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(kept)});
            // An open catalogue would be returned as it is, without reading the file that was just
            // cut.
            Data::resetStatics();
            try {
                Data& data = Data::get();
                // Opening may succeed when the cut lies in a record that is decoded on demand, so
                // each record is asked for to reach it.
                for (int32_t id : {1, 2, 3, 7}) data.resources.get(id);
                data.behaviors.get(4);
                ADD_FAILURE() << "the cut file was read whole";
            } catch (const std::exception& error) {
                const std::string named = zorvane::io::Assets::filePath(file) + ": ";
                // Position 0 means that the message starts with the file's path, not just that it
                // mentions it somewhere.
                EXPECT_EQ(std::string(error.what()).find(named), 0u) << error.what();
            }
        }
        // Puts the whole file back, so that the next file is the only damaged one during its own
        // cuts.
        folder.write(file, whole);
    }
}

TEST(DataFiles, AMissingGameFileRaisesTheLoadError)
{
    AssetFolder folder;
    try {
        Data::get();
        FAIL() << "no error";
    } catch (const zorvane::lang::TextError& error) {
        EXPECT_EQ(error.text(), "Data - Could not load game. Check your logs for a possible cause.");
    }
    // A failed opening must leave no half-opened catalogue behind for the next caller.
    EXPECT_FALSE(Data::isOpen());
}

TEST(DataFiles, MissingListFilesAreTracedAndLeaveTheCatalogueEmpty)
{
    AssetFolder folder;
    // Only the game file is required. Each absent list file is traced and its lookups find
    // nothing, where a missing game file throws.
    folder.write(Data::GAME_FILE, builder::gameFile({}));
    TraceCapture trace;
    Data& data = Data::get();
    EXPECT_TRUE(trace.contains("Data - Could not load assets/data/resources.mbs."));
    EXPECT_TRUE(trace.contains("Data - Could not load assets/data/behaviors.mbs."));
    EXPECT_TRUE(trace.contains("Data - Could not load assets/data/scenes.mbs."));
    EXPECT_FALSE(data.resources.get(1));
    EXPECT_FALSE(data.behaviors.get(1));
    zorvane::models::GameModel::get().loadScenes();
    EXPECT_TRUE(zorvane::models::GameModel::get().scenes.empty());
}

TEST(DataAtlases, SwitchingAtlasesTracesAndLoadsOrReleasesTheMembers)
{
    AssetFolder folder;
    builder::Game game;
    game.atlases = {{.id = 1, .name = "Everywhere", .allScenes = true}, {.id = 2, .name = "Titles", .members = {5}}};
    builder::Font& title = game.fonts.emplace_back();
    title.id = 5;
    title.name = "Title";
    // Ties the font to atlas 2, so its graphics come and go with that atlas, while the Font object
    // itself can be fetched earlier.
    title.atlasID = 2;
    folder.writeData(game);
    // A minimal font description whose lineHeight of 9 is the height the font reports once atlas 2
    // is loaded.
    folder.write("assets/graphics/1x/font-5.fnt",
                 {'<', 'f', 'o', 'n', 't', '>', '<', 'c', 'o', 'm', 'm', 'o', 'n', ' ', 'l', 'i', 'n', 'e', 'H', 'e',
                  'i', 'g', 'h', 't', '=', '"', '9', '"', '/', '>', '<', '/', 'f', 'o', 'n', 't', '>'});
    folder.write("assets/graphics/1x/font-5.png", *platform::image::encodePng(*platform::image::PixelImage::create(8, 8)));
    // Called before the capture starts, so that anything it traces stays out of the exact
    // comparison below.
    zorvane::models::GameModel::get();
    TraceCapture trace;
    Data& data = Data::get();
    data.loadAtlas(1);
    EXPECT_EQ(trace.lines(), std::vector<std::string>{"Load Atlas: 1"});
    auto font = std::dynamic_pointer_cast<zorvane::models::Font>(data.resources.get(5));
    ASSERT_TRUE(font);
    // The font is decoded but atlas 2 is not loaded yet, so its height is 0. Loading the atlas
    // fills in this same object, which then gives 9.
    EXPECT_EQ(font->getHeight(), 0);
    data.loadAtlas(2);
    EXPECT_TRUE(zorvane::models::GameModel::findAtlas(2)->active);
    EXPECT_EQ(font->getHeight(), 9);
    data.unloadAtlas(2);
    EXPECT_FALSE(font->graphicsLoaded);
    // No atlas has id 99: the request is still traced and the call returns without throwing.
    data.loadAtlas(99);
    EXPECT_TRUE(trace.contains("Load Atlas: 99"));
}

} // namespace

} // namespace data_test
