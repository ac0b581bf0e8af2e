#include "tools/builder/Pictures.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "tools/builder/ArtLooks.h"

namespace tools::builder {

namespace {

// Sizes beyond any image are clamped so the conversion stays defined; fitsOneImage() refuses them.
int scaled(int32_t pixels, double scale) { return static_cast<int>(std::clamp(scale * pixels, -1e6, 1e6)); }

struct SpikeRow {
    FrameBox part;
    SpikeWay way;
};

struct MarkRow {
    FrameBox part;
    int count;
    int spent;
};

// How the frames of one picture are drawn. `art` is the part of each frame the look fills (the
// whole frame when empty), unless `frameArt` gives one part per frame (none: that frame stays
// see-through); `labelPart` and `labelInk`, the part the label is set in and its colour, default
// to the art part and the ink; `labelEdge`, when given, rims the label in that colour; frames
// before `labelFrom` and after `labelTo` show none; `labelSize` is the label's type size in
// percent of its part's height, `labelWidth` its letters' width in percent of their own,
// `labelBold` sets it in the bold weight. `spikes` are rows of teeth laid over the look of every
// frame it draws, in
// `spikeColour`, under the label; `marks`, a row of round marks over them, lit in `markColour`
// but for the first `spent`.
struct FramesArt {
    std::string look = "panel";
    std::string text{};
    std::optional<uint32_t> ink{};
    std::optional<FrameBox> art{};
    std::optional<FrameBox> labelPart{};
    std::optional<uint32_t> labelInk{};
    std::optional<uint32_t> labelEdge{};
    int labelFrom = 0;
    int labelTo = std::numeric_limits<int>::max();
    std::vector<std::optional<FrameBox>> frameArt{};
    std::vector<SpikeRow> spikes{};
    uint32_t spikeColour = SPIKE_COLOUR;
    std::string icon{};
    std::optional<FrameBox> iconPart{};
    std::optional<MarkRow> marks{};
    uint32_t markColour = MARK_COLOUR;
    int labelSize = 70;
    int labelWidth = 100;
    bool labelBold = false;
    // The tap mark over everything else (`tapAt`: its top-left corner; unset, the top-right
    // corner of each frame's art part), the cracks over the look and the hero's face.
    bool tapMark = false;
    std::optional<std::pair<int, int>> tapAt{};
    int tapSize = TAP_MARK_SIZE;
    bool cracks = false;
    std::optional<FrameBox> face{};
    uint32_t faceColour = 0;
    std::vector<uint32_t> frameColours{};
};

// `count` frames of `colour` in a grid of `across` x `down` frames of `frameWidth` x
// `frameHeight`, drawn as `how` says, each with the label when there is one. Null when the image
// cannot exist or the label's font cannot be read.
ImagePtr framesImage(int across, int down, int frameWidth, int frameHeight, int count, uint32_t colour,
                     const FramesArt& how = {})
{
    if (!fitsOneImage(across, down, frameWidth, frameHeight)) return nullptr;
    auto image = platform::image::PixelImage::create(across * frameWidth, down * frameHeight, true, 0);
    if (!image) return nullptr;
    const FrameBox part = how.art.value_or(FrameBox{0, 0, frameWidth, frameHeight});
    const FrameBox textPart = how.labelPart.value_or(part);
    if (part.width < 1 || part.height < 1 || textPart.width < 1 || textPart.height < 1) return nullptr;
    if (!how.frameArt.empty() && how.frameArt.size() < static_cast<std::size_t>(count)) return nullptr;
    for (const auto& p : how.frameArt)
        if (p && (p->width < 1 || p->height < 1)) return nullptr;
    for (const SpikeRow& row : how.spikes)
        if (row.part.width < 1 || row.part.height < 1) return nullptr;
    if (how.iconPart && (how.iconPart->width < 1 || how.iconPart->height < 1)) return nullptr;
    if (how.marks && (how.marks->part.width < 1 || how.marks->part.height < 1)) return nullptr;
    std::unique_ptr<FrameLabel> label;
    if (!how.text.empty()) {
        std::string error;
        label = FrameLabel::make(how.text, textPart.width, textPart.height, error, how.labelSize, how.labelWidth, how.labelBold);
        if (!label) return nullptr;
    }
    const uint32_t detail = how.ink.value_or(inkFor(colour));
    for (int i = 0; i < std::min(count, across * down); ++i) {
        const int left = (i % across) * frameWidth, top = (i / across) * frameHeight;
        const std::optional<FrameBox> drawn = how.frameArt.empty() ? part : how.frameArt[static_cast<std::size_t>(i)];
        if (!drawn) continue;
        const bool coloured = how.frameColours.size() > static_cast<std::size_t>(i);
        const uint32_t shown = coloured ? how.frameColours[static_cast<std::size_t>(i)] : colour;
        if (coloured) drawLook(*image, {left + drawn->x, top + drawn->y, drawn->width, drawn->height}, how.look, shown, detail, 0, 1);
        else drawLook(*image, {left + drawn->x, top + drawn->y, drawn->width, drawn->height}, how.look, colour, detail, i, count);
        for (const SpikeRow& row : how.spikes)
            drawSpikes(*image, {left + row.part.x, top + row.part.y, row.part.width, row.part.height}, how.spikeColour, row.way);
        if (!how.icon.empty()) {
            const FrameBox at = how.iconPart.value_or(*drawn);
            drawIcon(*image, {left + at.x, top + at.y, at.width, at.height}, how.icon, detail);
        }
        if (const auto& m = how.marks)
            drawMarks(*image, {left + m->part.x, top + m->part.y, m->part.width, m->part.height}, m->count, m->spent, how.markColour);
        if (how.cracks) drawCracks(*image, {left + drawn->x, top + drawn->y, drawn->width, drawn->height}, shown);
        if (how.face) drawFace(*image, {left + how.face->x, top + how.face->y, how.face->width, how.face->height}, how.faceColour);
        if (label && i >= how.labelFrom && i <= how.labelTo)
            label->paint(*image, {left + textPart.x, top + textPart.y, textPart.width, textPart.height}, how.labelInk.value_or(detail), how.labelEdge);
        if (how.tapMark) {
            const auto [x, y] = how.tapAt.value_or(std::pair{drawn->x + drawn->width - how.tapSize, drawn->y});
            drawTapMark(*image, {left + std::max(0, x), top + std::max(0, y), how.tapSize, how.tapSize});
        }
    }
    return image;
}

} // namespace

bool fitsOneImage(int32_t across, int32_t down, int32_t cellWidth, int32_t cellHeight)
{
    using platform::image::PixelImage;
    return across >= 1 && down >= 1 && cellWidth >= 1 && cellHeight >= 1 && int64_t{across} * cellWidth <= PixelImage::MAX_SIDE &&
           int64_t{down} * cellHeight <= PixelImage::MAX_SIDE;
}

ImagePtr spriteStrip(const Animation& a, double scale)
{
    if (a.across < 1 || a.down < 1) return nullptr;
    auto part = [scale](const std::optional<std::array<int32_t, 4>>& p) -> std::optional<FrameBox> {
        if (!p) return std::nullopt;
        return FrameBox{scaled((*p)[0], scale), scaled((*p)[1], scale), scaled((*p)[2], scale), scaled((*p)[3], scale)};
    };
    std::vector<std::optional<FrameBox>> frameArt;
    for (const auto& p : a.frameArt) frameArt.push_back(part(p));
    std::vector<SpikeRow> spikes;
    for (const Animation::Spikes& s : a.spikes) spikes.push_back({*part(s.part), s.way});
    std::optional<MarkRow> marks;
    if (a.marks) marks = MarkRow{*part(a.marks->part), a.marks->count, a.marks->spent};
    return framesImage(a.across, a.down, scaled(a.width / a.across, scale), scaled(a.height / a.down, scale), a.numFrames,
                       a.colour,
                       {.look = a.look,
                        .text = a.label,
                        .ink = a.ink,
                        .art = part(a.art),
                        .labelPart = part(a.labelPart),
                        .labelInk = a.labelInk,
                        .labelEdge = a.labelEdge,
                        .labelFrom = a.labelFrom,
                        .labelTo = a.labelTo,
                        .frameArt = frameArt,
                        .spikes = spikes,
                        .spikeColour = a.spikeColour,
                        .icon = a.icon,
                        .iconPart = part(a.iconPart),
                        .marks = marks,
                        .markColour = a.markColour,
                        .labelSize = a.labelSize,
                        .labelWidth = a.labelWidth,
                        .labelBold = a.labelBold,
                        .tapMark = a.tapMark,
                        .tapAt = a.tapAt ? std::optional<std::pair<int, int>>{{scaled((*a.tapAt)[0], scale), scaled((*a.tapAt)[1], scale)}}
                                         : std::nullopt,
                        .tapSize = scaled(TAP_MARK_SIZE, scale),
                        .cracks = a.cracks,
                        .face = part(a.face),
                        .faceColour = a.faceColour,
                        .frameColours = a.frameColours});
}

TrimmedImage trimmedImage(const platform::image::PixelImage& image)
{
    int left = image.width(), top = image.height(), right = 0, bottom = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.getPixel32(x, y) >> 24) == 0) continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + 1);
            bottom = std::max(bottom, y + 1);
        }
    }
    const platform::image::PictureCanvas whole{.width = image.width(), .height = image.height()};
    if (right <= left) return {platform::image::PixelImage::create(1, 1, true, 0), whole};
    auto part = platform::image::PixelImage::create(right - left, bottom - top, true, 0);
    if (!part) return {nullptr, whole};
    part->copyPixels(image, {double(left), double(top), double(right - left), double(bottom - top)}, {0.0, 0.0});
    // The file is what the engine holds: the part with the see-through edge it draws it with.
    platform::image::PictureCanvas canvas{{left, top}, whole.width, whole.height};
    auto edged = platform::image::withSeeThroughEdges(part, canvas);
    return {edged, canvas};
}

