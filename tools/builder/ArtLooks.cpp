#include "tools/builder/ArtLooks.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <utility>
#include <vector>

#include "tools/builder/GameDescription.h"
#include "tools/builder/Pictures.h"

namespace tools::builder {

namespace {

using platform::image::PixelImage;

// Moves each colour channel `percent` of the way to white, keeping alpha.
uint32_t lighten(uint32_t argb, int percent)
{
    uint32_t out = argb & 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        const uint32_t channel = (argb >> shift) & 0xFFu;
        out |= (channel + (255u - channel) * static_cast<uint32_t>(percent) / 100u) << shift;
    }
    return out;
}

// Which pixels of the box a shape covers, tested at pixel centres relative to the box.
// The cells keep a one-cell uncovered margin so the border test reads its neighbours with no
// bounds check; sprites run to millions of pixels, so paint() also hands whole runs of one
// colour to the image instead of setting pixel by pixel.
class Mask {
public:
    Mask(const FrameBox& box)
        : box(box), stride(box.width + 2), cells(static_cast<std::size_t>(stride) * static_cast<std::size_t>(box.height + 2), 0)
    {
    }

    template <class Inside>
    void add(Inside inside)
    {
        for (int y = 0; y < box.height; ++y) {
            uint8_t* row = &cells[index(0, y)];
            for (int x = 0; x < box.width; ++x) {
                if (inside(x + 0.5, y + 0.5)) row[x] = 1;
            }
        }
    }
    // Fills the shape and draws its border, the covered pixels next to an uncovered one.
    void paint(PixelImage& image, uint32_t fill, uint32_t edge) const
    {
        for (int y = 0; y < box.height; ++y) {
            const uint8_t* row = &cells[index(0, y)];
            const uint8_t* above = row - stride;
            const uint8_t* below = row + stride;
            int x = 0;
            while (x < box.width) {
                if (!row[x]) {
                    ++x;
                    continue;
                }
                const bool border = isBorder(row, above, below, x);
                int end = x + 1;
                while (end < box.width && row[end] && isBorder(row, above, below, end) == border) ++end;
                image.fillRect({double(box.x + x), double(box.y + y), double(end - x), 1.0}, border ? edge : fill);
                x = end;
            }
        }
    }

private:
    static bool isBorder(const uint8_t* row, const uint8_t* above, const uint8_t* below, int x)
    {
        return !row[x - 1] || !row[x + 1] || !above[x] || !below[x];
    }
    // Cell (x, y) of the box, for x in -1..width and y in -1..height.
    std::size_t index(int x, int y) const { return static_cast<std::size_t>((y + 1) * stride + (x + 1)); }
    FrameBox box;
    int stride; // cells per row: the box's width and the margin on both sides
    std::vector<uint8_t> cells;
};

void fill(PixelImage& image, const FrameBox& box, double x, double y, double w, double h, uint32_t colour)
{
    image.fillRect({box.x + x, box.y + y, std::max(1.0, w), std::max(1.0, h)}, colour);
}

// A small square of ink that moves along the top with the frame index.
void frameMark(PixelImage& image, const FrameBox& box, uint32_t ink, int index, int count)
{
    if (count < 2) return;
    const double size = std::max(1, std::min(box.width, box.height) / 8);
    const double x = (index + 0.5) * box.width / count - size / 2;
    fill(image, box, std::floor(x), std::floor(size), size, size, ink);
}

// The panel of the plain look: filled, outlined, with a bar whose place moves with the frame.
void panel(PixelImage& image, const FrameBox& box, uint32_t colour, int index, int count)
{
    const double x = box.x, y = box.y, w = box.width, h = box.height;
    image.fillRect({x, y, w, h}, colour);
    const uint32_t edge = shade(colour, 50);
    image.fillRect({x, y, w, 1}, edge);
    image.fillRect({x, y + h - 1, w, 1}, edge);
    image.fillRect({x, y, 1, h}, edge);
    image.fillRect({x + w - 1, y, 1, h}, edge);
    if (count > 1) {
        const int barWidth = std::max(1, box.width / count);
        image.fillRect({x + index * barWidth, y + box.height / 2, double(barWidth), double(std::max(1, box.height / 4))}, 0xFFFFFFFFu);
    }
}

// A bevelled block with mortar lines, like a brick of the level.
void block(PixelImage& image, const FrameBox& box, uint32_t colour)
{
    const double w = box.width, h = box.height;
    const double band = std::max(1, std::min(box.width, box.height) / 8);
    fill(image, box, 0, 0, w, h, colour);
    fill(image, box, 0, 0, w, band, lighten(colour, 35));
    fill(image, box, 0, 0, band, h, lighten(colour, 35));
    fill(image, box, 0, h - band, w, band, shade(colour, 35));
    fill(image, box, w - band, 0, band, h, shade(colour, 35));
    const uint32_t mortar = shade(colour, 45);
    fill(image, box, band, std::floor(h / 2), w - 2 * band, 1, mortar);
    fill(image, box, std::floor(w / 2), band, 1, std::floor(h / 2) - band, mortar);
    fill(image, box, std::floor(w / 4), std::floor(h / 2), 1, std::floor(h / 2) - band, mortar);
    fill(image, box, std::floor(3 * w / 4), std::floor(h / 2), 1, std::floor(h / 2) - band, mortar);
    const uint32_t edge = shade(colour, 60);
    fill(image, box, 0, 0, w, 1, edge);
    fill(image, box, 0, h - 1, w, 1, edge);
    fill(image, box, 0, 0, 1, h, edge);
    fill(image, box, w - 1, 0, 1, h, edge);
}

void round(PixelImage& image, const FrameBox& box, uint32_t colour, bool hollow, int index, int count)
{
    const double cx = box.width / 2.0, cy = box.height / 2.0, r = std::min(cx, cy);
    const double hole = hollow ? r * 0.55 : -1;
    Mask disc(box);
    disc.add([&](double x, double y) {
        const double d = std::hypot(x - cx, y - cy);
        return d <= r && d >= hole;
    });
    disc.paint(image, colour, shade(colour, 50));
    if (hollow) return;
    // A shine that turns with the frames, so a spinning coin shows it.
    const double angle = count > 1 ? -std::numbers::pi / 2 + 2 * std::numbers::pi * index / count : -3 * std::numbers::pi / 4;
    const double sx = cx + std::cos(angle) * r * 0.5, sy = cy + std::sin(angle) * r * 0.5;
    Mask shine(box);
    shine.add([&](double x, double y) { return std::hypot(x - sx, y - sy) <= std::max(1.0, r / 4); });
    shine.paint(image, lighten(colour, 65), lighten(colour, 65));
}

// Pads in a row on one base plate: as many rings as the frame is heights wide, standing on a
// band along its bottom, so one device as wide as a floor reads as the pads it joins.
void rings(PixelImage& image, const FrameBox& box, uint32_t colour)
{
    const double w = box.width, h = box.height;
    const int count = std::max(1, static_cast<int>(std::lround(w / h)));
    const double pitch = w / count, r = std::min(pitch, h) / 2, plate = std::max(2.0, std::floor(h / 6));
    Mask shape(box);
    shape.add([&](double x, double y) {
        const double d = std::hypot(std::fmod(x, pitch) - pitch / 2, y - h / 2);
        return (d <= r && d >= r * 0.55) || y >= h - plate;
    });
    shape.paint(image, colour, shade(colour, 50));
}

// A row of teeth standing on the edge opposite `way`, their tips on the edge `way` names, each
// three times as long as it is wide.
void spike(PixelImage& image, const FrameBox& box, uint32_t colour, SpikeWay way = SpikeWay::Up)
{
    const bool upright = way == SpikeWay::Up || way == SpikeWay::Down;
    const double length = upright ? box.width : box.height, depth = upright ? box.height : box.width;
    const int teeth = std::max(1, static_cast<int>(std::lround(3.0 * length / depth)));
    const double tooth = length / teeth;
    Mask row(box);
    row.add([&](double x, double y) {
        const double along = upright ? x : y;
        // How far the point lies from the tips' edge.
        const double in = way == SpikeWay::Up ? y : way == SpikeWay::Down ? box.height - y : way == SpikeWay::Left ? x : box.width - x;
        const double local = std::fmod(along, tooth) / tooth; // 0..1 across one tooth
        return in >= depth * (1 - 2 * std::min(local, 1 - local)) - 0.5;
    });
    row.paint(image, colour, shade(colour, 55));
}

// The width of a picture frame's border band: a 24th of the short side.
double frameBand(const FrameBox& box) { return std::max(2, std::min(box.width, box.height) / 24); }

// A picture frame: a border band with a thin inner edge, see-through inside, for screen frames
// laid over the whole view.
void frame(PixelImage& image, const FrameBox& box, uint32_t colour, uint32_t edge)
{
    const double w = box.width, h = box.height;
    const double band = frameBand(box);
    fill(image, box, 0, 0, w, band, colour);
    fill(image, box, 0, h - band, w, band, colour);
    fill(image, box, 0, 0, band, h, colour);
    fill(image, box, w - band, 0, band, h, colour);
    fill(image, box, band, band, w - 2 * band, 1, edge);
    fill(image, box, band, h - band - 1, w - 2 * band, 1, edge);
    fill(image, box, band, band, 1, h - 2 * band, edge);
    fill(image, box, w - band - 1, band, 1, h - 2 * band, edge);
}

// A picture frame that flashes: its inner edge lit in the ink and, in every frame but the last,
// its inside veiled in the ink, the veil thinning from the ink's own alpha to nothing, so that
// played once (loop=false) it flashes over the whole view and settles into the plain band.
void flash(PixelImage& image, const FrameBox& box, uint32_t colour, uint32_t ink, int index, int count)
{
    frame(image, box, colour, ink);
    if (index >= count - 1) return;
    const uint32_t alpha = (ink >> 24) * static_cast<uint32_t>(count - 1 - index) / static_cast<uint32_t>(count - 1);
    const double inside = frameBand(box) + 1;
    fill(image, box, inside, inside, box.width - 2 * inside, box.height - 2 * inside, alpha << 24 | (ink & 0xFFFFFFu));
}

void diamond(PixelImage& image, const FrameBox& box, uint32_t colour)
{
    const double cx = box.width / 2.0, cy = box.height / 2.0;
    Mask shape(box);
    shape.add([&](double x, double y) { return std::abs(x - cx) / cx + std::abs(y - cy) / cy <= 1; });
    shape.paint(image, colour, shade(colour, 50));
}

// A spotlight laid over the whole view: a veil in the colour with a clear round middle a third of
// the frame's width across, its rim fading from clear to the veil over a quarter of its radius.
// Shown larger and shrinking back, the clear middle closes in on what stands at the view's centre.
void spotlight(PixelImage& image, const FrameBox& box, uint32_t colour)
{
    const double cx = box.width / 2.0, cy = box.height / 2.0, r = box.width / 6.0, rim = std::max(1.0, r / 4);
    const uint32_t alpha = colour >> 24, rgb = colour & 0xFFFFFFu;
    for (int y = 0; y < box.height; ++y) {
        const double dy = y + 0.5 - cy;
        // The row's pixels that lie within the disc's outer edge; the veil takes the rest whole.
        const double half = r * r - dy * dy > 0 ? std::sqrt(r * r - dy * dy) : -1;
        const int from = half < 0 ? box.width : std::max(0, static_cast<int>(std::floor(cx - half)));
        const int to = half < 0 ? box.width : std::min(box.width, static_cast<int>(std::ceil(cx + half)));
        if (from > 0) fill(image, box, 0, y, from, 1, colour);
        if (to < box.width) fill(image, box, to, y, box.width - to, 1, colour);
        for (int x = from; x < to; ++x) {
            const double d = std::hypot(x + 0.5 - cx, dy);
            const double veil = std::clamp((d - (r - rim)) / rim, 0.0, 1.0);
            image.setPixel32(box.x + x, box.y + y, static_cast<uint32_t>(std::lround(alpha * veil)) << 24 | rgb);
        }
    }
}

// A hanging lamp: a cord from the top, a shade in the ink and, under it, the bulb's glow in the
// colour. Only a sliver of the colour shows, so a lit lamp does not read as a coin.
void lamp(PixelImage& image, const FrameBox& box, uint32_t colour, uint32_t ink)
{
    const double w = box.width, h = box.height;
    const double cord = std::max(1.0, std::floor(w / 12)), top = std::floor(h * 0.3), bottom = std::floor(h * 0.65);
    fill(image, box, std::floor((w - cord) / 2), 0, cord, top, ink);
    Mask hood(box);
    // Narrow at the cord, as wide as the frame at its rim.
    hood.add([&](double x, double y) {
        return y >= top && y <= bottom && std::abs(x - w / 2) <= w * (0.2 + 0.3 * (y - top) / (bottom - top));
    });
    hood.paint(image, ink, shade(ink, 50));
    const double r = std::min(w * 0.3, h - bottom);
    Mask bulb(box);
    bulb.add([&](double x, double y) { return y > bottom && std::hypot(x - w / 2, y - bottom) <= r; });
    bulb.paint(image, colour, shade(colour, 30));
}

// A little person: head with eyes, body, and legs that take turns from frame to frame.
void figure(PixelImage& image, const FrameBox& box, uint32_t colour, uint32_t ink, int index)
{
    const double w = box.width, h = box.height;
    const double headR = std::min(w, h) * 0.2, headX = w / 2, headY = h * 0.05 + headR;
    const bool stride = index % 2 == 1;
    Mask body(box);
    body.add([&](double x, double y) { return std::hypot(x - headX, y - headY) <= headR; });
    body.add([&](double x, double y) { return x >= w * 0.22 && x <= w * 0.78 && y >= h * 0.42 && y <= h * 0.78; });
    body.add([&](double x, double y) { return x >= w * 0.28 && x <= w * 0.45 && y > h * 0.75 && y <= h * (stride ? 0.9 : 1.0); });
    body.add([&](double x, double y) { return x >= w * 0.55 && x <= w * 0.72 && y > h * 0.75 && y <= h * (stride ? 1.0 : 0.9); });
    body.paint(image, colour, shade(colour, 50));
    const double eye = std::max(1.0, std::floor(headR / 3));
    fill(image, box, std::floor(headX - headR * 0.45), std::floor(headY - eye / 2), eye, eye, ink);
    fill(image, box, std::floor(headX + headR * 0.45 - eye + 1), std::floor(headY - eye / 2), eye, eye, ink);
}

// A warning sign that blinks: a thick border and a spike rising in the middle, the fill and ink
// colours trading places from frame to frame, so a looping animation flashes at a glance.
void alarm(PixelImage& image, const FrameBox& box, uint32_t colour, uint32_t ink, int index)
{
    const uint32_t back = index % 2 == 0 ? colour : ink, front = index % 2 == 0 ? ink : colour;
    const double w = box.width, h = box.height;
    const double band = std::max(2, std::min(box.width, box.height) / 6);
    fill(image, box, 0, 0, w, h, back);
    fill(image, box, 0, 0, w, band, front);
    fill(image, box, 0, h - band, w, band, front);
    fill(image, box, 0, 0, band, h, front);
    fill(image, box, w - band, 0, band, h, front);
    Mask tooth(box);
    tooth.add([&](double x, double y) { return y >= h - band - (h - 2 * band) * (1 - 2 * std::abs(x / w - 0.5)) * 0.9; });
    tooth.paint(image, front, front);
}

// Film scratches for an overlay laid over the whole view: a few thin vertical lines and specks
// whose places change from frame to frame, see-through everywhere else.
void scratches(PixelImage& image, const FrameBox& box, uint32_t colour, int index)
{
    uint32_t seed = 2654435761u * static_cast<uint32_t>(index + 1);
    auto next = [&seed](int below) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<double>((seed >> 8) % static_cast<uint32_t>(std::max(1, below)));
    };
    const int lines = 2 + static_cast<int>(next(3));
    for (int i = 0; i < lines; ++i) {
        const double x = next(box.width), top = next(box.height / 2), length = box.height / 3 + next(box.height / 2);
        fill(image, box, x, top, 1, std::min(length, box.height - top), colour);
    }
    for (int i = 0; i < 6; ++i) fill(image, box, next(box.width - 1), next(box.height - 1), 2, 2, colour);
}

