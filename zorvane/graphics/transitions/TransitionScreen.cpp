/*
 * Gathers the engine's layers and scaled screen size into one value, and supplies the drawing
 * steps the transitions share. A scene picture is made by newImage, then refilled by drawScene,
 * which wipes it and draws the background and the scene layers in that order. coverWithScene pairs
 * this with a coloured cover, and detach undoes add at clean-up.
 */
#include "zorvane/graphics/transitions/TransitionScreen.h"

#include "platform/render/software/ImageDrawing.h"
#include "zorvane/Engine.h"
#include "zorvane/lang/Trace.h"

#include <algorithm>

namespace zorvane::graphics::transitions {

namespace {
// A new pixel image's fill: opaque white.
constexpr uint32_t FRESH_FILL = 0xFFFFFFFF;
} // namespace

TransitionScreen TransitionScreen::ofEngine()
{
    TransitionScreen screen;
    // Without an engine the layers stay null, and add and drawScene skip them; the sizes below
    // come from static members and are set either way.
    if (const auto& engine = Engine::engine) {
        screen.transitionLayer = engine->transitionLayer;
        screen.colorLayer = engine->colorLayer;
        screen.master = engine->master;
        screen.root = engine->root;
    }
    screen.width = Engine::screenWidth * Engine::SCALE;
    screen.height = Engine::screenHeight * Engine::SCALE;
    screen.centreX = Engine::screenWidthHalf * Engine::SCALE;
    screen.centreY = Engine::screenHeightHalf * Engine::SCALE;
    return screen;
}

void TransitionScreen::add(const platform::display::DisplayObjectPtr& object) const
{
    if (transitionLayer && object)
        transitionLayer->addChild(object);
}

void detach(const platform::display::DisplayObjectPtr& object)
{
    // An object without a parent is left alone, so a second detach does nothing.
    if (object && object->parent())
        object->parent()->removeChild(object);
}

platform::image::PixelImagePtr TransitionScreen::newImage() const
{
    return platform::image::PixelImage::create(int(width), int(height), true, FRESH_FILL);
}

void TransitionScreen::captureScene(platform::image::PixelImage& image) const
{
    drawScene(image, colorLayer.get(), master.get());
}

void TransitionScreen::coverWithScene(platform::display::Graphics& graphics, int32_t color,
                                      platform::image::PixelImage& picture) const
{
    // Drawing commands pile up in a Graphics, so without the clear each frame would add to the
    // last.
    graphics.clear();
    fillScreen(graphics, color, width, height);
    captureScene(picture);
}

int32_t shapeCount(const std::string& what, int32_t count)
{
    // A count of 0 becomes 1 and 10000 becomes 8192; the trace shows both numbers.
    int32_t used = std::clamp(count, 1, MAX_SHAPES);
    if (used != count)
        lang::trace("Number of " + what + " " + std::to_string(count) + " is out of range: " + std::to_string(used) + " is used");
    return used;
}

void drawScene(platform::image::PixelImage& image, const platform::display::DisplayObject* colorLayer,
               const platform::display::DisplayObject* master)
{
    clearImage(image);
    if (colorLayer)
        drawInto(image, *colorLayer);
    if (master)
        drawInto(image, *master);
}

void fillScreen(platform::display::Graphics& graphics, int32_t color, double width, double height)
{
    // The alpha is fixed at 1: 0x80FF0000 is drawn as solid red, not half transparent.
    graphics.beginFill(rgbOf(color), 1);
    graphics.drawRect(0, 0, width, height);
    graphics.endFill();
}

void clearImage(platform::image::PixelImage& image) { image.fillRect(image.rect(), FRESH_FILL); }

void drawInto(platform::image::PixelImage& image, const platform::display::DisplayObject& source)
{
    platform::render::software::drawToImage(image, source);
}

} // namespace zorvane::graphics::transitions
