#include "platform/image/PixelImage.h"

#include "platform/geom/Pixel.h"
#include "zorvane/lang/Trace.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace platform::image {

using geom::Point;
using geom::Rectangle;

namespace {

struct IntRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Whole pixels covered by `r`, clipped to a width x height image.
IntRect clipToImage(const Rectangle& r, int width, int height)
{
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) || !std::isfinite(r.height))
        return {};
    double l = std::max(0.0, std::floor(r.x));
    double t = std::max(0.0, std::floor(r.y));
    double rr = std::min(double(width), std::floor(r.x + r.width));
    double bb = std::min(double(height), std::floor(r.y + r.height));
    if (rr <= l || bb <= t)
        return {};
    return {int(l), int(t), int(rr - l), int(bb - t)};
}

// Straight `src` laid over straight `dst` by the source alpha.
uint32_t over(uint32_t src, uint32_t dst)
{
    double sa = geom::alphaOf(src) / 255.0;
    double da = geom::alphaOf(dst) / 255.0;
    double oa = sa + da * (1.0 - sa);
    if (oa <= 0.0)
        return 0;
    auto mix = [&](uint32_t s, uint32_t d) { return geom::clampChannel((s * sa + d * da * (1.0 - sa)) / oa); };
    return geom::packArgb(geom::clampChannel(oa * 255.0), mix(geom::redOf(src), geom::redOf(dst)),
                          mix(geom::greenOf(src), geom::greenOf(dst)), mix(geom::blueOf(src), geom::blueOf(dst)));
}

// The source and destination boxes of a copy of `sourceRect` of a sw x sh image to
// `destPoint` of a dw x dh image, clipped to both.
struct CopyBox {
    int sx = 0, sy = 0, dx = 0, dy = 0, w = 0, h = 0;
};

CopyBox clipCopy(const Rectangle& sourceRect, Point destPoint, int sw, int sh, int dw, int dh)
{
    if (!std::isfinite(destPoint.x) || !std::isfinite(destPoint.y))
        return {};
    IntRect s = clipToImage(sourceRect, sw, sh);
    if (s.w == 0)
        return {};
    // Clipping the source's left/top edge moves the destination with it.
    int dx = int(std::floor(destPoint.x)) + (s.x - int(std::floor(sourceRect.x)));
    int dy = int(std::floor(destPoint.y)) + (s.y - int(std::floor(sourceRect.y)));
    CopyBox box{s.x, s.y, dx, dy, s.w, s.h};
    if (box.dx < 0) { box.sx -= box.dx; box.w += box.dx; box.dx = 0; }
    if (box.dy < 0) { box.sy -= box.dy; box.h += box.dy; box.dy = 0; }
    box.w = std::min(box.w, dw - box.dx);
    box.h = std::min(box.h, dh - box.dy);
    if (box.w <= 0 || box.h <= 0)
        return {};
    return box;
}

// The source pixels of `box`, read before any are written so a copy within one image sees
// the old pixels.
std::vector<uint32_t> readBlock(std::span<const uint32_t> pixels, int stride, const CopyBox& box)
{
    std::vector<uint32_t> block(size_t(box.w) * size_t(box.h));
    for (int y = 0; y < box.h; ++y)
        std::copy_n(&pixels[size_t(box.sy + y) * size_t(stride) + size_t(box.sx)], box.w, &block[size_t(y) * size_t(box.w)]);
    return block;
}

} // namespace

