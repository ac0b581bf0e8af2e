#pragma once

#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/image/PixelImage.h"
#include "support/platform/GlFixture.h"
#include "zorvane/graphics/shaders/PostProcess.h"

#include <memory>
#include <vector>

namespace testsupport {

// Full-screen passes over a small picture, drawn by the GL renderer on Mesa's software GL:
// a root with the picture and a shader layer holding the installed passes, as the engine
// lays them out. The engine's statics are reset around each test, tweens too.
class PassStage : public GlFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A SIZE x SIZE picture that every effect changes: colour ramps across and down, a white
    // square in the middle and a black bar along the top.
    static platform::image::PixelImagePtr picture();
    // The frame drawn with `installed` in the shader layer (after capture() on the first),
    // followed by `after` when given (what the engine draws after its shader layer).
    platform::image::PixelImagePtr draw(const std::vector<zorvane::graphics::shaders::PostProcessPtr>& installed,
                                        const platform::display::DisplayObjectPtr& after = nullptr);
    // The colour of the picture at (x, y) after `installed` drew over it.
    uint32_t pixelAfter(const zorvane::graphics::shaders::PostProcessPtr& pass, int x, int y);

    static constexpr int SIZE = 32;
    platform::image::PixelImagePtr content = picture();
};

} // namespace testsupport
