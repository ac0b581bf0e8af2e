#pragma once

#include "zorvane/graphics/BitmapWrapper.h"

#include <memory>

namespace platform::image {
class PixelImage;
}

namespace scripts::menu {

// The film look's darkening vignette over the whole view: a black image of the screen plus 20
// pixels each way with the vignette image ("Vignette.png" or its twin for the asset scale, from
// "assets/data/") cut out of its middle, shown on the HUD at (-20, -20), multiplied into the
// picture at `alpha` and scaled 2.4 times about its centre. Without the vignette image the
// black would hide the view: then nothing is shown and the other parts stay empty.
struct Vignette {
    std::shared_ptr<platform::image::PixelImage> cutOut;
    std::shared_ptr<zorvane::graphics::BitmapWrapper> storedLight; // only its size is used
    std::shared_ptr<platform::image::PixelImage> base;
    std::shared_ptr<zorvane::graphics::BitmapWrapper> instance; // the one on the HUD
};

Vignette showVignette(double alpha);

} // namespace scripts::menu
