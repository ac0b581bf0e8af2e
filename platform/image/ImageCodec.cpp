#include "platform/image/ImageCodec.h"

#include "zorvane/lang/ReadFile.h"
#include "zorvane/lang/ReplaceFile.h"
#include "zorvane/lang/Trace.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

namespace platform::image {

using zorvane::lang::trace;

namespace {

bool sizeAllowed(int64_t width, int64_t height)
{
    return width >= 1 && height >= 1 && width <= PixelImage::MAX_SIDE && height <= PixelImage::MAX_SIDE &&
           width * height <= PixelImage::MAX_PIXELS;
}

struct PngInput {
    std::span<const uint8_t> bytes;
    size_t at = 0;
    char message[200] = {};
};

void pngRead(png_structp png, png_bytep out, size_t count)
{
    auto* input = static_cast<PngInput*>(png_get_io_ptr(png));
    if (count > input->bytes.size() - input->at)
        png_error(png, "truncated");
    std::memcpy(out, input->bytes.data() + input->at, count);
    input->at += count;
}

void pngFail(png_structp png, png_const_charp message)
{
    auto* input = static_cast<PngInput*>(png_get_error_ptr(png));
    std::snprintf(input->message, sizeof input->message, "%s", message);
    png_longjmp(png, 1);
}

void pngQuiet(png_structp, png_const_charp) {}

// Kept free of objects with destructors: longjmp skips them.
bool decodeDeepPngInto(png_structp png, png_infop info, PixelImagePtr& image, std::vector<png_bytep>& rows)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    if (!sizeAllowed(png_get_image_width(png, info), png_get_image_height(png, info))) {
        auto* input = static_cast<PngInput*>(png_get_error_ptr(png));
        std::snprintf(input->message, sizeof input->message, "size too large");
        return false;
    }
    // The samples are scaled to 8 bits as they are: no gamma is applied, so the art keeps the
    // colours it was drawn with whatever its file says about gamma.
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    int width = int(png_get_image_width(png, info)), height = int(png_get_image_height(png, info));
    image = std::make_shared<PixelImage>(width, height, true, 0);
    uint32_t* pixels = image->mutablePixels().data();
    rows.resize(size_t(height));
    for (int y = 0; y < height; ++y)
        rows[size_t(y)] = reinterpret_cast<png_bytep>(pixels + size_t(y) * size_t(width));
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    return true;
}

// libpng's simplified reader takes 16-bit samples without a gAMA chunk for linear light and
// brightens them on the way to 8 bits; these files are read sample by sample instead.
PixelImagePtr decodeDeepPng(std::span<const uint8_t> bytes, const std::string& what)
{
    PngInput input{bytes};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &input, pngFail, pngQuiet);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        trace("Can't decode PNG " + what + ": out of memory");
        return nullptr;
    }
    png_set_read_fn(png, &input, pngRead);
    PixelImagePtr image;
    std::vector<png_bytep> rows;
    bool ok = decodeDeepPngInto(png, info, image, rows);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) {
        trace("Can't decode PNG " + what + ": " + input.message);
        return nullptr;
    }
    image->touch();
    return image;
}

PixelImagePtr decodePng(std::span<const uint8_t> bytes, const std::string& what)
{
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        trace("Can't decode PNG " + what + ": " + png.message);
        return nullptr;
    }
    if (!sizeAllowed(png.width, png.height)) {
        png_image_free(&png);
        trace("Can't decode PNG " + what + ": size too large");
        return nullptr;
    }
    if (png.format & PNG_FORMAT_FLAG_LINEAR) {
        png_image_free(&png);
        return decodeDeepPng(bytes, what);
    }
    // BGRA bytes are 0xAARRGGBB words on the little-endian machines we run on.
    png.format = PNG_FORMAT_BGRA;
    auto image = std::make_shared<PixelImage>(int(png.width), int(png.height), true, 0);
    if (!png_image_finish_read(&png, nullptr, image->mutablePixels().data(), 0, nullptr)) {
        trace("Can't decode PNG " + what + ": " + png.message);
        png_image_free(&png);
        return nullptr;
    }
    image->touch();
    return image;
}

struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = {};
};

void jpegFail(j_common_ptr info)
{
    auto* error = reinterpret_cast<JpegError*>(info->err);
    info->err->format_message(info, error->message);
    std::longjmp(error->jump, 1);
}

void jpegQuiet(j_common_ptr, int) {}