// A padlock: a body over the lower half of the box with a keyhole, under a shackle (a half ring
// on two legs), so that what a tap cannot open yet reads as shut at a glance.
void lockIcon(PixelImage& image, const FrameBox& box, uint32_t ink)
{
    const double w = box.width, h = box.height, cx = w / 2;
    const double bodyTop = h * 0.45, archY = h * 0.36, outer = std::min(w * 0.34, archY), inner = outer * 0.56;
    Mask lock(box);
    lock.add([&](double x, double y) { return x >= w * 0.08 && x <= w * 0.92 && y >= bodyTop; });
    lock.add([&](double x, double y) {
        const double across = std::abs(x - cx);
        if (y > archY) return y < bodyTop && across <= outer && across >= inner;
        const double d = std::hypot(x - cx, y - archY);
        return d <= outer && d >= inner;
    });
    lock.paint(image, ink, shade(ink, 45));
    const double holeY = bodyTop + (h - bodyTop) * 0.38, hole = std::max(1.0, w * 0.1);
    Mask keyhole(box);
    keyhole.add([&](double x, double y) {
        return std::hypot(x - cx, y - holeY) <= hole || (std::abs(x - cx) <= hole * 0.5 && y >= holeY && y <= h * 0.86);
    });
    keyhole.paint(image, shade(ink, 70), shade(ink, 70));
}

