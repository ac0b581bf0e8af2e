/*
 * Shows a background image as a layer and moves and animates it on each update. The constructor
 * only resolves the resource into model; load then chooses the parallax factors and builds the
 * child, so it must run before anything shows. From there updatePosition either hands the camera
 * to a ScrollingBitmap or moves the layer itself, and then advances the frame. The setters repeat
 * that test on the child's type, because a ScrollingBitmap keeps its own factors and speeds.
 */
#include "zorvane/models/scene/layers/BackgroundLayer.h"

#include "zorvane/Config.h"
#include "zorvane/Data.h"
#include "zorvane/Engine.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/background/ImageBackground.h"
#include "zorvane/models/scene/ScrollingBitmap.h"

#include <cmath>

namespace zorvane::models::scene::layers {

namespace {

int32_t scaled(int32_t logical) { return int32_t(Engine::SCALE * logical); }

// The factor that moves an image wider than the screen but narrower than the scene from its
// left edge at the scene's left end to its right edge at the right end; 0 otherwise.
double automaticParallax(int32_t image, int32_t screen, int32_t scene)
{
    // For a screen of 640, an image of 800 and a scene of 1280 this is 1 - 480 / 640 = 0.25. At
    // the camera's right end, 640, the image has moved 160, exactly its excess over the screen.
    // The strict comparisons also keep the divisor above zero.
    if (screen < image && image < scene) return 1.0 - double(scene - image) / double(scene - screen);
    return 0.0;
}

} // namespace

BackgroundLayer::BackgroundLayer(int32_t ID, std::string layerName, int32_t order, double scrollFactorX,
                                 double scrollFactorY, double opacity, std::optional<int> blendMode,
                                 int32_t resourceID, bool customScroll)
    : RegularLayer(ID, std::move(layerName), order, scrollFactorX, scrollFactorY, opacity, blendMode),
      resourceID(resourceID), customScroll(customScroll)
{
    takeModel();
}

void BackgroundLayer::takeModel()
{
    // Cleared first, so a failed lookup cannot leave the previous background in place.
    model.reset();
    if (resourceID < 0) return; // an image handed over by a script: no resource
    auto resource = Data::get().resources.get(resourceID);
    if (!resource) return;
    model = std::dynamic_pointer_cast<background::ImageBackground>(resource);
    if (!model)
        lang::trace("Warning: resource " + std::to_string(resourceID) + " of layer " + layerName +
                    " is not an image background. Ignoring...");
}

void BackgroundLayer::load()
{
    if (!model || !model->img) {
        lang::trace("Warning: Could not load a background. Ignoring...");
        return;
    }
    bitmap = std::make_shared<platform::display::Bitmap>(model->img, Config::antialias);
    currIndex = 0;
    currTime = 0;
    frameCount = int32_t(model->frames.size());
    isAnimated = frameCount > 1;
    const int32_t sw = scaled(Engine::screenWidth), sh = scaled(Engine::screenHeight);
    // This comes before the child is built, so a ScrollingBitmap below receives the img the model
    // holds after the repeat drawing.
    if (model->repeats && !model->repeated) model->drawRepeated(sw, sh);

    double px, py;
    // The layer's own factors win when customScroll is set, then a repeating background's parallax
    // values; otherwise the factors follow from the image, screen and scene sizes, each axis
    // separately.
    if (customScroll) {
        px = scrollFactorX;
        py = scrollFactorY;
    } else if (model->repeats) {
        px = model->parallaxX;
        py = model->parallaxY;
    } else {
        px = automaticParallax(model->img->width(), sw, scaled(Engine::sceneWidth));
        py = automaticParallax(model->img->height(), sh, scaled(Engine::sceneHeight));
    }
    if (auto scrolling = std::dynamic_pointer_cast<background::ScrollingBackground>(model)) {
        bgChild = std::make_shared<ScrollingBitmap>(model->img, scrolling->xVelocity, scrolling->yVelocity, px, py,
                                                    resourceID, model->repeats);
    } else if (model->repeats) {
        bgChild = std::make_shared<ScrollingBitmap>(model->img, 0, 0, px, py, resourceID, true);
    } else {
        // The plain bitmap has no parallax of its own: updatePosition moves the whole layer by
        // these fields, so the chosen factors must be stored here.
        scrollFactorX = px;
        scrollFactorY = py;
        bgChild = bitmap;
    }
    addChild(bgChild);
}

void BackgroundLayer::reload(int32_t id)
{
    // load only adds a child, so the old one has to leave first. If the new id gives no usable
    // image, the layer stays without a child.
    if (bgChild) {
        removeChild(bgChild);
        bgChild.reset();
    }
    resourceID = id;
    takeModel();
    load();
}

void BackgroundLayer::loadFromImg(const platform::image::PixelImagePtr& image, bool tiled)
{
    // Using a ScrollingBackground makes load build a ScrollingBitmap even when the image is not
    // tiled, so setScrollSpeed can act on it later. With a single frame the layer is not animated.
    auto own = std::make_shared<background::ScrollingBackground>(-1, -1, "", std::vector<int32_t>{100}, 0, 0, tiled,
                                                                 0, 0);
    own->img = image;
    own->frames = {image};
    model = own;
    load();
}

void BackgroundLayer::setImage(const platform::image::PixelImagePtr& image)
{
    if (bitmap) bitmap->bitmapData = image;
    currIndex = 0;
    currTime = 0;
    // The frame count still comes from the model, so with an animated model the next frame change
    // replaces this image.
    frameCount = model ? int32_t(model->frames.size()) : 0;
    isAnimated = frameCount > 1;
}

void BackgroundLayer::setScrollFactor(double x, double y)
{
    scrollFactorX = x;
    scrollFactorY = y;
    if (auto scrolling = std::dynamic_pointer_cast<ScrollingBitmap>(bgChild)) {
        scrolling->parallaxX = x;
        scrolling->parallaxY = y;
        // The flag must follow the factors, on as soon as either axis is nonzero.
        scrolling->parallax = x != 0 || y != 0;
    }
}

void BackgroundLayer::setScrollSpeed(double x, double y)
{
    if (auto scrolling = std::dynamic_pointer_cast<ScrollingBitmap>(bgChild)) {
        scrolling->xVelocity = x;
        scrolling->yVelocity = y;
        scrolling->scrolling = x != 0 || y != 0;
    }
}

void BackgroundLayer::updatePosition(double cameraX, double cameraY, double elapsed)
{
    // A plain bitmap moves against the camera: factor 0.25 with the camera at 101 gives x = -25.
    // Truncation is toward zero, so a camera at -101 gives 25.
    if (auto scrolling = std::dynamic_pointer_cast<ScrollingBitmap>(bgChild)) {
        scrolling->update(cameraX, cameraY, elapsed);
    } else {
        // Background layers move by whole pixels whatever the pixel-snapping setting says.
        x = -std::trunc(scrollFactorX * cameraX);
        y = -std::trunc(scrollFactorY * cameraY);
    }
    if (isAnimated) updateAnimation(elapsed);
}

void BackgroundLayer::updateAnimation(double elapsed)
{
    currTime += elapsed;
    if (!model) return;
    const auto& durations = model->durations;
    // A frame without a listed duration gets 0 and so lasts a single update. With 100 ms and steps
    // of 16 ms, the frame changes on the seventh step, at 112, and the 12 ms left over are lost.
    const double duration = size_t(currIndex) < durations.size() ? durations[size_t(currIndex)] : 0;
    if (currTime < duration) return;
    // Unlike tiles, the time beyond the frame's duration is dropped.
    currTime = 0;
    currIndex = currIndex + 1 >= frameCount ? 0 : currIndex + 1;
    const auto& frame = size_t(currIndex) < model->frames.size() ? model->frames[size_t(currIndex)] : nullptr;
    if (auto scrolling = std::dynamic_pointer_cast<ScrollingBitmap>(bgChild)) {
        if (model->repeats)
            model->drawRepeated(scaled(Engine::screenWidth), scaled(Engine::screenHeight));
        if (model->repeats)
            scrolling->showImage(frame);
        else
            scrolling->images[0]->bitmapData = frame;
    } else if (bitmap) {
        bitmap->bitmapData = frame;
    }
}

} // namespace zorvane::models::scene::layers
