#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/geom/Matrix.h"
#include "platform/image/PixelImage.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform::render {

// A frame shown in part of a window of another size: the frame is drawn at its own size, then
// laid, scaled, into `area` (the window's device pixels, top-left origin) of the window's
// framebuffer, which is cleared to `bars` (0xAARRGGBB) around it.
struct WindowArea {
    int windowWidth = 0;
    int windowHeight = 0;
    geom::Rectangle area{};
    uint32_t bars = 0xFF000000;
};

// One frame to draw: the target's size in device pixels, what it is cleared to (0xAARRGGBB),
// and the transform from the root's coordinates to device pixels (the screen scaling). With
// `onWindow` the frame is shown scaled in a window; capture() still gives the frame itself.
// A renderer that draws into memory only leaves `onWindow` alone.
struct FrameSetup {
    int width = 320;
    int height = 480;
    uint32_t background = 0xFF000000;
    geom::Matrix transform{};
    std::optional<WindowArea> onWindow{};
};

// What a renderer may lack. Callers ask instead of testing which renderer runs.
enum class Feature {
    // Display objects that draw themselves with GL (full-screen shader passes).
    CustomGlDrawing,
    // Scroll rectangles of rotated objects clip exactly, not to their bounding box.
    RotatedClipping,
};

// Draws a display tree. Both renderers draw the same frame alike: transforms, alpha and colour
// transforms, blend modes and colour-matrix filters on whole objects, scroll-rectangle clipping,
// tilemaps, bitmaps, vector graphics and text.
//
// How the tree is drawn (both renderers): an object whose blend mode is not normal, or that
// has filters, is drawn alone into a transparent layer the size of the frame; the filters then
// apply to that layer in order and it is laid over what is below by its blend mode. A backend
// may reach the same pixels another way (a lone image blended straight onto an opaque frame, a
// layer only as large as what it holds). Alpha and colour transforms multiply down the tree
// and apply to each drawn leaf.
class Renderer {
public:
    virtual ~Renderer() = default;

    // "software" or "gles2".
    virtual std::string_view name() const = 0;
    virtual bool supports(Feature feature) const = 0;

    // Clears the target and draws `root` and everything below it.
    virtual void render(const display::DisplayObject& root, const FrameSetup& setup) = 0;
    // The last frame drawn as a straight-alpha image (the screenshot); null before any frame.
    virtual image::PixelImagePtr capture() = 0;
};

} // namespace platform::render
