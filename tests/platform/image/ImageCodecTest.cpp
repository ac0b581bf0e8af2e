#include "platform/image/ImageCodec.h"

#include "support/platform/JpegWriter.h"
#include "support/platform/PictureCanvasPrint.h"
#include "zorvane/lang/Trace.h"

#include <gtest/gtest.h>

#include <png.h>
#include <zlib.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace image_codec_test {

using namespace platform::image;

namespace {

std::string scratchPath(const std::string& name)
{
    auto dir = std::filesystem::path(ZORVANE_BINARY_DIR) / "scratch";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

// CRC-32 of a PNG chunk's type and data.
uint32_t pngChunkCrc(const uint8_t* data, size_t length)
{
    return uint32_t(crc32(0L, data, uInt(length)));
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

TEST(ImageCodec, APngThatCompressesBadlyStillEncodesWhole)
{
    // Noise hardly compresses, so its PNG is larger than the room a first encoding tries.
    auto image = PixelImage::create(256, 256, true, 0);
    uint32_t state = 12345;
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            state = state * 1664525u + 1013904223u;
            image->setPixel32(x, y, state);
        }
    }
    auto bytes = encodePng(*image);
    ASSERT_TRUE(bytes);
    EXPECT_GT(bytes->size(), 128u * 1024u);
    auto decoded = decodeImage(*bytes);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->width(), 256);
    ASSERT_EQ(decoded->height(), 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            ASSERT_EQ(decoded->getPixel32(x, y), image->getPixel32(x, y)) << x << "," << y;
}

TEST(ImageCodec, DecodesAJpegAsAnOpaqueImage)
{
    auto source = PixelImage::create(16, 8, false, 0xFF2080C0);
    source->fillRect({8, 0, 8, 8}, 0xFFF0F0F0);
    auto decoded = decodeImage(testsupport::encodeJpeg(*source), "photo.jpg");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width(), 16);
    EXPECT_EQ(decoded->height(), 8);
    EXPECT_FALSE(decoded->transparent());
    uint32_t left = decoded->getPixel32(2, 4), right = decoded->getPixel32(13, 4);
    EXPECT_EQ(left >> 24, 0xFFu);
    EXPECT_NEAR(int((left >> 16) & 0xFF), 0x20, 6);
    EXPECT_NEAR(int(left & 0xFF), 0xC0, 6);
    EXPECT_NEAR(int(right & 0xFF), 0xF0, 6);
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
    auto jpeg = testsupport::encodeJpeg(*PixelImage::create(16, 16, false, 0xFF123456));
    std::vector<uint8_t> cutJpeg(jpeg.begin(), jpeg.begin() + 40);
    const std::vector<std::vector<uint8_t>> cases = {{}, {1, 2, 3}, truncated, corrupt, brokenJpeg, cutJpeg};
    for (const auto& bytes : cases) {
        zorvane::lang::TraceCapture capture;
        EXPECT_EQ(decodeImage(bytes, "case.png"), nullptr);
        EXPECT_TRUE(capture.contains("case.png"));
    }
    zorvane::lang::TraceCapture capture;
    EXPECT_EQ(loadImageFile(scratchPath("missing.png")), nullptr);
    EXPECT_TRUE(capture.contains("missing.png"));
}

TEST(ImageCodec, RefusesAPngThatClaimsAHugeSizeBeforeAllocating)
{
    auto bytes = *encodePng(*PixelImage::create(1, 1));
    // A well-formed header chunk claiming 60000 x 60000 pixels, its checksum made to match.
    const uint8_t size[] = {0, 0, 0xEA, 0x60};
    std::copy(std::begin(size), std::end(size), bytes.begin() + 16);
    std::copy(std::begin(size), std::end(size), bytes.begin() + 20);
    uint32_t crc = pngChunkCrc(&bytes[12], 17);
    for (int i = 0; i < 4; ++i)
        bytes[29 + size_t(i)] = uint8_t(crc >> (24 - 8 * i));
    zorvane::lang::TraceCapture capture;
    EXPECT_EQ(decodeImage(bytes, "huge.png"), nullptr);
    EXPECT_TRUE(capture.contains("Can't decode PNG huge.png: size too large"));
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

namespace {

// A 16-bit RGBA PNG without a gAMA chunk, one pixel per sample value given.
std::vector<uint8_t> deepPng(const std::vector<std::array<uint16_t, 4>>& pixels)
{
    std::vector<uint8_t> bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &bytes,
        [](png_structp p, png_bytep data, size_t size) {
            auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
            out->insert(out->end(), data, data + size);
        },
        nullptr);
    png_set_IHDR(png, info, png_uint_32(pixels.size()), 1, 16, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<uint8_t> row;
    for (const auto& p : pixels)
        for (uint16_t sample : p) {
            row.push_back(uint8_t(sample >> 8));
            row.push_back(uint8_t(sample & 0xFF));
        }
    png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

} // namespace

TEST(ImageCodec, SixteenBitArtKeepsItsColoursWithoutAGammaChunk)
{
    auto image = platform::image::decodeImage(deepPng({{47031, 0, 65535, 65535}, {65535, 32896, 257, 32896}}));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getPixel32(0, 0), 0xFFB700FFu) << "47031 of 65535 is 183 of 255";
    EXPECT_EQ(image->getPixel32(1, 0), 0x80FF8001u) << "straight alpha, not premultiplied";
}

} // namespace image_codec_test

