#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/image/ImageCodec.h"
#include "support/TemporaryFolder.h"
#include "tools/builder/ArtLooks.h"
#include "tools/builder/AssetFolder.h"
#include "tools/builder/GameIcon.h"
#include "tools/builder/SampleSource.h"

namespace game_icon_test {

namespace {

namespace fs = std::filesystem;
using namespace tools::builder;

constexpr uint32_t HERO = 0xFF3A8FD8;
constexpr uint32_t PLATE = 0xFFF2C14E;

// A game of one figure sprite, shown as its icon; pictures at one scale keep the build short.
Game heroGame()
{
    Game game;
    Sprite& hero = game.sprites.emplace_back();
    hero.id = 7;
    hero.name = "Hero";
    hero.animations.push_back({.id = 0, .name = "Walking", .width = 240, .height = 40, .across = 8, .numFrames = 8, .colour = HERO,
                               .look = "figure"});
    hero.animations.push_back({.id = 3, .name = "Standing", .width = 30, .height = 40, .colour = HERO, .look = "figure"});
    game.icon = GameIcon{.sprite = 7, .animation = 3, .colour = PLATE};
    return game;
}

const AssetFolderOptions ONE_SCALE{.scales = {{"1x", 1}}};

// The rows in which the hero's fill or rim shows.
int heroRows(const platform::image::PixelImage& icon)
{
    int top = icon.height(), bottom = -1;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            const uint32_t pixel = icon.getPixel32(x, y);
            if (pixel != HERO && pixel != shade(HERO, 50)) continue;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return bottom - top + 1;
}

// At each size the figure is drawn again, not one picture scaled: it fills the same share of
// the plate and its outline stays one pixel wide, so it reads at 48 pixels as it does at 256.
TEST(GameIcon, TheFigureStandsOnARoundedPlateDrawnAfreshAtEverySize)
{
    zorvane::testsupport::TemporaryFolder scratch;
    ASSERT_FALSE(writeAssetFolder(heroGame(), scratch.path(), ONE_SCALE));
    ASSERT_EQ(iconSizes(), (std::vector<int>{48, 64, 128, 256}));
    ASSERT_EQ(homeScreenIconSizes(), (std::vector<int>{192, 512}));
    std::vector<int> sizes = iconSizes();
    sizes.insert(sizes.end(), homeScreenIconSizes().begin(), homeScreenIconSizes().end());
    for (int size : sizes) {
        SCOPED_TRACE(size);
        const auto icon = platform::image::loadImageFile((scratch.path() / iconFile(size)).string());
        ASSERT_TRUE(icon);
        ASSERT_EQ(icon->width(), size);
        ASSERT_EQ(icon->height(), size);
        EXPECT_EQ(icon->getPixel32(0, 0) >> 24, 0u) << "the corners are see-through";
        EXPECT_EQ(icon->getPixel32(size / 2, size / 10), PLATE) << "the plate shows above the head";
        EXPECT_EQ(icon->getPixel32(size / 2, size * 57 / 100), HERO) << "the body in the middle";
        const int rows = heroRows(*icon);
        EXPECT_GE(rows, size * 68 / 100);
        EXPECT_LE(rows, size * 73 / 100);
        // Along the body's middle row: plate, one rim pixel, then the fill.
        const int y = size * 57 / 100;
        int x = 0;
        while (x < size && icon->getPixel32(x, y) != shade(HERO, 50)) ++x;
        ASSERT_LT(x, size / 2);
        EXPECT_EQ(icon->getPixel32(x - 1, y), PLATE);
        EXPECT_EQ(icon->getPixel32(x + 1, y), HERO);
    }
}

TEST(GameIcon, AGameWithoutAnIconWritesNoneAndDropsTheOldOnes)
{
    zorvane::testsupport::TemporaryFolder scratch;
    Game game = heroGame();
    ASSERT_FALSE(writeAssetFolder(game, scratch.path(), ONE_SCALE));
    ASSERT_TRUE(fs::exists(scratch.path() / iconFile(48)));
    game.icon.reset();
    ASSERT_FALSE(writeAssetFolder(game, scratch.path(), ONE_SCALE));
    for (int size : iconSizes()) EXPECT_FALSE(fs::exists(scratch.path() / iconFile(size))) << size;
}

TEST(GameIcon, AnIconMustNameAnAnimationOfTheGame)
{
    zorvane::testsupport::TemporaryFolder scratch;
    Game game = heroGame();
    game.icon->animation = 1;
    EXPECT_EQ(writeAssetFolder(game, scratch.path(), ONE_SCALE), "icon: sprite 7 has no animation 1");
    EXPECT_FALSE(fs::exists(scratch.path() / "manifest/default.json"));

    // The text reader refuses an icon naming nothing (SampleSourceTest) and reads the plate's colour.
    Game read;
    std::string error;
    ASSERT_TRUE(readGameSource(read, "sprite 7 Hero\nanimation 7 3 Standing frame=30x40\nicon 7 3 colour=#f2c14e\n", "game.txt", error))
        << error;
    ASSERT_TRUE(read.icon);
    EXPECT_EQ(read.icon->colour, PLATE);
    EXPECT_EQ(iconAnimation(read), &read.sprites[0].animations[0]);
}

// The program's icon is the sample's own hero, and the build's pack holds it at every size the
// installation puts into the icon theme.
TEST(GameIcon, TheSamplesIconIsTheLevelHeroInTheBuiltPack)
{
    std::string error;
    const auto game = readSampleSources(fs::path(ZORVANE_SOURCE_DIR) / "sample", error);
    ASSERT_TRUE(game) << error;
    ASSERT_TRUE(game->icon);
    const auto hero = std::find_if(game->actorTypes.begin(), game->actorTypes.end(),
                                   [](const ActorType& type) { return type.name == "LevelHero"; });
    ASSERT_NE(hero, game->actorTypes.end());
    EXPECT_EQ(game->icon->sprite, hero->sprite);
#ifdef ZORVANE_SAMPLE_ASSETS
    for (int size : iconSizes()) {
        const auto icon = platform::image::loadImageFile((fs::path(ZORVANE_SAMPLE_ASSETS) / iconFile(size)).string());
        ASSERT_TRUE(icon) << size;
        EXPECT_EQ(icon->width(), size);
    }
#endif
}

} // namespace

} // namespace game_icon_test
