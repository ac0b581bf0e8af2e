#pragma once

#include "platform/image/PixelImage.h"

namespace platform::image {

// Where a picture lies in the larger image it was cut from, in pixels from that image's
// top-left corner.
struct PictureOffset {
    int x = 0;
    int y = 0;
    bool operator==(const PictureOffset&) const = default;
};

// A picture kept apart from the image it was cut from, that image being see-through around it:
// the picture's place in the image and the image's size, in pixels. A frame that is mostly
// see-through is kept as its drawn part alone, which costs no memory or texture for the rest.
struct PictureCanvas {
    PictureOffset offset{};
    int width = 0;
    int height = 0;
    bool operator==(const PictureCanvas&) const = default;
};

// The picture with a see-through pixel beyond each drawn edge that does not lie on the canvas's
// edge, as the canvas has there, and the canvas's offset moved to match: drawn smoothed, its
// edges then fade into the see-through rest as the whole canvas's would, instead of being drawn
// as the last pixels repeated and cut off. The picture itself when it has them already (or no
// larger image can be made).
PixelImagePtr withSeeThroughEdges(const PixelImagePtr& picture, PictureCanvas& canvas);

} // namespace platform::image