namespace image_codec_test {

namespace {

struct Chunk {
    std::string type;
    std::vector<uint8_t> data;
    bool badCrc = false;
};

// A plain PNG of `width` x 1 pixels with `chunks` put in after the header, or after the image
// data when `late`; each chunk's checksum matches unless it is marked bad.
std::vector<uint8_t> pngWithChunks(const std::vector<Chunk>& chunks, bool late = false, int width = 1)
{
    auto bytes = *encodePng(*PixelImage::create(width, 1, true, 0xFF336699));
    std::vector<uint8_t> added;
    for (const Chunk& c : chunks) {
        const size_t start = added.size();
        for (int shift = 24; shift >= 0; shift -= 8)
            added.push_back(uint8_t(c.data.size() >> shift));
        added.insert(added.end(), c.type.begin(), c.type.end());
        added.insert(added.end(), c.data.begin(), c.data.end());
        const uint32_t crc = pngChunkCrc(added.data() + start + 4, c.data.size() + 4) ^ (c.badCrc ? 1u : 0u);
        for (int shift = 24; shift >= 0; shift -= 8)
            added.push_back(uint8_t(crc >> shift));
    }
    // The last chunk is IEND, 12 bytes.
    const size_t at = late ? bytes.size() - 12 : 33;
    bytes.insert(bytes.begin() + long(at), added.begin(), added.end());
    return bytes;
}

std::vector<uint8_t> bigEndian(std::initializer_list<int64_t> values)
{
    std::vector<uint8_t> data;
    for (const int64_t v : values)
        for (int shift = 24; shift >= 0; shift -= 8)
            data.push_back(uint8_t(uint32_t(v) >> shift));
    return data;
}

std::vector<uint8_t> offsetData(int32_t x, int32_t y, uint8_t unit)
{
    std::vector<uint8_t> data = bigEndian({x, y});
    data.push_back(unit);
    return data;
}

Chunk offsetChunk(int32_t x, int32_t y, uint8_t unit = 0) { return {"oFFs", offsetData(x, y, unit)}; }
Chunk canvasChunk(int64_t width, int64_t height) { return {"caNV", bigEndian({width, height})}; }

struct PngReadInput {
    const std::vector<uint8_t>* bytes;
    size_t at = 0;
};

// The offset libpng itself reads from the file, with its unit; nothing without one.
std::optional<std::array<int64_t, 3>> libpngOffset(const std::vector<uint8_t>& bytes)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    PngReadInput input{&bytes};
    png_set_read_fn(png, &input, [](png_structp p, png_bytep out, size_t count) {
        auto* in = static_cast<PngReadInput*>(png_get_io_ptr(p));
        std::memcpy(out, in->bytes->data() + in->at, count);
        in->at += count;
    });
    png_read_info(png, info);
    png_int_32 x = 0, y = 0;
    int unit = 0;
    std::optional<std::array<int64_t, 3>> found;
    if (png_get_oFFs(png, info, &x, &y, &unit)) found = std::array<int64_t, 3>{x, y, unit};
    png_destroy_read_struct(&png, &info, nullptr);
    return found;
}

} // namespace

