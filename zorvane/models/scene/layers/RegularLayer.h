#pragma once

#include "platform/display/Sprite.h"
#include "zorvane/utils/motion/TweenFloat.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace zorvane::models::scene::layers {

// The base of every scene layer: its identity, its place in the stack, its parallax factors,
// its opacity (the sprite's alpha) and its blend mode (the sprite's). Positions are scaled
// pixels (stage pixels times Engine::SCALE).
class RegularLayer : public platform::display::Sprite {
public:
    // A null blend mode draws as normal.
    RegularLayer(int32_t ID, std::string layerName, int32_t order, double scrollFactorX, double scrollFactorY,
                 double opacity, std::optional<int> blendMode);

    int32_t ID;
    std::string layerName;
    // Index among the scene layers in the engine's master container, 0 = back-most.
    int32_t order;
    // 1 moves with the camera, 0 stays fixed on screen.
    double scrollFactorX;
    double scrollFactorY;
    // Made by the first fade of the layer, then reused.
    std::shared_ptr<utils::motion::TweenFloat> alphaTween;

    // Places the layer for the camera (scaled pixels) once per logic step; elapsed in ms.
    virtual void updatePosition(double cameraX, double cameraY, double elapsed);
};

using RegularLayerPtr = std::shared_ptr<RegularLayer>;

} // namespace zorvane::models::scene::layers
