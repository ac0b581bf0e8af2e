/*
 * Prepares a black image with a hole in its middle and lays it over the view through the HUD. The
 * order matters: the black must be filled before the mask clears part of it, and the result is
 * wrapped and attached only after that. Each early return hands back what was made so far, so
 * `instance` is set only when the whole sequence has run.
 */
#include "scripts/level/Vignette.h"

#include "platform/display/Bitmap.h"
#include "platform/geom/BlendMode.h"
#include "zorvane/Engine.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/lang/Trace.h"

#include <string>

namespace scripts::menu {

namespace {

using zorvane::behavior::Script;

constexpr double OVERHANG = 20;
constexpr double GROWTH = 2.4;

std::shared_ptr<zorvane::graphics::BitmapWrapper> smoothInstance(const std::shared_ptr<platform::image::PixelImage>& image)
{
    return std::make_shared<zorvane::graphics::BitmapWrapper>(std::make_shared<platform::display::Bitmap>(image, true));
}

} // namespace

Vignette showVignette(double alpha)
{
    const double scale = zorvane::Engine::SCALE;
    // Tested from the largest down, so the biggest variant not above the scale wins: 3.5 takes the
    // 3x image, 1.7 the 1p5x one, 1 the plain one.
    const char* file = scale >= 4 ? "Vignette4x.png" : scale >= 3 ? "Vignette3x.png" : scale >= 2 ? "Vignette2x.png"
                                                   : scale >= 1.5 ? "Vignette1p5x.png" : "Vignette.png";
    Vignette v;
    v.cutOut = Script::getExternalImage(file);
    if (!v.cutOut) {
        zorvane::lang::trace(std::string("Vignette left out: no image ") + file);
        return v;
    }
    v.storedLight = smoothInstance(v.cutOut);
    const int width = Script::getScreenWidth() + 2 * static_cast<int>(OVERHANG);
    const int height = Script::getScreenHeight() + 2 * static_cast<int>(OVERHANG);
    v.base = Script::newImage(width, height);
    if (!v.base) return v;
    Script::fillImage(v.base, 0);
    // The cut-out's size in scene pixels: the image is made for the asset scale.
    const int x = static_cast<int>(width * 0.5 - v.cutOut->width() / scale * 0.5);
    // For a screen 320 high the black is 360 high; a cut-out of 640 pixels at scale 2 counts as
    // 320, so y is 180 - 160 = 20.
    const int y = static_cast<int>(height * 0.5 - v.cutOut->height() / scale * 0.5);
    Script::clearImageUsingMask(v.base, v.cutOut, x, y);
    v.instance = smoothInstance(v.base);
    Script::attachImageToHUD(v.instance, -OVERHANG, -OVERHANG);
    v.instance->blendMode = platform::geom::BlendMode::Multiply;
    // The origin is the middle of the black image, so the growth spreads evenly to all sides and
    // the hole stays centred.
    Script::setOriginForImage(v.instance, width * 0.5, height * 0.5);
    v.instance->alpha = alpha;
    v.instance->scaleX = GROWTH;
    v.instance->scaleY = GROWTH;
    return v;
}

} // namespace scripts::menu
