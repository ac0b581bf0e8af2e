#pragma once

#include "platform/display/Sprite.h"

#include <memory>

namespace zorvane::graphics::shaders {

class BasicShader;

// One full-screen GL pass: captures what is drawn below it into a texture and draws it back
// through its program.
class PostProcess : public platform::display::Sprite {
public:
    // Whether full-screen passes can run here.
    static bool isSupported();

    // Renders the stage into this pass's texture for the current frame.
    virtual void capture() {}
    // Rebuilds the capture texture after the view or the asset scale changed.
    virtual void rebuild() {}

    // The shader that made this pass and owns it, or null; cleared when that shader goes.
    BasicShader* basicShader = nullptr;
};

using PostProcessPtr = std::shared_ptr<PostProcess>;

} // namespace zorvane::graphics::shaders
