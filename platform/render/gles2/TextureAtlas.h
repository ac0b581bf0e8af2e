#pragma once

#include "platform/image/PixelImage.h"
#include "platform/render/gles2/GlResources.h"
#include "platform/render/gles2/ShelfPacker.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace platform::render::gles2 {

// Premultiplied RGBA bytes of `image` for glTexImage2D, with `border` pixels around it that
// repeat the edge pixels: a picture packed among others then samples its edges as if it had
// a texture of its own clamped to the edge, smoothed or not.
std::vector<uint8_t> premultipliedRgba(const image::PixelImage& image, int border = 0);

// One texture holding many small images, so sprites and tiles drawn from different images
// still go to the GPU in one batch: with a software rasteriser every change of the bound
// texture costs more than drawing a few hundred quads. Must be destroyed while its context
// is current.
class TextureAtlas {
public:
    // Edge pixels repeated around each packed image.
    static constexpr int BORDER = 1;

    explicit TextureAtlas(int side);

    // Where `image` now lies in the atlas (its pixels, inside the border), or nothing when
    // the atlas is full. Uploads the pixels.
    std::optional<ShelfPacker::Spot> add(const image::PixelImage& image);
    // Writes `image` again at `spot`, which add() gave for an image of the same size.
    void update(ShelfPacker::Spot spot, const image::PixelImage& image);
    // Forgets every image; what was placed before must be added again. Raises generation().
    void clear();
    // Counts clear() calls, so a cached placement knows whether it is still valid.
    uint64_t generation() const { return clears; }

    int side() const { return packer.size(); }
    GLuint texture() const { return colour.id(); }
    // The sampling filter last set on the texture (0 before any).
    GLint& filter() { return currentFilter; }

private:
    GlTexture colour;
    ShelfPacker packer;
    uint64_t clears = 0;
    GLint currentFilter = 0;
};

} // namespace platform::render::gles2
