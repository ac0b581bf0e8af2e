/*
 * Packs small images into one shared texture: the packer picks a free area, the image is converted
 * to premultiplied bytes with a repeated edge, and those are uploaded there. Clearing resets only
 * the packer and the generation count, so old pixels stay in the texture until new images
 * overwrite them.
 */
#include "platform/render/gles2/TextureAtlas.h"

#include "platform/geom/Pixel.h"

#include <algorithm>

namespace platform::render::gles2 {

std::vector<uint8_t> premultipliedRgba(const image::PixelImage& image, int border)
{
    int width = image.width(), height = image.height();
    int outWidth = width + 2 * border, outHeight = height + 2 * border;
    std::vector<uint8_t> rgba(size_t(outWidth) * size_t(outHeight) * 4);
    auto pixels = image.pixels();
    for (int y = 0; y < outHeight; ++y) {
        // Clamping makes the border: with a border of 1 and 4 rows, output rows 0 to 5 read source
        // rows 0, 0, 1, 2, 3, 3.
        int sy = std::clamp(y - border, 0, height - 1);
        for (int x = 0; x < outWidth; ++x) {
            int sx = std::clamp(x - border, 0, width - 1);
            uint32_t p = geom::premultiply(pixels[size_t(sy) * size_t(width) + size_t(sx)]);
            uint8_t* out = &rgba[(size_t(y) * size_t(outWidth) + size_t(x)) * 4];
            out[0] = uint8_t(geom::redOf(p));
            out[1] = uint8_t(geom::greenOf(p));
            out[2] = uint8_t(geom::blueOf(p));
            out[3] = uint8_t(geom::alphaOf(p));
        }
    }
    return rgba;
}

TextureAtlas::TextureAtlas(int side) : packer(side)
{
    glBindTexture(GL_TEXTURE_2D, colour.id());
    // Allocates storage without filling it. A filter must be set before sampling, as GL's default
    // one expects mipmaps and this texture has none.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

std::optional<ShelfPacker::Spot> TextureAtlas::add(const image::PixelImage& image)
{
    // The border is reserved too: a 30x20 image takes 32x22, and a corner at (0, 0) gives the spot
    // (1, 1).
    auto corner = packer.place(image.width() + 2 * BORDER, image.height() + 2 * BORDER);
    if (!corner)
        return std::nullopt;
    ShelfPacker::Spot spot{corner->x + BORDER, corner->y + BORDER};
    update(spot, image);
    return spot;
}

void TextureAtlas::update(ShelfPacker::Spot spot, const image::PixelImage& image)
{
    std::vector<uint8_t> rgba = premultipliedRgba(image, BORDER);
    glBindTexture(GL_TEXTURE_2D, colour.id());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, spot.x - BORDER, spot.y - BORDER, image.width() + 2 * BORDER,
                    image.height() + 2 * BORDER, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
}

void TextureAtlas::clear()
{
    packer.clear();
    // Spots handed out earlier may now be given to other images; the new count is what tells their
    // holders.
    ++clears;
}

} // namespace platform::render::gles2
