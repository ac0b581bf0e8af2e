/*
 * Sets up the sprite state that scene layers share; the base updatePosition leaves the layer where
 * it is, and derived layers override it to move.
 */
#include "zorvane/models/scene/layers/RegularLayer.h"

namespace zorvane::models::scene::layers {

RegularLayer::RegularLayer(int32_t ID, std::string layerName, int32_t order, double scrollFactorX,
                           double scrollFactorY, double opacity, std::optional<int> blendMode)
    : ID(ID), layerName(std::move(layerName)), order(order), scrollFactorX(scrollFactorX),
      scrollFactorY(scrollFactorY)
{
    // Reads the member, because the parameter of the same name has been moved from.
    name = this->layerName;
    alpha = opacity;
    setBlendModeCode(blendMode);
}

void RegularLayer::updatePosition(double /*cameraX*/, double /*cameraY*/, double /*elapsed*/) {}

} // namespace zorvane::models::scene::layers
