/*
 * Encodes a captured picture with libpng into a file beside the target, then renames it over the
 * target once encoding and flushing have both succeeded. The outer function checks the picture,
 * owns the file and words the error; the encoder reports only success or failure.
 */
#include "platform/app/PngFile.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace platform::app {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// libpng reports errors by longjmp; keep no object with a destructor alive across it.
bool encode(std::FILE* file, const Capture& pixels)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // An error in a later libpng call jumps back here with a nonzero result. Both structs are
    // freed; the file stays open for the caller to close.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(pixels.width), static_cast<png_uint_32>(pixels.height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Four bytes a pixel, rows without padding: at width 100 the stride is 400, so row 2 starts at
    // byte 800.
    const std::size_t stride = static_cast<std::size_t>(pixels.width) * 4;
    for (int row = 0; row < pixels.height; ++row) {
        png_write_row(png, pixels.rgba.data() + stride * static_cast<std::size_t>(row));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool writePng(const std::filesystem::path& path, const Capture& pixels, std::string& error)
{
    // The exact size keeps the encoder's row pointers inside the buffer: 10 x 5 pixels need 200
    // bytes.
    if (pixels.width <= 0 || pixels.height <= 0 ||
        pixels.rgba.size() != static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height) * 4) {
        error = "no picture to write";
        return false;
    }
    std::filesystem::path temporary = path;
    temporary += ".part";
    bool written = false;
    {
        std::unique_ptr<std::FILE, FileCloser> file(std::fopen(temporary.c_str(), "wb"));
        if (!file) {
            error = "cannot create " + temporary.string();
            return false;
        }
        written = encode(file.get(), pixels);
        // Buffered bytes may fail to be written only now; the flush shows it before the rename can
        // replace the target.
        if (written && std::fflush(file.get()) != 0) written = false;
    }
    std::error_code ec;
    if (written) std::filesystem::rename(temporary, path, ec);
    if (!written || ec) {
        std::filesystem::remove(temporary, ec);
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

} // namespace platform::app
