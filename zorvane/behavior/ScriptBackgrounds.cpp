// The background and layer operations of the script API: the colour background, scrolling,
// image backgrounds and new layers in the running scene.
#include "zorvane/behavior/Script.h"

#include "zorvane/Data.h"
#include "zorvane/Engine.h"
#include "zorvane/behavior/ApiArguments.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/Scene.h"
#include "zorvane/models/background/ImageBackground.h"
#include "zorvane/models/scene/Layer.h"
#include "zorvane/models/scene/TileLayer.h"
#include "zorvane/models/scene/layers/BackgroundLayer.h"

namespace zorvane::behavior {

using models::background::ImageBackground;
using models::scene::layers::BackgroundLayer;

namespace {

constexpr int NORMAL_BLEND = 10;

// Null for a missing layer as well as for one of another class, so callers settle both cases with
// one test.
std::shared_ptr<BackgroundLayer> asBackgroundLayer(const Script::LayerRef& layer)
{
    return std::dynamic_pointer_cast<BackgroundLayer>(layer);
}

// The image background of that name, or null.
std::shared_ptr<ImageBackground> imageBackgroundNamed(const std::string& name)
{
    // Tested before Data::get, so a lookup made while no data is open simply finds nothing.
    if (!Data::isOpen()) return nullptr;
    return std::dynamic_pointer_cast<ImageBackground>(Data::get().resourceMap.get(name));
}

} // namespace

void Script::setColorBackground(int32_t color, int32_t color2)
{
    Engine* engine = api::runningEngine();
    if (!engine || !engine->colorLayer) return;
    // The old drawing is cleared before the colour is examined, so NO_COLOR leaves the layer blank
    // and returns without giving the engine a new background.
    engine->colorLayer->graphics.clear();
    if (color == NO_COLOR) return;
    std::shared_ptr<models::Background> background;
    // The second colour picks the kind of background: NO_COLOR there means one plain colour, any
    // other value a gradient from color to color2.
    if (color2 == NO_COLOR) {
        background = std::make_shared<models::background::ColorBackground>(color);
    } else {
        background = std::make_shared<models::background::GradientBackground>(color, color2);
    }
    engine->setColorBackground(background);
}

void Script::setScrollSpeedForBackground(const LayerRef& layer, double xSpeed, double ySpeed)
{
    // A null layer means every background layer of the running engine; a layer given that is not a
    // background is ignored.
    if (!layer) {
        if (Engine* engine = api::runningEngine()) {
            for (const auto& background : engine->backgroundLayers) background->setScrollSpeed(xSpeed, ySpeed);
        }
        return;
    }
    if (auto background = asBackgroundLayer(layer)) background->setScrollSpeed(xSpeed, ySpeed);
}

void Script::setScrollFactorForLayer(const LayerRef& layer, double scrollFactorX, double scrollFactorY)
{
    // A background layer takes the factors through its own setter, while a plain scene layer has
    // its fields written directly. Layers of other kinds, and null, are left alone.
    if (auto background = asBackgroundLayer(layer)) {
        background->setScrollFactor(scrollFactorX, scrollFactorY);
    } else if (std::dynamic_pointer_cast<models::scene::Layer>(layer)) {
        layer->scrollFactorX = scrollFactorX;
        layer->scrollFactorY = scrollFactorY;
    }
}

void Script::changeBackground(const LayerRef& layer, const std::string& backgroundName)
{
    auto background = asBackgroundLayer(layer);
    if (!background) return;
    // The layer reloads by resource ID. A name that is no image background leaves the present
    // image in place.
    if (auto found = imageBackgroundNamed(backgroundName)) background->reload(found->ID);
}

void Script::changeBackgroundImage(const LayerRef& layer, const ImageRef& image)
{
    auto background = asBackgroundLayer(layer);
    if (background && image) background->setImage(image);
}

void Script::addBackground(const std::string& backgroundName, const std::string& layerName, int32_t order)
{
    Engine* engine = api::runningEngine();
    if (!engine) return;
    // A layer over a name that is no image background would show nothing and hide the mistake.
    auto found = imageBackgroundNamed(backgroundName);
    if (!found) {
        lang::traceWarning("addBackground: \"" + backgroundName + "\" is not an image background");
        return;
    }
    auto layer = std::make_shared<BackgroundLayer>(engine->getNextLayerID(), layerName, order, 0, 0, 1, NORMAL_BLEND,
                                                   found->ID, false);
    // Loaded before it is inserted, so the engine does not receive a layer that has yet to load
    // its image.
    layer->load();
    engine->insertLayer(layer, order);
}

void Script::addBackgroundFromImage(const ImageRef& image, bool tiled, const std::string& layerName, int32_t order)
{
    Engine* engine = api::runningEngine();
    if (!engine || !image) return;
    // The -1 stands where addBackground passes a resource ID: this image comes straight from the
    // caller, so loadFromImg supplies it in place of load.
    auto layer =
        std::make_shared<BackgroundLayer>(engine->getNextLayerID(), layerName, order, 0, 0, 1, NORMAL_BLEND, -1, false);
    layer->loadFromImg(image, tiled);
    engine->insertLayer(layer, order);
}

void Script::addTileLayer(const std::string& layerName, int32_t order)
{
    Engine* engine = api::runningEngine();
    if (!engine || !engine->scene) return;
    const models::Scene& scene = *engine->scene;
    // Guards the two divisions below against a tile size of zero, and keeps negative sizes from
    // giving a negative grid.
    if (scene.tileWidth <= 0 || scene.tileHeight <= 0) return;
    // A partial last column or row is not part of the grid.
    const auto columns = static_cast<int32_t>(double(scene.sceneWidth) / scene.tileWidth);
    const auto rows = static_cast<int32_t>(double(scene.sceneHeight) / scene.tileHeight);
    // Fetched once and kept, because the tile grid and the layer that wraps it must carry the same
    // ID.
    const int32_t id = engine->getNextLayerID();
    auto tiles = std::make_shared<models::scene::TileLayer>(id, engine->scene, columns, rows);
    tiles->name = layerName;
    auto layer = std::make_shared<models::scene::Layer>(id, layerName, order, 1, 1, 1, NORMAL_BLEND, tiles);
    engine->insertLayer(layer, order);
}

void Script::registerBackgroundApi(lang::ClassBuilder<Script>& b)
{
    using api::addStatic;
    // Has its own wrapper, unlike the rest, so that the second colour can fall back to NO_COLOR; a
    // script that passes one colour then gets a plain background and not a gradient.
    api::addStaticWith(b, "setColorBackground", +[](const api::ApiArgs& a) {
        setColorBackground(a.integer(0), a.integer(1, NO_COLOR));
        return lang::Value();
    });
    addStatic(b, "setScrollSpeedForBackground", &Script::setScrollSpeedForBackground);
    addStatic(b, "setScrollFactorForLayer", &Script::setScrollFactorForLayer);
    addStatic(b, "changeBackground", &Script::changeBackground);
    addStatic(b, "changeBackgroundImage", &Script::changeBackgroundImage);
    addStatic(b, "addBackground", &Script::addBackground);
    addStatic(b, "addBackgroundFromImage", &Script::addBackgroundFromImage);
    addStatic(b, "addTileLayer", &Script::addTileLayer);
}

} // namespace zorvane::behavior
