#include "zorvane/models/background/ImageBackground.h"

#include "zorvane/Engine.h"

namespace zorvane::models::background {

ImageBackground::ImageBackground(int32_t ID, int32_t atlasID, std::string name, std::vector<int32_t> durations,
                                 double parallaxX, double parallaxY, bool repeats)
    : Resource(ID, std::move(name), atlasID), durations(std::move(durations)), parallaxX(parallaxX),
      parallaxY(parallaxY), repeats(repeats)
{
    if (isAtlasActive()) loadGraphics();
    repeated = false;
}

std::string ImageBackground::framePath(int32_t frame) const
{
    return "assets/graphics/" + Engine::IMG_BASE + "/background-" + std::to_string(ID) + "-" +
           std::to_string(frame) + ".png";
}

void ImageBackground::loadGraphics()
{
    if (graphicsLoaded) return;
    frames.clear();
    const size_t count = durations.empty() ? 1 : durations.size();
    for (size_t i = 0; i < count; ++i) frames.push_back(EncodedImage::load(framePath(static_cast<int32_t>(i))));
    graphicsLoaded = true;
}

void ImageBackground::unloadGraphics()
{
    if (!graphicsLoaded) return;
    currFrame = 0;
    repeated = false;
    frames.assign(durations.size(), nullptr);
    graphicsLoaded = false;
}

ScrollingBackground::ScrollingBackground(int32_t ID, int32_t atlasID, std::string name, std::vector<int32_t> durations,
                                         double parallaxX, double parallaxY, bool repeats, double xVelocity,
                                         double yVelocity)
    : ImageBackground(ID, atlasID, std::move(name), std::move(durations), parallaxX, parallaxY, repeats),
      xVelocity(xVelocity), yVelocity(yVelocity)
{
}

ColorBackground::ColorBackground(int32_t color)
    : Resource(0, "Color Background", -1), bgColor(color == WHITE ? 0xFFFFFF : color)
{
}

GradientBackground::GradientBackground(int32_t topColor, int32_t bottomColor)
    : Resource(0, "Gradient Background", -1), topColor(topColor), bottomColor(bottomColor)
{
}

} // namespace zorvane::models::background