ImagePtr tilesetSheet(const Tileset& t, double scale)
{
    const int w = scaled(t.tileWidth, scale), h = scaled(t.tileHeight, scale);
    if (!fitsOneImage(t.across, t.down, w, h)) return nullptr;
    auto image = platform::image::PixelImage::create(t.across * w, t.down * h, true, 0);
    if (!image) return nullptr;
    for (int i = 0; i < t.across * t.down; ++i) {
        drawLook(*image, {(i % t.across) * w, (i / t.across) * h, w, h}, "panel", shade(t.colour, (i * 7) % 40), 0, 0, 1);
    }
    return image;
}

ImagePtr animatedTileStrip(const Tileset& t, const Tile& tile, double scale)
{
    const int frames = static_cast<int>(tile.durations.size());
    return framesImage(frames, 1, scaled(t.tileWidth, scale), scaled(t.tileHeight, scale), frames, t.colour);
}

ImagePtr backgroundFrame(const Background& b, int frame, double scale)
{
    return framesImage(1, 1, scaled(b.width, scale), scaled(b.height, scale), 1, shade(b.colour, (frame * 10) % 50));
}

ImagePtr softMask(const DataImage& d)
{
    if (!fitsOneImage(1, 1, d.width, d.height)) return nullptr;
    auto image = platform::image::PixelImage::create(d.width, d.height, true, 0);
    if (!image) return nullptr;
    const double cx = d.width / 2.0, cy = d.height / 2.0;
    for (int y = 0; y < d.height; ++y) {
        for (int x = 0; x < d.width; ++x) {
            // 0 at the centre, 1 on the ellipse touching the border.
            const double r = std::hypot((x + 0.5 - cx) / cx, (y + 0.5 - cy) / cy);
            const double opacity = std::clamp((1.0 - r) / 0.3, 0.0, 1.0);
            image->setPixel32(x, y, static_cast<uint32_t>(std::lround(opacity * 255)) << 24 | 0xFFFFFFu);
        }
    }
    return image;
}

} // namespace tools::builder