PixelImage::PixelImage(int width, int height, bool transparent, uint32_t fillColor)
    : w(width), h(height), isTransparent(transparent)
{
    // One row filled, then copied row by row: a copy of plain integers is one memmove even in
    // an unoptimised sanitizer build, where a fill of millions of pixels one at a time is slow.
    const std::vector<uint32_t> row(size_t(width), fitAlpha(fillColor));
    data.reserve(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
        data.insert(data.end(), row.begin(), row.end());
}

std::shared_ptr<PixelImage> PixelImage::create(int width, int height, bool transparent, uint32_t fillColor)
{
    if (width < 1 || height < 1 || width > MAX_SIDE || height > MAX_SIDE || int64_t(width) * height > MAX_PIXELS) {
        zorvane::lang::trace("Invalid image size: " + std::to_string(width) + " x " + std::to_string(height));
        return nullptr;
    }
    return std::make_shared<PixelImage>(width, height, transparent, fillColor);
}

uint32_t PixelImage::getPixel32(int x, int y) const
{
    if (disposed || x < 0 || y < 0 || x >= w || y >= h)
        return 0;
    return data[size_t(y) * size_t(w) + size_t(x)];
}

void PixelImage::setPixel32(int x, int y, uint32_t argb)
{
    if (disposed || x < 0 || y < 0 || x >= w || y >= h)
        return;
    at(x, y) = fitAlpha(argb);
    touch();
}

void PixelImage::setPixel(int x, int y, uint32_t rgb)
{
    if (disposed || x < 0 || y < 0 || x >= w || y >= h)
        return;
    at(x, y) = (at(x, y) & 0xFF000000u) | (rgb & 0x00FFFFFFu);
    touch();
}

void PixelImage::fillRect(const Rectangle& area, uint32_t argb)
{
    IntRect r = clipToImage(area, w, h);
    if (disposed || r.w == 0)
        return;
    for (int y = r.y; y < r.y + r.h; ++y)
        std::fill_n(&at(r.x, y), r.w, fitAlpha(argb));
    touch();
}

template <class Write>
void PixelImage::copyWith(const PixelImage& source, const Rectangle& sourceRect, Point destPoint, Write write)
{
    if (disposed || !source.readable())
        return;
    CopyBox box = clipCopy(sourceRect, destPoint, source.w, source.h, w, h);
    if (box.w == 0)
        return;
    std::vector<uint32_t> block = readBlock(source.data, source.w, box);
    for (int y = 0; y < box.h; ++y) {
        for (int x = 0; x < box.w; ++x) {
            uint32_t& dst = at(box.dx + x, box.dy + y);
            // (x, y) counts from the first source pixel that survived the clipping.
            dst = fitAlpha(write(box.sx + x, box.sy + y, block[size_t(y) * size_t(box.w) + size_t(x)], dst));
        }
    }
    touch();
}

void PixelImage::copyPixels(const PixelImage& source, const Rectangle& sourceRect, Point destPoint,
                            const PixelImage* alphaSource, Point alphaPoint, bool mergeAlpha)
{
    // The alpha source is read at the same offset from alphaPoint as the pixel from sourceRect.
    int ax = int(std::floor(alphaPoint.x)) - int(std::floor(sourceRect.x));
    int ay = int(std::floor(alphaPoint.y)) - int(std::floor(sourceRect.y));
    bool opaqueSource = !source.isTransparent;
    copyWith(source, sourceRect, destPoint, [&](int sx, int sy, uint32_t src, uint32_t dst) {
        if (opaqueSource)
            src |= 0xFF000000u;
        if (alphaSource) {
            uint32_t mask = geom::alphaOf(alphaSource->getPixel32(ax + sx, ay + sy));
            src = (src & 0x00FFFFFFu) | (((geom::alphaOf(src) * mask + 127) / 255) << 24);
        }
        return mergeAlpha ? over(src, dst) : src;
    });
}

void PixelImage::applyFilter(const PixelImage& source, const Rectangle& sourceRect, Point destPoint,
                             const geom::ColorMatrixFilter& filter)
{
    copyWith(source, sourceRect, destPoint, [&](int, int, uint32_t src, uint32_t) { return filter.apply(src); });
}

void PixelImage::colorTransform(const Rectangle& area, const geom::ColorTransform& transform)
{
    IntRect r = clipToImage(area, w, h);
    if (disposed || r.w == 0)
        return;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
            at(x, y) = fitAlpha(transform.apply(at(x, y)));
    touch();
}

void PixelImage::scroll(int dx, int dy)
{
    if (disposed)
        return;
    copyPixels(*this, rect(), {double(dx), double(dy)});
}

std::shared_ptr<PixelImage> PixelImage::clone() const
{
    if (disposed)
        return nullptr;
    auto copy = std::make_shared<PixelImage>(w, h, isTransparent, 0);
    copy->data = data;
    return copy;
}

void PixelImage::unlock()
{
    if (lockDepth == 0)
        return;
    if (--lockDepth == 0 && changedWhileLocked) {
        changedWhileLocked = false;
        ++shownVersion;
    }
}

void PixelImage::dispose()
{
    disposed = true;
    w = 0;
    h = 0;
    data.clear();
    data.shrink_to_fit();
    ++shownVersion;
}

std::span<uint32_t> PixelImage::mutablePixels()
{
    return data;
}

void PixelImage::touch()
{
    if (lockDepth > 0)
        changedWhileLocked = true;
    else
        ++shownVersion;
}

} // namespace platform::image