// A loudspeaker facing right, with two sound waves before it: the sound effects' sign.
void speakerIcon(PixelImage& image, const FrameBox& box, uint32_t ink)
{
    const double w = box.width, h = box.height, cy = h / 2;
    const double neck = h * 0.16, coneFrom = w * 0.3, coneTo = w * 0.55, waveX = w * 0.48;
    Mask speaker(box);
    speaker.add([&](double x, double y) { return x >= w * 0.06 && x < coneFrom && std::abs(y - cy) <= neck; });
    speaker.add([&](double x, double y) {
        return x >= coneFrom && x <= coneTo && std::abs(y - cy) <= neck + (h * 0.44 - neck) * (x - coneFrom) / (coneTo - coneFrom);
    });
    speaker.add([&](double x, double y) {
        const double d = std::hypot(x - waveX, y - cy), band = std::max(1.5, w * 0.08);
        const bool ahead = x > coneTo + 1 && std::abs(y - cy) <= (x - waveX) * 1.2;
        return ahead && ((d >= w * 0.2 && d <= w * 0.2 + band) || (d >= w * 0.36 && d <= w * 0.36 + band));
    });
    speaker.paint(image, ink, shade(ink, 45));
}

} // namespace

const std::vector<std::string>& artIcons()
{
    static const std::vector<std::string> icons = {"lock", "speaker"};
    return icons;
}

