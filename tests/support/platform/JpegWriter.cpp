/*
 * Compresses an image held in memory into JPEG bytes with libjpeg, one row at a time, keeping red,
 * green and blue and dropping alpha.
 */
#include "support/platform/JpegWriter.h"

#include <cstdio>

#include <jpeglib.h>

#include <cstdlib>

namespace testsupport {

std::vector<uint8_t> encodeJpeg(const platform::image::PixelImage& image)
{
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(image.width());
    info.image_height = JDIMENSION(image.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so it is set first; the quality call comes after
    // because jpeg_set_defaults puts in quality tables of its own.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(size_t(image.width()) * 3);
    while (info.next_scanline < info.image_height) {
        for (int x = 0; x < image.width(); ++x) {
            uint32_t p = image.getPixel32(x, int(info.next_scanline));
            row[size_t(x) * 3] = uint8_t(p >> 16);
            row[size_t(x) * 3 + 1] = uint8_t(p >> 8);
            row[size_t(x) * 3 + 2] = uint8_t(p);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // libjpeg allocates the buffer with malloc and settles its final address and size in
    // jpeg_finish_compress, so the copy waits until then and the memory goes back through free.
    std::vector<uint8_t> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

} // namespace testsupport
