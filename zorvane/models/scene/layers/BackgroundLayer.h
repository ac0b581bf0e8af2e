#pragma once

#include "zorvane/models/scene/layers/RegularLayer.h"

#include <cstdint>
#include <memory>

namespace zorvane::models::background {
class ImageBackground;
}

namespace zorvane::models::scene::layers {

// An image background shown as a scene layer, with parallax, self-scrolling and frame animation.
class BackgroundLayer : public RegularLayer {
public:
    BackgroundLayer(int32_t ID, std::string layerName, int32_t order, double scrollFactorX, double scrollFactorY,
                    double opacity, std::optional<int> blendMode, int32_t resourceID, bool customScroll);

    std::shared_ptr<background::ImageBackground> model;
    int32_t resourceID;
    bool customScroll;

    // Builds the layer's child from the model.
    void load();
    void updatePosition(double cameraX, double cameraY, double elapsed) override;
};

using BackgroundLayerPtr = std::shared_ptr<BackgroundLayer>;

} // namespace zorvane::models::scene::layers