void drawIcon(PixelImage& image, const FrameBox& box, const std::string& icon, uint32_t ink)
{
    if (icon == "lock") lockIcon(image, box, ink);
    else if (icon == "speaker") speakerIcon(image, box, ink);
}

const std::vector<std::string>& artLooks()
{
    static const std::vector<std::string> looks = {"panel", "block",  "round", "ring",  "rings",     "spike", "diamond",
                                                   "figure", "frame", "flash", "alarm", "scratches", "lamp",
                                                   "spotlight", "plate"};
    return looks;
}

uint32_t shade(uint32_t argb, int percent)
{
    uint32_t out = argb & 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        const uint32_t channel = (argb >> shift) & 0xFFu;
        out |= (channel * static_cast<uint32_t>(100 - percent) / 100u) << shift;
    }
    return out;
}

void drawSpikes(PixelImage& image, const FrameBox& box, uint32_t colour, SpikeWay way) { spike(image, box, colour, way); }

void drawMarks(PixelImage& image, const FrameBox& box, int count, int spent, uint32_t lit)
{
    if (count < 1) return;
    const double pitch = double(box.width) / count, r = std::max(1.0, std::min(pitch * 0.4, box.height / 2.0));
    for (int i = 0; i < count; ++i) {
        const double cx = pitch * (i + 0.5), cy = box.height / 2.0;
        Mask disc(box);
        disc.add([&](double x, double y) { return std::hypot(x - cx, y - cy) <= r; });
        // A dark rim around each: a lit mark reads on a pale boss, a spent one on a dark ground.
        disc.paint(image, i < spent ? SPENT_MARK_COLOUR : lit, 0xFF000000u | shade(lit, 80));
    }
}

