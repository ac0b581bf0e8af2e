#pragma once

#include "platform/image/PictureCanvas.h"

#include <ostream>

// How tests print a picture's place when an expectation fails.
namespace platform::image {

inline void PrintTo(const PictureOffset& offset, std::ostream* out) { *out << "(" << offset.x << ", " << offset.y << ")"; }

inline void PrintTo(const PictureCanvas& canvas, std::ostream* out)
{
    PrintTo(canvas.offset, out);
    *out << " in " << canvas.width << " x " << canvas.height;
}

} // namespace platform::image
