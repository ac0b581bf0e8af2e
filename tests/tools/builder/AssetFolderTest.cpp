#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <unistd.h>

#include "tools/builder/AssetFolder.h"

namespace asset_folder_test {

namespace {

namespace fs = std::filesystem;
using namespace tools::builder;

TEST(AssetFolder, RefusesResourcesItCannotMakeAndNamesThem)
{
    struct Case {
        const char* what;
        std::function<void(Game&)> spoil;
        const char* reason;
    };
    const Case cases[] = {
        {"font size", [](Game& g) { g.fonts.emplace_back().size = 0; }, "font 0: the size must be 1 to 512 pixels"},
        {"tone length", [](Game& g) { g.sounds.emplace_back().milliseconds = 100'000'000; },
         "sound 0: the tone must last 1 to 60000 ms at 0 to 11025 Hz"},
        {"strip size", [](Game& g) { g.sprites.emplace_back().animations.push_back({.width = 3000, .height = 10}); },
         "no pixels for graphics/3x/sprite-0-0.png"},
        {"sheet size", [](Game& g) { g.tilesets.emplace_back().across = 1'000'000; }, "no pixels for graphics/1x/tileset-0.png"},
        {"font file", [](Game& g) { g.defaultFont.face = "/nonexistent/font.ttf"; },
         "font -1: cannot read the font file /nonexistent/font.ttf"},
        {"sprite id twice", [](Game& g) { g.sprites.resize(2); }, "duplicate resource 0"},
        {"gravity", [](Game& g) { g.scenes.emplace_back().gravityY = std::numeric_limits<double>::infinity(); },
         "scene 0: the gravity is not a finite number"},
        {"sheet of more cells than an int counts",
         [](Game& g) {
             Tileset& sheet = g.tilesets.emplace_back();
             sheet.across = sheet.down = 1'000'000;
             sheet.tiles.push_back({.frames = 5});
         },
         "no pixels for graphics/1x/tileset-0.png"},
    };
    const fs::path folder = fs::temp_directory_path() / ("asset-folder-" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game game;
        c.spoil(game);
        const auto failed = writeAssetFolder(game, folder);
        ASSERT_TRUE(failed);
        EXPECT_EQ(*failed, c.reason);
        EXPECT_FALSE(fs::exists(folder / "manifest/default.json")); // nothing is written before all is made
    }
    fs::remove_all(folder);
}

} // namespace

} // namespace asset_folder_test