void drawTapMark(PixelImage& image, const FrameBox& box)
{
    const double s = std::min(box.width, box.height), cx = 0.27 * s, cy = 0.73 * s;
    // The dot and the two ripples, grown by `g` pixels on every side; a ripple spans the quarter
    // from straight up to straight right of the dot.
    auto shape = [&](double grow) {
        return [=](double x, double y) {
            const double d = std::hypot(x - cx, y - cy);
            if (d <= 0.17 * s + grow) return true;
            if (x - cx < -grow || y - cy > grow) return false;
            return (d >= 0.35 * s - grow && d <= 0.48 * s + grow) || (d >= 0.60 * s - grow && d <= 0.73 * s + grow);
        };
    };
    const double rim = std::max(1.0, std::round(s / 14));
    Mask halo(box);
    halo.add(shape(rim));
    halo.paint(image, TAP_MARK_RIM, TAP_MARK_RIM);
    Mask mark(box);
    mark.add(shape(0));
    mark.paint(image, TAP_MARK_COLOUR, TAP_MARK_COLOUR);
}

void drawCracks(PixelImage& image, const FrameBox& box, uint32_t colour)
{
    const uint32_t dark = shade(colour, 70);
    const double w = box.width, h = box.height, pen = std::max(1.0, std::floor(std::min(w, h) / 16));
    // Each crack is a run of points, as fractions of the box, drawn as square pen strokes.
    const std::vector<std::vector<std::pair<double, double>>> cracks = {
        {{0.22, 0.0}, {0.27, 0.3}, {0.21, 0.5}, {0.29, 0.75}},
        {{0.62, 0.0}, {0.57, 0.25}, {0.65, 0.45}, {0.6, 0.6}},
        {{0.84, 1.0}, {0.8, 0.72}, {0.87, 0.5}},
    };
    for (const auto& crack : cracks) {
        for (std::size_t i = 1; i < crack.size(); ++i) {
            const double x0 = crack[i - 1].first * w, y0 = crack[i - 1].second * h, x1 = crack[i].first * w, y1 = crack[i].second * h;
            const int steps = std::max(1, static_cast<int>(std::ceil(std::hypot(x1 - x0, y1 - y0))));
            for (int k = 0; k <= steps; ++k) {
                const double t = double(k) / steps;
                const double x = std::clamp(std::floor(x0 + (x1 - x0) * t - pen / 2), 0.0, w - pen);
                const double y = std::clamp(std::floor(y0 + (y1 - y0) * t - pen / 2), 0.0, h - pen);
                fill(image, box, x, y, pen, pen, dark);
            }
        }
    }
}