// Kept free of objects with destructors: longjmp skips them.
bool decodeJpegInto(std::span<const uint8_t> bytes, jpeg_decompress_struct& info, JpegError& error,
                    PixelImagePtr& image, std::vector<uint8_t>& row)
{
    if (setjmp(error.jump))
        return false;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (!sizeAllowed(info.image_width, info.image_height)) {
        std::snprintf(error.message, sizeof error.message, "size too large");
        return false;
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    image = std::make_shared<PixelImage>(int(info.output_width), int(info.output_height), false, 0xFF000000u);
    row.resize(size_t(info.output_width) * 3);
    auto pixels = image->mutablePixels();
    while (info.output_scanline < info.output_height) {
        size_t y = info.output_scanline;
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        for (size_t x = 0; x < info.output_width; ++x)
            pixels[y * info.output_width + x] =
                0xFF000000u | (uint32_t(row[x * 3]) << 16) | (uint32_t(row[x * 3 + 1]) << 8) | row[x * 3 + 2];
    }
    jpeg_finish_decompress(&info);
    return true;
}

PixelImagePtr decodeJpeg(std::span<const uint8_t> bytes, const std::string& what)
{
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegFail;
    error.manager.emit_message = jpegQuiet;
    PixelImagePtr image;
    std::vector<uint8_t> row;
    bool ok = decodeJpegInto(bytes, info, error, image, row);
    jpeg_destroy_decompress(&info);
    if (!ok) {
        trace("Can't decode JPEG " + what + ": " + error.message);
        return nullptr;
    }
    image->touch();
    return image;
}

// PNG chunks: a big-endian length, a four-letter type, the data and a CRC of type and data.
constexpr uint8_t PNG_FILE_SIGNATURE[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr size_t CHUNK_AROUND_DATA = 12; // length, type and CRC
constexpr size_t IHDR_LENGTH = 13;       // width, height (32-bit) and five one-byte fields
constexpr size_t OFFS_LENGTH = 9;        // x, y (signed 32-bit) and the unit, 0 for pixels
constexpr size_t CANV_LENGTH = 8;        // width, height (32-bit) of the image the picture was cut from

uint32_t readBigEndian(const uint8_t* at)
{
    return (uint32_t(at[0]) << 24) | (uint32_t(at[1]) << 16) | (uint32_t(at[2]) << 8) | uint32_t(at[3]);
}

void writeBigEndian(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t(value >> shift));
}

// The CRC of a chunk's type and data is zlib's CRC-32.
uint32_t pngCrc(const uint8_t* data, size_t length)
{
    return uint32_t(crc32(0L, data, uInt(length)));
}

void appendChunk(std::vector<uint8_t>& out, const char (&type)[5], const std::vector<uint8_t>& data)
{
    writeBigEndian(out, uint32_t(data.size()));
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    writeBigEndian(out, pngCrc(out.data() + typeAt, data.size() + 4));
}

// The data of the first chunk of `type` before the image data, when its CRC matches; nothing
// for bytes that are no PNG, a file without such a chunk, a damaged one, or a chunk on the way
// whose length runs past the end.
std::optional<std::span<const uint8_t>> pngChunk(std::span<const uint8_t> bytes, const char (&type)[5])
{
    if (bytes.size() < sizeof PNG_FILE_SIGNATURE || std::memcmp(bytes.data(), PNG_FILE_SIGNATURE, sizeof PNG_FILE_SIGNATURE) != 0)
        return std::nullopt;
    for (size_t at = sizeof PNG_FILE_SIGNATURE; bytes.size() - at >= CHUNK_AROUND_DATA;) {
        const uint32_t length = readBigEndian(bytes.data() + at);
        if (length > bytes.size() - at - CHUNK_AROUND_DATA)
            return std::nullopt;
        const uint8_t* name = bytes.data() + at + 4;
        if (std::memcmp(name, type, 4) == 0) {
            if (readBigEndian(name + 4 + length) != pngCrc(name, size_t(length) + 4))
                return std::nullopt;
            return bytes.subspan(at + 8, length);
        }
        if (std::memcmp(name, "IDAT", 4) == 0 || std::memcmp(name, "IEND", 4) == 0)
            return std::nullopt;
        at += size_t(length) + CHUNK_AROUND_DATA;
    }
    return std::nullopt;
}

bool offsetAllowed(int64_t x, int64_t y)
{
    return x >= 0 && y >= 0 && x <= PixelImage::MAX_SIDE && y <= PixelImage::MAX_SIDE;
}

// A canvas that holds the whole picture at its offset and can itself be an image.
bool canvasAllowed(int64_t pictureWidth, int64_t pictureHeight, int64_t x, int64_t y, int64_t width, int64_t height)
{
    return offsetAllowed(x, y) && sizeAllowed(width, height) && x + pictureWidth <= width && y + pictureHeight <= height;
}

} // namespace

