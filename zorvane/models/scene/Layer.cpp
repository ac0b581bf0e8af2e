/*
 * Builds a layer's child containers and moves them with the camera. The constructor stacks the
 * tile map, the actors and the overlay; updatePosition then shifts the whole layer against the
 * camera by its scroll factors, hands the view position to the tile map and records in cameraMoved
 * whether the view has moved. Clearing empties the contents but keeps the containers for reuse.
 */
#include "zorvane/models/scene/Layer.h"

#include "zorvane/Config.h"
#include "zorvane/Engine.h"
#include "zorvane/utils/Utils.h"

#include <cmath>

namespace zorvane::models::scene {

Layer::Layer(int32_t ID, std::string layerName, int32_t order, double scrollFactorX, double scrollFactorY,
             double opacity, std::optional<int> blendMode, TileLayerPtr tiles)
    : RegularLayer(ID, std::move(layerName), order, scrollFactorX, scrollFactorY, opacity, blendMode),
      tiles(std::move(tiles))
{
    if (this->tiles) {
        this->tiles->name = this->layerName + " - TileLayer";
        this->tiles->setBlendModeCode(blendMode);
    }
    actorContainer = std::make_shared<platform::display::Sprite>();
    actorContainer->name = this->layerName + " - ActorLayer";
    overlay = std::make_shared<platform::display::Sprite>();
    overlay->name = this->layerName + " - Overlay";
    if (this->tiles) addChild(this->tiles);
    addChild(actorContainer);
    addChild(overlay);
}

void Layer::updatePosition(double cameraX, double cameraY, double /*elapsed*/)
{
    const double fx = scrollFactorX;
    const double fy = scrollFactorY;
    const double s = Engine::SCALE;
    double tw = 0;
    double th = 0;
    if (const auto& scene = Engine::engine ? Engine::engine->scene : nullptr) {
        tw = scene->tileWidth;
        th = scene->tileHeight;
    }
    // Halves round upwards: 2.5 gives 3 and -2.5 gives -2.
    auto nearest = [](double v) { return std::trunc(std::floor(v + 0.5)); };

    double viewX, viewY, rx, ry, tileX, tileY;
    if (Config::pixelsnap) {
        viewX = std::trunc(fx * cameraX);
        viewY = std::trunc(fy * cameraY);
        rx = nearest(cameraX);
        ry = nearest(cameraY);
        x = -std::trunc(fx * rx);
        y = -std::trunc(fy * ry);
        tileX = tw > 0 ? std::trunc(viewX / (s * tw)) : 0;
        tileY = th > 0 ? std::trunc(viewY / (s * th)) : 0;
    } else {
        viewX = fx * cameraX;
        viewY = fy * cameraY;
        rx = cameraX;
        ry = cameraY;
        x = fx * -cameraX;
        y = fy * -cameraY;
        tileX = tw > 0 ? viewX / (s * tw) : 0;
        tileY = th > 0 ? viewY / (s * th) : 0;
    }
    // With a scroll factor of 1 this cancels the layer's own shift, so the overlay's origin stays
    // at the corner of the view.
    overlay->x = rx;
    overlay->y = ry;
    // The flag is raised here but not lowered, so a move stays recorded until the tiles are
    // rebuilt. With pixelsnap the position is a whole column: at scale 2 with 32-wide tiles, viewX
    // 130 gives column 2, and the next change comes at 192.
    cameraMoved = cameraMoved || tileX != cameraOldX || tileY != cameraOldY;
    cameraOldX = tileX;
    cameraOldY = tileY;
    if (tiles) tiles->setPosition(viewX, viewY);
}

void Layer::clear()
{
    // An image may have been moved to another parent since it was attached, so only those still on
    // this layer are removed.
    for (const auto& image : attachedImages)
        if (image->parent() == this) removeChild(image);
    attachedImages.clear();
    utils::Utils::removeAllChildren(*actorContainer);
    overlay->graphics.clear();
    if (tiles) tiles->clear();
}

} // namespace zorvane::models::scene
