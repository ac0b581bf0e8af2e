/*
 * Runs writeAssetFolder on small games built in memory and checks both its answer and the files it
 * leaves. An empty answer means success; otherwise it holds the reason as text. One test spoils a
 * game in a different way for each case and expects an exact reason and no manifest. The other
 * writes a trimmed animation and its untrimmed twin, decodes both PNG files at several asset
 * scales and compares them pixel by pixel.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <limits>
#include <unistd.h>
#include <utility>
#include <vector>

#include "platform/image/ImageCodec.h"
#include "support/platform/PictureCanvasPrint.h"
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
    // The two sprites of "sprite id twice" clash because both keep the default id 0. In "strip
    // size" the file refused is the 3x one, where a width of 3000 becomes 9000 pixels.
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
             // A million columns by a million rows is 10^12 cells, far past the 2147483647 an int
             // can hold, so the size check must not be done in int.
             Tileset& sheet = g.tilesets.emplace_back();
             sheet.across = sheet.down = 1'000'000;
             sheet.tiles.push_back({.frames = 5});
         },
         "no pixels for graphics/1x/tileset-0.png"},
    };
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    const fs::path folder = fs::temp_directory_path() / ("asset-folder-" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh game for each case keeps one spoiled value from hiding the next, while the cases
        // can share the folder because a refused game leaves no manifest in it.
        Game game;
        c.spoil(game);
        const auto failed = writeAssetFolder(game, folder);
        ASSERT_TRUE(failed);
        EXPECT_EQ(*failed, c.reason);
        EXPECT_FALSE(fs::exists(folder / "manifest/default.json")); // nothing is written before all is made
    }
    fs::remove_all(folder);
}

// A trimmed animation's file keeps only the pixels its look draws, with the see-through pixel
// around them that the engine draws them with, at every asset scale, and says where they lie in
// the frame and the frame's size; its untrimmed twin keeps the whole frame and says nothing.
TEST(AssetFolder, ATrimmedAnimationsFileHoldsOnlyItsDrawnPixelsAndTheirPlace)
{
    Game game;
    Sprite& sprite = game.sprites.emplace_back();
    sprite.id = 5;
    sprite.name = "Badge";
    Animation badge{.id = 0, .name = "badge", .width = 284, .height = 864, .colour = 0xFFF2C14E};
    badge.art = std::array<int32_t, 4>{122, 422, 40, 20};
    badge.label = "x2";
    badge.trim = true;
    // The twin is copied after the art and label are set, so the two animations differ just in id,
    // name and trim.
    Animation whole = badge;
    whole.id = 1;
    whole.name = "whole";
    whole.trim = false;
    sprite.animations = {badge, whole};
    const fs::path folder = fs::temp_directory_path() / ("asset-folder-trim-" + std::to_string(::getpid()));
    ASSERT_FALSE(writeAssetFolder(game, folder));
    for (const auto& [folderName, factor] : std::vector<std::pair<std::string, double>>{{"1x", 1}, {"1.5x", 1.5}, {"2x", 2}, {"4x", 4}}) {
        // The structured bindings are copied into plain variables so that the lambdas below
        // capture ordinary names.
        const std::string name = folderName;
        const double scale = factor;
        SCOPED_TRACE(name);
        auto read = [&](int animation) {
            std::ifstream in(folder / "graphics" / name / ("sprite-5-" + std::to_string(animation) + ".png"), std::ios::binary);
            return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
        };
        const std::vector<uint8_t> trimmed = read(0), full = read(1);
        auto small = platform::image::decodeImage(trimmed);
        auto large = platform::image::decodeImage(full);
        ASSERT_TRUE(small && large);
        // Scales a length and cuts off the fraction. At 1.5x the art's 122, 422, 40 and 20 become
        // 183, 633, 60 and 30, so with one clear pixel on each side the trimmed file is 62 x 32,
        // placed at (182, 632) in a frame of 426 x 1296.
        const auto at = [&](double v) { return static_cast<int>(v * scale); };
        EXPECT_EQ(small->width(), at(40) + 2);
        EXPECT_EQ(small->height(), at(20) + 2);
        EXPECT_EQ(platform::image::pngPictureCanvas(trimmed),
                  (platform::image::PictureCanvas{{at(122) - 1, at(422) - 1}, at(284), at(864)}));
        EXPECT_EQ(large->width(), at(284));
        // No canvas is recorded for the untrimmed file, which is how a reader can tell that its
        // pixels are the whole frame.
        EXPECT_EQ(platform::image::pngPictureCanvas(full), std::nullopt);
        // The same pixels where the picture lies.
        for (int y = 0; y < small->height(); ++y)
            for (int x = 0; x < small->width(); ++x)
                ASSERT_EQ(small->getPixel32(x, y), large->getPixel32(at(122) - 1 + x, at(422) - 1 + y)) << x << "," << y;
    }
    fs::remove_all(folder);
}

} // namespace

} // namespace asset_folder_test
