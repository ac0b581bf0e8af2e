#pragma once

#include "platform/display/Sprite.h"
#include "platform/image/PixelImage.h"
#include "platform/render/Renderer.h"

#include <memory>
#include <string>

namespace testsupport {

// A small scene that uses every kind of drawing both renderers must agree on: nested containers
// with alpha and a quarter turn, a tilemap, a bitmap, vector shapes with a gradient, a
// multiply-blended container, a colour-matrix-filtered container and a clipped container.
// Everything sits on whole pixels so edge antialiasing policies cannot make the renderers differ.
std::shared_ptr<platform::display::Sprite> makeFixedScene();

// The frame the scene is drawn into.
platform::render::FrameSetup fixedSceneFrame();

// The largest difference of any channel of any pixel; the images must have the same size.
int largestChannelDifference(const platform::image::PixelImage& a, const platform::image::PixelImage& b);

// Compares `frame` with the checked-in golden image `name` in `folder` (relative to the source
// tree). With ZORVANE_UPDATE_GOLDEN=1 in the environment, writes the frame as the new golden
// instead. Returns a failure message or an empty string.
std::string compareWithGolden(const platform::image::PixelImage& frame, const std::string& name, int tolerance,
                              const std::string& folder = "tests/platform/render/golden");

} // namespace testsupport