void drawFace(PixelImage& image, const FrameBox& box, uint32_t colour)
{
    const double w = box.width, h = box.height;
    Mask head(box);
    head.add([&](double x, double y) { return std::hypot((x - w / 2) / (w / 2), (y - h) / h) <= 1; });
    head.paint(image, colour, shade(colour, 50));
    const double eye = std::max(2.0, std::floor(std::min(w / 5, h / 2.5))), pupil = std::max(1.0, std::floor(eye / 2));
    const double top = std::floor(h * 0.5 - eye / 2);
    for (const double centre : {w * 0.32, w * 0.68}) {
        const double left = std::floor(centre - eye / 2);
        fill(image, box, left, top, eye, eye, 0xFFFFFFFFu);
        fill(image, box, left + eye - pupil, top + eye - pupil, pupil, pupil, 0xFF202020u);
    }
}

uint32_t inkFor(uint32_t fill)
{
    const double luma = 0.299 * ((fill >> 16) & 0xFF) + 0.587 * ((fill >> 8) & 0xFF) + 0.114 * (fill & 0xFF);
    return luma > 150 ? 0xFF202020u : 0xFFFFFFFFu;
}

void drawLook(PixelImage& image, const FrameBox& box, const std::string& look, uint32_t colour, uint32_t ink, int index, int count)
{
    if (look == "block") block(image, box, colour);
    else if (look == "round") round(image, box, colour, false, index, count);
    else if (look == "ring") round(image, box, colour, true, index, count);
    else if (look == "rings") rings(image, box, colour);
    else if (look == "spike") spike(image, box, colour);
    else if (look == "diamond") diamond(image, box, colour);
    else if (look == "figure") figure(image, box, colour, ink, index);
    else if (look == "lamp") lamp(image, box, colour, ink);
    else if (look == "spotlight") spotlight(image, box, colour);
    else if (look == "frame") frame(image, box, colour, shade(colour, 50));
    else if (look == "flash") return flash(image, box, colour, ink, index, count);
    else if (look == "alarm") return alarm(image, box, colour, ink, index);
    else if (look == "scratches") return scratches(image, box, colour, index);
    // Filled edge to edge with no rim, so that frames set side by side read as one plate.
    else if (look == "plate") fill(image, box, 0, 0, box.width, box.height, colour);
    else return panel(image, box, colour, index, count);
    if (look != "round" && look != "figure") frameMark(image, box, ink, index, count);
}

