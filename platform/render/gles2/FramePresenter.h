#pragma once

#include "platform/render/Renderer.h"
#include "platform/render/gles2/GlResources.h"

#include <memory>

namespace platform::render::gles2 {

// Shows a frame drawn off the window in part of the window: the frame's target, kept at the
// frame's size, is laid smoothly scaled into the window's area, and the rest of the window is
// cleared to the bars' colour. Must go while its context is current.
class FramePresenter {
public:
    // The target a frame of width x height draws into, made anew when the size changes. Null
    // when the driver cannot make one.
    const RenderTarget* targetOf(int width, int height);
    // Lays the target's frame into `window.area` of `framebuffer`. Leaves blending off, no
    // program, buffer or texture bound, and no scissor or stencil test.
    void present(GLuint framebuffer, const WindowArea& window);

private:
    struct Program {
        std::unique_ptr<ShaderProgram> program;
        GLint position = -1;
        GLint image = -1;
    };

    std::unique_ptr<RenderTarget> target;
    std::unique_ptr<GlBuffer> quad;
    Program copy;
};

} // namespace platform::render::gles2
