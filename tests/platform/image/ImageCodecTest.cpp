#include "platform/image/ImageCodec.h"

#include "zorvane/lang/Trace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace platform::image;

namespace {

std::string scratchPath(const std::string& name)
{
    auto dir = std::filesystem::path(ZORVANE_BINARY_DIR) / "scratch";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

} // namespace

TEST(ImageCodec, PngRoundTripsEveryPixelIncludingAlpha)
{
    auto image = PixelImage::create(3, 2, true, 0);
    image->setPixel32(0, 0, 0xFF102030);
    image->setPixel32(1, 0, 0x80FF0000);
    image->setPixel32(2, 1, 0x01020304);
    auto bytes = encodePng(*image);
    ASSERT_TRUE(bytes);
    auto decoded = decodeImage(*bytes);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->width(), 3);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(decoded->getPixel32(x, y), image->getPixel32(x, y)) << x << "," << y;
}

TEST(ImageCodec, BadInputGivesNullAndATraceNeverACrash)
{
    auto good = encodePng(*PixelImage::create(16, 16, true, 0xFF00FF00));
    ASSERT_TRUE(good);
    std::vector<uint8_t> truncated(good->begin(), good->begin() + long(good->size() / 2));
    std::vector<uint8_t> corrupt = *good;
    for (size_t i = 33; i < corrupt.size(); i += 7)
        corrupt[i] ^= 0x5A;
    const std::vector<uint8_t> brokenJpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0};
    const std::vector<std::vector<uint8_t>> cases = {{}, {1, 2, 3}, truncated, corrupt, brokenJpeg};
    for (const auto& bytes : cases) {
        zorvane::lang::TraceCapture capture;
        EXPECT_EQ(decodeImage(bytes, "case.png"), nullptr);
        EXPECT_TRUE(capture.contains("case.png"));
    }
    zorvane::lang::TraceCapture capture;
    EXPECT_EQ(loadImageFile(scratchPath("missing.png")), nullptr);
    EXPECT_TRUE(capture.contains("missing.png"));
}

TEST(ImageCodec, RefusesAPngThatClaimsAHugeSize)
{
    auto bytes = *encodePng(*PixelImage::create(1, 1));
    // Width field of the header chunk, then its checksum no longer matches: either way, refused.
    bytes[16] = 0x7F;
    zorvane::lang::TraceCapture capture;
    EXPECT_EQ(decodeImage(bytes), nullptr);
    EXPECT_FALSE(capture.lines().empty());
}

TEST(ImageCodec, SavesByReplacingTheFileWhole)
{
    std::string path = scratchPath("saved.png");
    auto image = PixelImage::create(2, 2, true, 0xFF336699);
    ASSERT_TRUE(savePngFile(*image, path));
    auto loaded = loadImageFile(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->getPixel32(1, 1), 0xFF336699u);
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));

    image->dispose();
    EXPECT_FALSE(savePngFile(*image, path));
    EXPECT_TRUE(loadImageFile(path)); // the previous file is still whole
}
