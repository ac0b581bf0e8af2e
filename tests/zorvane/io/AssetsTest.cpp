#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/data/AssetFolder.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/io/Assets.h"
#include "zorvane/lang/Trace.h"

#include <filesystem>

#include <sys/stat.h>

namespace io_assets_test {

namespace {

using zorvane::io::Assets;

TEST(Assets, ServesBytesHeldInMemoryAheadOfTheFolderUntilReset)
{
    testdata::AssetFolder folder;
    folder.write("assets/data/game.mbs", {1});
    folder.write("assets/data/other.mbs", {9});
    Assets::serve("assets/data/game.mbs", {2, 3});
    Assets::serve("assets/graphics/only-in-memory.fnt", {'<', 'f', '>'});

    EXPECT_EQ(Assets::bytes("assets/data/game.mbs"), (std::vector<uint8_t>{2, 3}));
    EXPECT_EQ(Assets::text("assets/graphics/only-in-memory.fnt"), "<f>");
    EXPECT_EQ(Assets::bytes("assets/data/other.mbs"), std::vector<uint8_t>{9});

    Assets::resetStatics();
    Assets::setRoot(folder.path());
    EXPECT_EQ(Assets::bytes("assets/data/game.mbs"), std::vector<uint8_t>{1});
    EXPECT_FALSE(Assets::bytes("assets/graphics/only-in-memory.fnt"));
}

// A pack copied under another name is read as it is: "assets/..." paths go to the asset folder
// given, whatever it is called, and other paths stay with the root.
TEST(Assets, AnAssetFolderOfAnyNameServesTheAssetPaths)
{
    testdata::AssetFolder folder;
    folder.write("pack-copy/data/game.mbs", {7});
    folder.write("assets/data/game.mbs", {1});
    folder.write("notes.txt", {'n'});
    Assets::setRoot(folder.path());
    Assets::setAssetFolder(folder.path() + "/pack-copy");

    EXPECT_EQ(Assets::bytes("assets/data/game.mbs"), std::vector<uint8_t>{7});
    EXPECT_EQ(Assets::filePath("assets/data/game.mbs"), folder.path() + "/pack-copy/data/game.mbs");
    EXPECT_EQ(Assets::text("notes.txt"), "n");

    Assets::resetStatics();
    Assets::setRoot(folder.path());
    EXPECT_EQ(Assets::bytes("assets/data/game.mbs"), std::vector<uint8_t>{1});
}

// A folder or a named pipe where a data file should be is a missing file, said in a trace: never
// a buffer sized from a folder's "length", never a wait for a pipe's writer.
TEST(Assets, AFolderOrANamedPipeAtAnAssetPathReadsAsAMissingFileWithATrace)
{
    testdata::AssetFolder folder;
    folder.write("assets/data/game.mbs", {1});
    const std::filesystem::path data = std::filesystem::path(folder.path()) / "assets/data";
    std::filesystem::create_directories(data / "scene-17.mbs");
    std::filesystem::create_directories(data / "pics");
    ASSERT_EQ(::mkfifo((data / "scene-17.scn").c_str(), 0600), 0);
    zorvane::lang::TraceCapture trace;

    for (const char* path : {"assets/data/scene-17.mbs", "assets/data/scene-17.scn", "assets/data", "assets/data/."}) {
        SCOPED_TRACE(path);
        trace.clear();
        EXPECT_FALSE(Assets::bytes(path));
        EXPECT_FALSE(Assets::text(path));
        EXPECT_TRUE(trace.contains("Cannot read " + folder.path() + "/" + path + ": it is a"));
    }
    // A script reaches the data folder itself, and any folder under it, by name.
    for (const char* name : {".", "pics", "pics/"}) {
        SCOPED_TRACE(name);
        trace.clear();
        EXPECT_EQ(zorvane::behavior::Script::getExternalImage(name), nullptr);
        EXPECT_TRUE(trace.contains("it is a folder, not a file"));
        EXPECT_TRUE(trace.contains("getExternalImage: cannot read assets/data/"));
    }
    EXPECT_EQ(Assets::bytes("assets/data/game.mbs"), std::vector<uint8_t>{1});
}

} // namespace

} // namespace io_assets_test
