/*
 * Drives an AssetRegistry and a Preloader over real files in a temporary folder. The fixture
 * points its registry at that folder and maps the library "default" to a manifest there; a test
 * writes the manifest, queues the library by name, calls start() and then update(). Progress and
 * completion come back through callbacks, a failure as an exception out of update(). The path test
 * needs no files and uses a registry of its own.
 */
#include "platform/app/Assets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace app_assets_test {

using platform::app::AssetLibrary;
using platform::app::AssetRegistry;
using platform::app::Preloader;

// A throw-away asset folder: <tmp>/assets-<test>/ with the files the test writes.
class AssetFolder : public testing::Test {
protected:
    void SetUp() override
    {
        // Named after the running test, so tests of this fixture do not see each other's files.
        folder = std::filesystem::temp_directory_path() /
                 (std::string("assets-") + testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short before TearDown may have left files here, and a stale manifest
        // would change the result.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "manifest");
        registry.setAssetFolder(folder);
        // The leading "assets/" stands for the asset folder, so this resolves to
        // manifest/default.json inside it.
        registry.setLibraryPath("default", "assets/manifest/default.json");
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    void write(const std::string& path, const std::string& text)
    {
        // An output stream creates no directories, so "graphics/2x/a.png" needs its parents made
        // first.
        std::filesystem::create_directories((folder / path).parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything reads it.
        std::ofstream(folder / path, std::ios::binary) << text;
    }

    std::filesystem::path folder;
    AssetRegistry registry;
};

TEST_F(AssetFolder, PreloadsTheMarkedFilesReportingProgressThenCompletion)
{
    write("manifest/default.json", R"({"name": "default", "assets": [
        {"path": "data/game.mbs", "type": "BINARY", "preload": true},
        {"path": "graphics/2x/a.png", "type": "IMAGE"},
        {"path": "graphics/1x/a.png", "type": "IMAGE"}]})");
    write("data/game.mbs", "MBS");
    write("graphics/2x/a.png", "png");

    Preloader preloader(registry);
    std::vector<std::pair<int, int>> progress;
    int completions = 0;
    preloader.onProgress.push_back([&](int loaded, int total) { progress.emplace_back(loaded, total); });
    preloader.onComplete.push_back([&] { ++completions; });
    preloader.addLibraryName("default");
    preloader.start();

    // Marking after start() but before the first update() still counts: the manifest marks one
    // file, this adds the second, and the total reported is 2.
    registry.loadLibrary("default")->markForPreload("graphics/2x/a.png");
    // More updates than two files need, so a completion reported twice would show in the count.
    for (int i = 0; i < 5; ++i) preloader.update();

    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}));
    EXPECT_EQ(completions, 1);
    auto library = registry.getLibrary("default");
    EXPECT_EQ(library->getBytes("data/game.mbs"), (std::vector<uint8_t>{'M', 'B', 'S'}));
    // Not being marked, the absent file did not stop preloading; asking for it gives an empty
    // result instead of an exception.
    EXPECT_FALSE(library->getBytes("graphics/1x/a.png")); // listed but not there
    EXPECT_FALSE(library->getBytes("nothing"));
}

TEST_F(AssetFolder, AnEmptyLibraryCompletesAtOnce)
{
    write("manifest/default.json", R"({"name": "default", "assets": []})");
    Preloader preloader(registry);
    int completions = 0;
    preloader.onComplete.push_back([&] { ++completions; });
    preloader.addLibraryName("default");
    preloader.update(); // not started: nothing happens
    EXPECT_EQ(completions, 0);
    preloader.start();
    preloader.update();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(preloader.complete());
}

TEST_F(AssetFolder, AMissingOrBrokenManifestOrFileStopsPreloadingWithTheReason)
{
    struct Case {
        const char* manifest; // nullptr: no manifest file at all
        const char* reason;
    };
    // "[]" and a numeric path are valid JSON of the wrong shape; the last row has a sound manifest
    // and fails only on the file it names.
    const Case cases[] = {
        {nullptr, "missing manifest"},
        {"{\"assets\": [", "invalid manifest"},
        {"[]", "invalid manifest"},
        {R"({"assets": {"path": "a"}})", "invalid manifest"},
        {R"({"assets": [{"path": 12}]})", "invalid manifest"},
        {R"({"assets": [{"path": "../../etc/passwd"}]})", "not inside the library"},
        {R"({"assets": [{"path": "/etc/passwd"}]})", "not inside the library"},
        {R"({"assets": [{"path": "missing.bin", "preload": true}]})", "Cannot preload \"missing.bin\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.manifest ? c.manifest : "no manifest");
        // The rows share one folder, so the previous row's manifest must go; on the first pass
        // there is none, which remove() does not treat as an error.
        std::filesystem::remove(folder / "manifest/default.json");
        if (c.manifest) write("manifest/default.json", c.manifest);
        AssetRegistry fresh;
        fresh.setAssetFolder(folder);
        fresh.setLibraryPath("default", "assets/manifest/default.json");
        Preloader preloader(fresh);
        preloader.addLibraryName("default");
        // Outside the try block: the error has to come from update(), not from start().
        preloader.start();
        try {
            preloader.update();
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
        }
        EXPECT_FALSE(preloader.complete());
    }
}

TEST(AssetRegistry, ResolvesAssetPathsInsideItsFolder)
{
    AssetRegistry registry;
    // With no folder set the path comes back unchanged.
    EXPECT_EQ(registry.resolve("assets/data/game.mbs"), std::filesystem::path("assets/data/game.mbs"));
    registry.setAssetFolder("/opt/game");
    EXPECT_EQ(registry.resolve("assets/data/game.mbs"), std::filesystem::path("/opt/game/data/game.mbs"));
    EXPECT_EQ(registry.resolve("other/file"), std::filesystem::path("other/file"));
    EXPECT_FALSE(registry.getLibrary("default"));
    // Looking up an unknown library gives nothing, while loading one that has no path set throws.
    EXPECT_THROW(registry.loadLibrary("default"), std::runtime_error);
}

} // namespace app_assets_test