// A picture kept apart from the mostly see-through image it was cut from says where it lies in
// that image and how large the image is: the offset goes into the file as the standard oFFs
// chunk in pixels, which libpng reads alike, the size as a chunk of our own; the pixels are
// unchanged, and a file without them has neither.
TEST(ImageCodec, APngSaysWhereItsPictureLiesInTheImageItWasCutFrom)
{
    auto image = PixelImage::create(3, 2, true, 0);
    image->setPixel32(0, 0, 0xFF102030);
    image->setPixel32(2, 1, 0x80FF0000);
    const PictureCanvas canvas{{244, 8190}, 248, 8192};
    const auto bytes = encodePng(*image, canvas);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(pngPictureCanvas(*bytes), canvas);
    EXPECT_EQ(pngPictureOffset(*bytes), canvas.offset);
    EXPECT_EQ(libpngOffset(*bytes), (std::array<int64_t, 3>{244, 8190, PNG_OFFSET_PIXEL}));
    auto decoded = decodeImage(*bytes);
    ASSERT_TRUE(decoded);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(decoded->getPixel32(x, y), image->getPixel32(x, y)) << x << "," << y;
    const auto plain = encodePng(*image);
    ASSERT_TRUE(plain);
    EXPECT_EQ(pngPictureCanvas(*plain), std::nullopt);
    EXPECT_EQ(pngPictureOffset(*plain), std::nullopt);
    EXPECT_EQ(libpngOffset(*plain), std::nullopt);
    // Canvases the reader would refuse are not written.
    const PictureCanvas refused[] = {
        {{-1, 0}, 8, 8},
        {{6, 0}, 8, 8}, // the picture reaches past the canvas
        {{0, 0}, 2, 2},
        {{0, 0}, PixelImage::MAX_SIDE + 1, 8},
        {{0, 0}, 4096, 8192}, // more pixels than an image may have
    };
    for (const PictureCanvas& c : refused) {
        SCOPED_TRACE(testing::PrintToString(c));
        EXPECT_FALSE(encodePng(*image, c).has_value());
    }
}

// An offset that is no place in a frame, a chunk that is damaged or comes after the image data,
// and bytes that are no PNG give no offset, and never a crash. The canvas needs a sound offset
// and a sound size that holds the picture: a file from elsewhere that gives an offset alone is
// a picture of its own.
TEST(ImageCodec, AnOffsetOrACanvasInAnotherUnitOutOfRangeOrDamagedIsNone)
{
    const auto good = pngWithChunks({offsetChunk(5, 6), canvasChunk(9, 7)}, false, 4);
    ASSERT_EQ(pngPictureOffset(good), (PictureOffset{5, 6}));
    ASSERT_EQ(pngPictureCanvas(good), (PictureCanvas{{5, 6}, 9, 7}));
    std::vector<uint8_t> cut(good.begin(), good.begin() + 40);
    auto huge = pngWithChunks({offsetChunk(5, 6)});
    huge[33] = huge[34] = huge[35] = huge[36] = 0xFF;
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        std::optional<PictureOffset> offset;
    } cases[] = {
        {"an offset alone", pngWithChunks({offsetChunk(5, 6)}), PictureOffset{5, 6}},
        {"a canvas alone", pngWithChunks({canvasChunk(9, 7)}), std::nullopt},
        {"in micrometres", pngWithChunks({offsetChunk(5, 6, 1), canvasChunk(9, 7)}), std::nullopt},
        {"to the left of the frame", pngWithChunks({offsetChunk(-5, 6), canvasChunk(9, 7)}), std::nullopt},
        {"beyond the largest image", pngWithChunks({offsetChunk(5, PixelImage::MAX_SIDE + 1)}), std::nullopt},
        {"a short chunk", pngWithChunks({{"oFFs", {0, 0, 0, 5, 0, 0, 0, 6}}, canvasChunk(9, 7)}), std::nullopt},
        {"a wrong checksum", pngWithChunks({{"oFFs", offsetData(5, 6, 0), true}, canvasChunk(9, 7)}), std::nullopt},
        {"a canvas with a wrong checksum", pngWithChunks({offsetChunk(5, 6), {"caNV", bigEndian({9, 7}), true}}), PictureOffset{5, 6}},
        {"a picture that reaches past its canvas", pngWithChunks({offsetChunk(5, 6), canvasChunk(8, 7)}, false, 4), PictureOffset{5, 6}},
        {"a canvas wider than any image", pngWithChunks({offsetChunk(5, 6), canvasChunk(PixelImage::MAX_SIDE + 1, 7)}), PictureOffset{5, 6}},
        {"a canvas of a negative size", pngWithChunks({offsetChunk(0, 0), canvasChunk(-1, 7)}), PictureOffset{0, 0}},
        {"a short canvas", pngWithChunks({offsetChunk(5, 6), {"caNV", bigEndian({9})}}), PictureOffset{5, 6}},
        {"after the image data", pngWithChunks({offsetChunk(5, 6), canvasChunk(9, 7)}, true), std::nullopt},
        {"a chunk longer than the file", cut, std::nullopt},
        {"a huge length", huge, std::nullopt},
        {"no PNG", {0x89, 'P', 'N', 'G'}, std::nullopt},
        {"a JPEG", testsupport::encodeJpeg(*PixelImage::create(4, 4, false, 0xFF123456)), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pngPictureOffset(c.bytes), c.offset);
        EXPECT_EQ(pngPictureCanvas(c.bytes), std::nullopt);
    }
}

} // namespace image_codec_test
