#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/image/PictureCanvas.h"
#include "platform/image/PixelImage.h"

#include <optional>

namespace platform::display {

// Whether a bitmap is moved to whole pixels. Auto snaps when it is neither scaled nor turned.
enum class PixelSnapping { Never, Always, Auto };

// Shows a pixel image at its own size. Several bitmaps may share one image; a change to the
// image shows in all of them at the next frame.
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(image::PixelImagePtr image = nullptr, bool smoothing = false)
        : DisplayObject(DisplayKind::Bitmap), bitmapData(std::move(image)), smoothing(smoothing)
    {
    }

    image::PixelImagePtr bitmapData;
    // Filtered sampling when scaled or rotated; nearest pixel otherwise.
    bool smoothing = false;
    PixelSnapping pixelSnapping = PixelSnapping::Auto;
    // When set, the image is the picture cut from a larger canvas that is see-through around it:
    // the bitmap shows the canvas, drawing the picture at its place, and its bounds are the
    // canvas's.
    std::optional<image::PictureCanvas> canvas;

    std::optional<geom::Rectangle> contentBounds() const override
    {
        if (!bitmapData || !bitmapData->readable())
            return std::nullopt;
        if (canvas)
            return geom::Rectangle{0.0, 0.0, double(canvas->width), double(canvas->height)};
        return bitmapData->rect();
    }
};

using BitmapPtr = std::shared_ptr<Bitmap>;

} // namespace platform::display
