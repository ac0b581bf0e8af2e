#pragma once

#include "platform/geom/ColorMatrixFilter.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "zorvane/lang/Object.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace platform::image {

// A picture in memory: width x height pixels of straight (not premultiplied) 0xAARRGGBB,
// rows top to bottom, so what is written is read back unchanged. An opaque image
// (transparent == false) keeps every alpha at 255.
//
// Every read or write outside the image is ignored; after dispose() the image is empty
// and unreadable and every operation does nothing. Renderers upload the pixels lazily and
// watch version() to know when to upload again.
class PixelImage : public zorvane::lang::Object {
public:
    // Larger images are refused; decoders and scripts rely on this bound.
    static constexpr int MAX_SIDE = 8192;
    static constexpr int64_t MAX_PIXELS = 16'777'216;

    // A new image filled with `fillColor` (opaque white by default), or null with a trace
    // when the size is not 1..MAX_SIDE on both sides or exceeds MAX_PIXELS.
    static std::shared_ptr<PixelImage> create(int width, int height, bool transparent = true,
                                              uint32_t fillColor = 0xFFFFFFFF);

    int width() const { return w; }
    int height() const { return h; }
    bool transparent() const { return isTransparent; }
    bool readable() const { return !disposed; }
    geom::Rectangle rect() const { return {0.0, 0.0, double(w), double(h)}; }

    // 0 outside the image or after dispose().
    uint32_t getPixel32(int x, int y) const;
    // The colour without its alpha.
    uint32_t getPixel(int x, int y) const { return getPixel32(x, y) & 0x00FFFFFFu; }
    void setPixel32(int x, int y, uint32_t argb);
    // Keeps the pixel's alpha.
    void setPixel(int x, int y, uint32_t rgb);
    void fillRect(const geom::Rectangle& area, uint32_t argb);

    // Copies `sourceRect` of `source` to `destPoint`, clipped to both images. Without
    // mergeAlpha the pixels are replaced; with it they are laid over the destination by
    // their alpha. `alphaSource`, when given, multiplies the source alpha by its own alpha
    // read at alphaPoint + (offset inside sourceRect). `source` may be this image.
    void copyPixels(const PixelImage& source, const geom::Rectangle& sourceRect, geom::Point destPoint,
                    const PixelImage* alphaSource = nullptr, geom::Point alphaPoint = {}, bool mergeAlpha = false);
    // Writes `sourceRect` of `source`, filtered, to `destPoint` (replacing).
    void applyFilter(const PixelImage& source, const geom::Rectangle& sourceRect, geom::Point destPoint,
                     const geom::ColorMatrixFilter& filter);
    void colorTransform(const geom::Rectangle& area, const geom::ColorTransform& transform);
    // Moves the pixels by (dx, dy); the uncovered strip keeps its old pixels.
    void scroll(int dx, int dy);
    std::shared_ptr<PixelImage> clone() const;

    // While locked, changes are not shown by renderers until unlock().
    void lock() { ++lockDepth; }
    void unlock();
    void dispose();

    // Changes seen by renderers; unchanged while locked.
    uint64_t version() const { return shownVersion; }
    // Row-major straight pixels; empty after dispose().
    std::span<const uint32_t> pixels() const { return data; }
    std::span<uint32_t> mutablePixels();
    // Call after writing through mutablePixels().
    void touch();

    PixelImage(int width, int height, bool transparent, uint32_t fillColor); // use create()

private:
    uint32_t fitAlpha(uint32_t argb) const { return isTransparent ? argb : argb | 0xFF000000u; }
    // Writes write(sourceX, sourceY, sourcePixel, destinationPixel) over the clipped copy.
    template <class Write>
    void copyWith(const PixelImage& source, const geom::Rectangle& sourceRect, geom::Point destPoint, Write write);
    uint32_t& at(int x, int y) { return data[size_t(y) * size_t(w) + size_t(x)]; }

    int w;
    int h;
    bool isTransparent;
    bool disposed = false;
    int lockDepth = 0;
    uint64_t shownVersion = 1;
    bool changedWhileLocked = false;
    std::vector<uint32_t> data;
};

using PixelImagePtr = std::shared_ptr<PixelImage>;

} // namespace platform::image
