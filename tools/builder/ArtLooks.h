#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/image/PixelImage.h"
#include "tools/builder/FontFace.h"
#include "tools/builder/GameDescription.h"

// The shapes and texts that placeholder frames show, so that a hero, a coin, a block and a
// spike can be told apart on screen. Every shape fills its frame box and outlines itself in a
// darker shade; frames of one animation differ by a moving mark.
namespace tools::builder {

struct FrameBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Frame `index` of `count` in one of artLooks() (Pictures.h); `ink` colours eyes and marks.
void drawLook(platform::image::PixelImage& image, const FrameBox& box, const std::string& look, uint32_t colour, uint32_t ink,
              int index, int count);
// One of artIcons() (Pictures.h) filling the box in `ink`, laid over what is drawn there.
void drawIcon(platform::image::PixelImage& image, const FrameBox& box, const std::string& icon, uint32_t ink);
// A row of spike teeth filling the box, pointing `way`, laid over what is drawn there.
void drawSpikes(platform::image::PixelImage& image, const FrameBox& box, uint32_t colour, SpikeWay way);
// `count` round marks spaced evenly along the box, each rimmed dark; the first `spent` are dark,
// the rest in `lit`.
void drawMarks(platform::image::PixelImage& image, const FrameBox& box, int count, int spent, uint32_t lit);
// The tap mark in a square box: a fingertip's dot in the bottom-left corner and two ripples
// spreading from it to the top-right, bright and rimmed dark so that it reads on any fill.
void drawTapMark(platform::image::PixelImage& image, const FrameBox& box);
// Cracks over a look in `colour`'s darkest shade, keeping its alpha: two jagged lines running in
// from the top and one from the bottom, the way a slab splits before it gives.
void drawCracks(platform::image::PixelImage& image, const FrameBox& box, uint32_t colour);
// The hero's head rising out of the box's bottom edge in `colour`, with his two eyes: white,
// with dark pupils.
void drawFace(platform::image::PixelImage& image, const FrameBox& box, uint32_t colour);
// Dark ink on a light fill, light ink on a dark one.
uint32_t inkFor(uint32_t fill);
// Darkens each colour channel by `percent`, keeping alpha.
uint32_t shade(uint32_t argb, int percent);

// A text set once for frames of one size: the largest DejaVu size that fits the frame.
class FrameLabel {
public:
    // Set at `sizePercent` of the frame's height, or smaller when the text is too wide for it;
    // its letters `widthPercent` as wide as the face draws them, so a narrow frame can hold tall
    // ones; `bold` takes the face's bold weight. Nothing, with the reason in `error`, when the
    // font cannot be read.
    static std::unique_ptr<FrameLabel> make(const std::string& text, int frameWidth, int frameHeight, std::string& error,
                                            int sizePercent = 70, int widthPercent = 100, bool bold = false);
    // Lays the text over the frame, centred, in `ink`; with `edge`, rimmed in that colour.
    void paint(platform::image::PixelImage& image, const FrameBox& box, uint32_t ink, std::optional<uint32_t> edge = {}) const;

private:
    struct Placed {
        int x = 0; // from the left of the text
        int y = 0; // from the top of the text
        FontFace::Glyph glyph;
    };
    // The text's coverage thickened by a tenth of its height, from `left` and `top` of the
    // text's own box, `width` pixels a row.
    struct Rim {
        int left = 0;
        int top = 0;
        int width = 0;
        std::vector<uint8_t> cover;
    };
    const Rim& rim() const;

    std::vector<Placed> glyphs;
    int width = 0;
    int height = 0;
    // Made on the first paint with an edge and kept: one label is laid over every frame of its
    // picture, and thickening is most of the work of drawing it.
    mutable std::optional<Rim> rimCache;
};

} // namespace tools::builder
