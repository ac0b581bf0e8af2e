/*
 * Loads the frames of image backgrounds, tiling them when they repeat, and draws colour and
 * gradient backgrounds straight into a graphics object. Loading and unloading are gated by
 * `graphicsLoaded`, so a reload has to unload first. During a load `img` doubles as the working
 * image that drawRepeated reads and replaces, and it ends as the first frame.
 */
#include "zorvane/models/background/ImageBackground.h"

#include "zorvane/Engine.h"
#include "zorvane/Engine.h"
#include "zorvane/models/scene/layers/BackgroundLayer.h"
#include "zorvane/lang/TextError.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/scene/TileImages.h"
#include "zorvane/models/scene/layers/BackgroundLayer.h"

#include <algorithm>
#include <numbers>

namespace zorvane::models::background {

ImageBackground::ImageBackground(int32_t ID, int32_t atlasID, std::string name, std::vector<int32_t> durations,
                                 double parallaxX, double parallaxY, bool repeats)
    : Resource(ID, std::move(name), atlasID), durations(std::move(durations)), parallaxX(parallaxX),
      parallaxY(parallaxY), repeats(repeats)
{
    // Called from a constructor, this runs ImageBackground's own loadGraphics even while a derived
    // background is being built.
    if (isAtlasActive()) loadGraphics();
    repeated = false;
}

std::string ImageBackground::framePath(int32_t frame) const
{
    return "assets/graphics/" + Engine::IMG_BASE + "/background-" + std::to_string(ID) + "-" +
           std::to_string(frame) + ".png";
}

void ImageBackground::loadGraphics()
{
    if (graphicsLoaded) return;
    // Drops the placeholders an unload left, or the frames of a load that threw partway.
    frames.clear();
    const size_t count = durations.empty() ? 1 : durations.size();
    // The tiling target is the screen size in image pixels, hence the scale.
    const int32_t width = static_cast<int32_t>(Engine::screenWidth * Engine::SCALE);
    const int32_t height = static_cast<int32_t>(Engine::screenHeight * Engine::SCALE);
    for (size_t i = 0; i < count; ++i) {
        auto image = scene::loadAssetImage(framePath(static_cast<int32_t>(i)));
        // A missing first frame leaves the background unloadable (the layer says so); a later
        // one would show nothing at all in its turn of the animation.
        if (!image && i > 0) {
            lang::trace("Warning: background " + sID + " has no frame " + std::to_string(i) + ".");
            image = platform::image::PixelImage::create(1, 1);
        }
        if (repeats && image) {
            // drawRepeated works on `img`, so each frame is lent to it and the result taken back.
            img = image;
            drawRepeated(width, height);
            image = img;
        }
        frames.push_back(image);
    }
    // Tiling left the last frame in `img`. If the first frame is missing, `img` becomes null here.
    img = frames.front();
    graphicsLoaded = true;
}

void ImageBackground::unloadGraphics()
{
    if (!graphicsLoaded) return;
    img = platform::image::PixelImage::create(1, 1);
    currFrame = 0;
    repeated = false;
    // All slots share the one 1 x 1 image; with no durations the list ends up empty.
    frames.assign(durations.size(), img);
    graphicsLoaded = false;
}

void ImageBackground::reloadGraphics(int32_t /*which*/)
{
    // Without this, loadGraphics would return at once for graphics already loaded.
    unloadGraphics();
    loadGraphics();
    if (!Engine::engine) return;
    // A copy: reloading a layer may change the list.
    const auto layers = Engine::engine->backgroundLayers;
    for (const auto& layer : layers)
        if (layer && layer->model.get() == this) layer->reload(layer->resourceID);
}

void ImageBackground::drawRepeated(int32_t w, int32_t h)
{
    if (!img) return;
    const int32_t W = img->width(), H = img->height();
    if (W >= w && H >= h) {
        repeated = true;
        return;
    }
    // Only an axis the image fails to cover is divided by its size below, so only there does a
    // zero size matter.
    if ((W < w && W == 0) || (H < h && H == 0)) throw lang::TextError("Mod by 0 Error.");
    // Rounds up to a whole number of tiles, always past w: for w = 640 and W = 100 it gives 640 +
    // 100 - 40 = 700, and for w = 600 also 700.
    if (W < w) w = w + W - (w % W);
    if (H < h) h = h + H - (h % H);
    // On an axis the image already covers, w or h was not rounded, and the larger image size is
    // kept.
    auto tiled = platform::image::PixelImage::create(std::max(w, W), std::max(h, H));
    if (!tiled) return; // too large to tile: traced by the image
    const platform::geom::Rectangle whole{0.0, 0.0, double(W), double(H)};
    // The inclusive bounds give at least one row and column: for an image 800 wide and w = 640, w
    // / W is 0 and one column is drawn.
    for (int32_t i = 0; i <= h / H; ++i)
        for (int32_t j = 0; j <= w / W; ++j) tiled->copyPixels(*img, whole, {double(W * j), double(H * i)});
    img = tiled;
    repeated = true;
}

ScrollingBackground::ScrollingBackground(int32_t ID, int32_t atlasID, std::string name, std::vector<int32_t> durations,
                                         double parallaxX, double parallaxY, bool repeats, double xVelocity,
                                         double yVelocity)
    : ImageBackground(ID, atlasID, std::move(name), std::move(durations), parallaxX, parallaxY, repeats),
      xVelocity(xVelocity), yVelocity(yVelocity)
{
}

// WHITE is -1 and becomes a plain 24-bit colour here, while TRANSPARENT is kept as it is for draw
// to recognise.
ColorBackground::ColorBackground(int32_t color)
    : Resource(0, "Color Background", -1), bgColor(color == WHITE ? 0xFFFFFF : color)
{
}

void ColorBackground::draw(platform::display::Graphics& graphics, int32_t, int32_t, int32_t width, int32_t height)
{
    graphics.clear();
    if (bgColor == TRANSPARENT) return;
    // The mask drops the bits above the colour; opacity comes from the separate 1.0.
    graphics.beginFill(uint32_t(bgColor) & 0xFFFFFFu, 1.0);
    graphics.drawRect(0, 0, width, height);
    graphics.endFill();
}

GradientBackground::GradientBackground(int32_t topColor, int32_t bottomColor)
    : Resource(0, "Gradient Background", -1), topColor(topColor), bottomColor(bottomColor)
{
}

void GradientBackground::draw(platform::display::Graphics& graphics, int32_t, int32_t, int32_t width, int32_t height)
{
    platform::geom::Matrix box;
    // The quarter turn makes the gradient run down the box instead of across it.
    box.createGradientBox(width, height, std::numbers::pi / 2);
    graphics.clear();
    graphics.beginGradientFill({uint32_t(topColor) & 0xFFFFFFu, uint32_t(bottomColor) & 0xFFFFFFu}, {1.0, 1.0},
                               {0, 255}, box);
    graphics.drawRect(0, 0, width, height);
    graphics.endFill();
}

} // namespace zorvane::models::background
