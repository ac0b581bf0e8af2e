#include "platform/render/ImageCoverage.h"

#include <gtest/gtest.h>

namespace image_coverage_test {

using platform::geom::Rectangle;
using platform::image::PixelImage;
using platform::render::ImageCoverage;

namespace {

constexpr int T = ImageCoverage::TILE;

} // namespace

TEST(ImageCoverage, AClearImageShowsNothingAndAnOpaqueOneShowsEverywhere)
{
    EXPECT_TRUE(ImageCoverage(*PixelImage::create(100, 70, true, 0x00FFFFFFu)).empty());
    ImageCoverage opaque(*PixelImage::create(100, 70, false, 0x00FFFFFFu));
    EXPECT_FALSE(opaque.empty());
    EXPECT_EQ(opaque.shownShare({0, 0, 100, 70}), 1.0);
}

// A smoothed draw blends a pixel with its neighbours: a pixel with alpha on a tile's edge
// shows the tiles beside it too, and one a pixel further in does not.
TEST(ImageCoverage, APixelShowsItsTileAndTheTilesItsNeighboursLieIn)
{
    struct Case {
        int x, y;
        std::vector<Rectangle> parts;
    };
    const Case cases[] = {
        {T + 5, T + 5, {{T, T, T, T}}},
        {T, T + 5, {{0, T, 2 * T, T}}},
        {2 * T - 1, 2 * T - 1, {{T, T, 2 * T, T}, {T, 2 * T, 2 * T, T}}},
        {T + 1, T + 1, {{T, T, T, T}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        auto image = PixelImage::create(3 * T, 3 * T, true, 0);
        image->setPixel32(c.x, c.y, 0x01000000u);
        ImageCoverage coverage(*image);
        EXPECT_EQ(coverage.shownParts(image->rect()), c.parts);
    }
}

TEST(ImageCoverage, GivesTheShownRunsOfARectangleWithinIt)
{
    // The two left columns of tiles show, in the top two rows.
    auto image = PixelImage::create(4 * T, 4 * T, true, 0);
    image->fillRect({0, 0, 2 * T - 1, 2 * T - 1}, 0xFF00FF00u);
    ImageCoverage coverage(*image);
    const Rectangle source{T / 2.0, T / 2.0, 3 * T, T};
    EXPECT_EQ(coverage.shownParts(source),
              (std::vector<Rectangle>{{T / 2.0, T / 2.0, 1.5 * T, T / 2.0}, {T / 2.0, T, 1.5 * T, T / 2.0}}));
    EXPECT_DOUBLE_EQ(coverage.shownShare(source), 0.5);
    EXPECT_TRUE(coverage.shownParts({3 * T, 3 * T, T, T}).empty());
}

} // namespace image_coverage_test