std::unique_ptr<FrameLabel> FrameLabel::make(const std::string& text, int frameWidth, int frameHeight, std::string& error,
                                             int sizePercent, int widthPercent, bool bold)
{
    // The bold weight lies beside the regular one, in the same font package.
    const std::string regular = Font{}.face;
    const std::string face = bold ? std::filesystem::path(regular).replace_filename("DejaVuSans-Bold.ttf").string() : regular;
    auto narrowed = [widthPercent](int size) { return widthPercent == 100 ? 0 : std::max(1, size * widthPercent / 100); };
    // Measured at a reference size first, then set at the size that fills most of the frame.
    constexpr int REFERENCE = 64;
    auto measure = FontFace::open(face, REFERENCE, error, narrowed(REFERENCE));
    if (!measure) return nullptr;
    int advance = 0;
    for (uint32_t code : codePoints(text)) {
        if (auto g = measure->render(code)) advance += g->advance;
    }
    const double byWidth = advance > 0 ? REFERENCE * frameWidth * 0.86 / advance : REFERENCE;
    const int size = std::max(4, static_cast<int>(std::min(frameHeight * sizePercent / 100.0, byWidth)));
    auto set = FontFace::open(face, size, error, narrowed(size));
    if (!set) return nullptr;
    auto label = std::unique_ptr<FrameLabel>(new FrameLabel());
    int pen = 0, top = INT32_MAX, bottom = INT32_MIN;
    for (uint32_t code : codePoints(text)) {
        auto g = set->render(code);
        if (!g) continue;
        const int x = pen + g->left;
        top = std::min(top, -g->top);
        bottom = std::max(bottom, g->height - g->top);
        pen += g->advance;
        label->glyphs.push_back({x, -g->top, std::move(*g)});
    }
    if (label->glyphs.empty()) return label;
    for (Placed& p : label->glyphs) p.y -= top;
    label->width = pen;
    label->height = bottom - top;
    return label;
}

