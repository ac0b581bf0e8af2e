#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "zorvane/models/Background.h"
#include "platform/image/PixelImage.h"
#include "zorvane/models/Resource.h"

namespace zorvane::models::background {

// An image background of one or more frames with parallax factors and a repeat flag.
class ImageBackground : public Resource, public Background {
public:
    ImageBackground(int32_t ID, int32_t atlasID, std::string name, std::vector<int32_t> durations, double parallaxX,
                    double parallaxY, bool repeats);

    int32_t currFrame = 0;
    double currTime = 0.0;
    platform::image::PixelImagePtr img; // the current image (first frame, tiled, or a placeholder)
    std::vector<platform::image::PixelImagePtr> frames; // a missing frame after the first is a 1 x 1 placeholder
    std::vector<int32_t> durations; // ms per frame; empty stands for one frame
    double parallaxX;
    double parallaxY;
    bool repeats;
    bool repeated = false;
    bool graphicsLoaded = false;

    void loadGraphics() override;
    void unloadGraphics() override;
    // Reloads the frames (the argument is unused), then every background layer showing this
    // background.
    void reloadGraphics(int32_t which) override;
    std::string framePath(int32_t frame) const;
    // Tiles `img` to cover at least width x height image pixels; raises "Mod by 0 Error." for
    // an empty image narrower or lower than that.
    void drawRepeated(int32_t width, int32_t height);
};

// An image background that scrolls by itself (velocities as the data gives them).
class ScrollingBackground : public ImageBackground {
public:
    ScrollingBackground(int32_t ID, int32_t atlasID, std::string name, std::vector<int32_t> durations,
                        double parallaxX, double parallaxY, bool repeats, double xVelocity, double yVelocity);
    double xVelocity;
    double yVelocity;
};

// A solid colour (low 24 bits) filling the screen.
class ColorBackground : public Resource, public Background {
public:
    static constexpr int32_t WHITE = -1;
    static constexpr int32_t TRANSPARENT = -2; // draws nothing
    explicit ColorBackground(int32_t color);
    int32_t bgColor;

    // TRANSPARENT clears the graphics, so the previous scene's colour does not stay behind.
    void draw(platform::display::Graphics& graphics, int32_t x, int32_t y, int32_t width, int32_t height) override;
};

// A vertical two-colour gradient filling the screen.
class GradientBackground : public Resource, public Background {
public:
    GradientBackground(int32_t topColor, int32_t bottomColor);
    int32_t topColor;
    int32_t bottomColor;

    // Fully opaque, topColor along the top edge to bottomColor along the bottom.
    void draw(platform::display::Graphics& graphics, int32_t x, int32_t y, int32_t width, int32_t height) override;
};

} // namespace zorvane::models::background
