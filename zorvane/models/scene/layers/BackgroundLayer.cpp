#include "zorvane/models/scene/layers/BackgroundLayer.h"

namespace zorvane::models::scene::layers {

BackgroundLayer::BackgroundLayer(int32_t ID, std::string layerName, int32_t order, double scrollFactorX,
                                 double scrollFactorY, double opacity, std::optional<int> blendMode,
                                 int32_t resourceID, bool customScroll)
    : RegularLayer(ID, std::move(layerName), order, scrollFactorX, scrollFactorY, opacity, blendMode),
      resourceID(resourceID), customScroll(customScroll)
{
}

void BackgroundLayer::load() {}

void BackgroundLayer::updatePosition(double /*cameraX*/, double /*cameraY*/, double /*elapsed*/) {}

} // namespace zorvane::models::scene::layers
