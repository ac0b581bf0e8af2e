#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/image/PixelImage.h"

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

    std::optional<geom::Rectangle> contentBounds() const override
    {
        if (!bitmapData || !bitmapData->readable())
            return std::nullopt;
        return bitmapData->rect();
    }
};

using BitmapPtr = std::shared_ptr<Bitmap>;

} // namespace platform::display