const FrameLabel::Rim& FrameLabel::rim() const
{
    if (rimCache) return *rimCache;
    const int r = std::max(1, static_cast<int>(std::lround(height / 10.0)));
    int x0 = 0, x1 = width;
    for (const Placed& p : glyphs) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x + p.glyph.width);
    const int w = x1 - x0 + 2 * r, h = height + 2 * r;
    std::vector<uint8_t> cover(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0), thick(cover.size(), 0);
    for (const Placed& p : glyphs) {
        for (int row = 0; row < p.glyph.height; ++row) {
            for (int col = 0; col < p.glyph.width; ++col) {
                uint8_t& c = cover[static_cast<std::size_t>((p.y + row + r) * w + p.x - x0 + col + r)];
                c = std::max<uint8_t>(c, static_cast<uint8_t>(p.glyph.coverage[static_cast<std::size_t>(row * p.glyph.width + col)]));
            }
        }
    }
    // The largest coverage within r of each pixel (a round pen). Row by row: `across[k]` holds
    // the largest within k to either side on the same row, each from the one before, and a pixel
    // takes the largest of across[k(dy)] over the rows dy above and below, k(dy) being the
    // pen's half width there. r + 1 passes over the text instead of (2r + 1)^2 reads a pixel.
    const auto at = [w](int x, int y) { return static_cast<std::size_t>(y * w + x); };
    std::vector<std::vector<uint8_t>> across{cover};
    for (int k = 1; k <= r; ++k) {
        const std::vector<uint8_t>& in = across.back();
        std::vector<uint8_t> out(in);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (x > 0) out[at(x, y)] = std::max(out[at(x, y)], in[at(x - 1, y)]);
                if (x + 1 < w) out[at(x, y)] = std::max(out[at(x, y)], in[at(x + 1, y)]);
            }
        }
        across.push_back(std::move(out));
    }
    for (int dy = -r; dy <= r; ++dy) {
        int half = 0;
        while ((half + 1) * (half + 1) + dy * dy <= r * r) ++half;
        const std::vector<uint8_t>& row = across[static_cast<std::size_t>(half)];
        for (int y = std::max(0, -dy); y < std::min(h, h - dy); ++y) {
            for (int x = 0; x < w; ++x) thick[at(x, y)] = std::max(thick[at(x, y)], row[at(x, y + dy)]);
        }
    }
    return rimCache.emplace(Rim{x0 - r, -r, w, std::move(thick)});
}

void FrameLabel::paint(PixelImage& image, const FrameBox& box, uint32_t ink, std::optional<uint32_t> edge) const
{
    const int left = box.x + (box.width - width) / 2, top = box.y + (box.height - height) / 2;
    // Ink laid over the frame by its coverage (straight alpha, "over"), only inside the box.
    auto layOver = [&](int x, int y, uint32_t cover, uint32_t colour) {
        if (cover == 0 || x < box.x || y < box.y || x >= box.x + box.width || y >= box.y + box.height) return;
        const uint32_t under = image.getPixel32(x, y);
        const uint32_t below = (under >> 24) * (255 - cover) / 255;
        const uint32_t alpha = cover + below;
        uint32_t out = alpha << 24;
        for (int shift = 0; shift <= 16; shift += 8) {
            const uint32_t a = (colour >> shift) & 0xFF, b = (under >> shift) & 0xFF;
            out |= ((a * cover + b * below) / alpha) << shift;
        }
        image.setPixel32(x, y, out);
    };
    if (edge) {
        // Laid under the text in the edge colour, so light letters keep a dark rim on a light
        // ground as on a dark one.
        const Rim& thick = rim();
        const int rows = static_cast<int>(thick.cover.size()) / thick.width;
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < thick.width; ++x)
                layOver(left + thick.left + x, top + thick.top + y, thick.cover[static_cast<std::size_t>(y * thick.width + x)], *edge);
        }
    }
    for (const Placed& p : glyphs) {
        for (int row = 0; row < p.glyph.height; ++row) {
            for (int col = 0; col < p.glyph.width; ++col)
                layOver(left + p.x + col, top + p.y + row, p.glyph.coverage[static_cast<std::size_t>(row * p.glyph.width + col)], ink);
        }
    }
}

} // namespace tools::builder
