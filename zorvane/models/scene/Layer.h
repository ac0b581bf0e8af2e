#pragma once

#include "platform/display/Sprite.h"
#include "zorvane/models/scene/TileLayer.h"
#include "zorvane/models/scene/layers/RegularLayer.h"

#include <memory>
#include <vector>

namespace zorvane::models::scene {

// An interactive layer: its tile map, the display container of its actors, the overlay that
// drawing listeners draw on, and the images scripts attached to it. Children back to front:
// the tile map (when there is one), the actors, the overlay.
class Layer : public layers::RegularLayer {
public:
    // tiles is null only for the heads-up-display layer.
    Layer(int32_t ID, std::string layerName, int32_t order, double scrollFactorX, double scrollFactorY,
          double opacity, std::optional<int> blendMode, TileLayerPtr tiles);

    TileLayerPtr tiles;
    platform::display::SpritePtr actorContainer;
    platform::display::SpritePtr overlay;
    // Script images attached to the layer (remembered so clear can detach them).
    std::vector<platform::display::DisplayObjectPtr> attachedImages;
    // The tile map must be rebuilt because the view moved.
    bool cameraMoved = true;
    // The view at the last updatePosition, in tile columns and rows.
    double cameraOldX = -1;
    double cameraOldY = -1;

    void updatePosition(double cameraX, double cameraY, double elapsed) override;
    // Detaches the attached images, empties the actor container, the overlay and the tile map.
    void clear();
};

using LayerPtr = std::shared_ptr<Layer>;

} // namespace zorvane::models::scene
