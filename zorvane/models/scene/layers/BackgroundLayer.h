#pragma once

#include "platform/display/Bitmap.h"
#include "platform/image/PixelImage.h"
#include "zorvane/models/scene/layers/RegularLayer.h"

#include <cstdint>
#include <memory>

namespace zorvane::models::background {
class ImageBackground;
}

namespace zorvane::models::scene::layers {

// An image background shown as a scene layer, with parallax, self-scrolling and frame
// animation. Its only child (bgChild) is either the plain bitmap, moved by the layer's scroll
// factors in whole pixels, or a ScrollingBitmap that follows the camera by itself.
class BackgroundLayer : public RegularLayer {
public:
    // A resource id that names no image background (none, or another kind) is traced and
    // leaves the layer empty; the scene goes on.
    BackgroundLayer(int32_t ID, std::string layerName, int32_t order, double scrollFactorX, double scrollFactorY,
                    double opacity, std::optional<int> blendMode, int32_t resourceID, bool customScroll);

    std::shared_ptr<background::ImageBackground> model;
    platform::display::BitmapPtr bitmap;
    int32_t resourceID; // -1 for an image a script handed over
    // The layer's own scroll factors are the background's parallax factors.
    bool customScroll;
    bool isAnimated = false;
    int32_t frameCount = 0;
    int32_t currIndex = 0;
    double currTime = 0; // ms on the frame shown
    platform::display::DisplayObjectPtr bgChild;

    // Builds the layer's child from the model.
    void load();
    // Shows another background resource.
    void reload(int32_t resourceID);
    // Shows a script's image as a one-frame background, repeated when `tiled`.
    void loadFromImg(const platform::image::PixelImagePtr& image, bool tiled);
    // Shows another image in the plain bitmap (not in a ScrollingBitmap's copies).
    void setImage(const platform::image::PixelImagePtr& image);
    void setScrollFactor(double x, double y);
    // Only a ScrollingBitmap scrolls by itself; a plain bitmap ignores this.
    void setScrollSpeed(double x, double y);
    void updatePosition(double cameraX, double cameraY, double elapsed) override;
    void updateAnimation(double elapsed);
    platform::display::DisplayObjectPtr getBitmap() const { return bgChild; }

private:
    void takeModel();
};

using BackgroundLayerPtr = std::shared_ptr<BackgroundLayer>;

} // namespace zorvane::models::scene::layers