PixelImagePtr decodeImage(std::span<const uint8_t> bytes, const std::string& what)
{
    static constexpr uint8_t PNG_SIGNATURE[] = {0x89, 'P', 'N', 'G'};
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), PNG_SIGNATURE, 4) == 0)
        return decodePng(bytes, what);
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
        return decodeJpeg(bytes, what);
    trace("Can't decode " + what + ": not a PNG or JPEG image");
    return nullptr;
}

PixelImagePtr loadImageFile(const std::string& path)
{
    std::string error;
    const auto bytes = zorvane::lang::readFileBytes(path, error);
    if (!bytes) {
        trace("Can't open image " + path + ": " + error);
        return nullptr;
    }
    return decodeImage(*bytes, path);
}

std::optional<PictureOffset> pngPictureOffset(std::span<const uint8_t> bytes)
{
    const auto data = pngChunk(bytes, "oFFs");
    if (!data || data->size() != OFFS_LENGTH || (*data)[8] != 0)
        return std::nullopt;
    const auto x = int32_t(readBigEndian(data->data())), y = int32_t(readBigEndian(data->data() + 4));
    if (!offsetAllowed(x, y))
        return std::nullopt;
    return PictureOffset{x, y};
}

std::optional<PictureCanvas> pngPictureCanvas(std::span<const uint8_t> bytes)
{
    const auto offset = pngPictureOffset(bytes);
    const auto header = pngChunk(bytes, "IHDR");
    const auto size = pngChunk(bytes, "caNV");
    if (!offset || !header || header->size() != IHDR_LENGTH || !size || size->size() != CANV_LENGTH)
        return std::nullopt;
    const int64_t width = readBigEndian(size->data()), height = readBigEndian(size->data() + 4);
    if (!canvasAllowed(readBigEndian(header->data()), readBigEndian(header->data() + 4), offset->x, offset->y, width, height))
        return std::nullopt;
    return PictureCanvas{*offset, int(width), int(height)};
}

std::optional<std::vector<uint8_t>> encodePng(const PixelImage& image, std::optional<PictureCanvas> canvas)
{
    if (!image.readable() ||
        (canvas && !canvasAllowed(image.width(), image.height(), canvas->offset.x, canvas->offset.y, canvas->width, canvas->height)))
        return std::nullopt;
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(image.width());
    png.height = png_uint_32(image.height());
    png.format = PNG_FORMAT_BGRA;
    // Encoded into a guessed room first, and again only when the result needs more: asking
    // libpng for the size first would compress every image twice, and room for the largest
    // possible result would be many times the usual one to clear. libpng reports a room that is
    // too small by raising the size to the one needed.
    constexpr png_alloc_size_t GUESS = 64 * 1024;
    png_alloc_size_t size = GUESS;
    std::vector<uint8_t> bytes(size);
    bool written = png_image_write_to_memory(&png, bytes.data(), &size, 0, image.pixels().data(), 0, nullptr);
    if (!written && size > GUESS) {
        bytes.assign(size, 0);
        png.warning_or_error = 0;
        written = png_image_write_to_memory(&png, bytes.data(), &size, 0, image.pixels().data(), 0, nullptr);
    }
    if (!written) {
        trace(std::string("Can't encode PNG: ") + png.message);
        return std::nullopt;
    }
    // A copy of the right size: callers may keep many files, and the room asked for is several
    // times the usual result.
    std::vector<uint8_t> file(bytes.begin(), bytes.begin() + std::ptrdiff_t(size));
    if (!canvas)
        return file;
    // The writer puts the header chunk first; the offset and the canvas follow it.
    constexpr size_t AFTER_HEADER = sizeof PNG_FILE_SIGNATURE + CHUNK_AROUND_DATA + IHDR_LENGTH;
    if (file.size() < AFTER_HEADER || std::memcmp(file.data() + sizeof PNG_FILE_SIGNATURE + 4, "IHDR", 4) != 0)
        return std::nullopt;
    std::vector<uint8_t> offset, extent, chunks;
    writeBigEndian(offset, uint32_t(canvas->offset.x));
    writeBigEndian(offset, uint32_t(canvas->offset.y));
    offset.push_back(0);
    writeBigEndian(extent, uint32_t(canvas->width));
    writeBigEndian(extent, uint32_t(canvas->height));
    appendChunk(chunks, "oFFs", offset);
    appendChunk(chunks, "caNV", extent);
    file.insert(file.begin() + std::ptrdiff_t(AFTER_HEADER), chunks.begin(), chunks.end());
    return file;
}

bool savePngFile(const PixelImage& image, const std::string& path)
{
    auto bytes = encodePng(image);
    if (!bytes)
        return false;
    std::string error;
    const std::string_view data(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    if (!zorvane::lang::replaceFile(path, data, error, ".part")) {
        trace("Can't write " + path + ": " + error);
        return false;
    }
    return true;
}

} // namespace platform::image
