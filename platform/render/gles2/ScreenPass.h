#pragma once

#include "platform/render/gles2/GlProgram.h"
#include "platform/render/gles2/GlResources.h"

#include <array>
#include <memory>
#include <vector>

namespace platform::render::gles2 {

// The GL side of one full-screen pass: the quad that covers the target, in a vertex buffer,
// and the capture texture, with a framebuffer so that the pass before it in a chain can draw
// into it. Texture coordinate (0, 0) is the bottom left of the target, as GL reads a frame.
// Must go while its context is current.
class ScreenPass {
public:
    // Two triangles, x, y, u, v per vertex; clip space -1..1 on both axes.
    static constexpr std::array<float, 24> QUAD = {-1, -1, 0, 0, 1, -1, 1, 0, -1, 1, 0, 1,
                                                   1, -1, 1, 0, 1, 1, 1, 1, -1, 1, 0, 1};

    // Where the program takes its inputs; -1 for an input it does not declare.
    struct Slots {
        GLint vertex = -1;
        GLint texCoord = -1;
        GLint image = -1;
        GLint time = -1;
        GLint resolution = -1;
        GLint resolutionUs = -1;
    };
    // A value for one of the program's own uniforms: one float, or an array of them.
    struct UniformWrite {
        GLint id = -1;
        std::vector<float> values;
        bool array = false;
    };
    struct Inputs {
        float time = 0;
        float width = 0, height = 0;     // the target, device pixels
        float widthUs = 0, heightUs = 0; // the same in the game's logical pixels
        std::vector<UniformWrite> uniforms;
    };

    ScreenPass();

    // Replaces the capture texture by one of width x height, freeing the old one.
    void makeTexture(int width, int height);
    void dropTexture() { target.reset(); }
    // Null until a texture is made.
    const RenderTarget* texture() const { return target.get(); }
    // The capture texture, made at width x height when there is none.
    const RenderTarget& textureOf(int width, int height);

    // Clears the capture texture, then copies into it the width x height pixels of the
    // framebuffer bound now.
    void captureBound(int width, int height);
    // Draws the capture texture through `program` into `framebuffer` (width x height pixels),
    // cleared to opaque black first, with blending one, one minus source alpha. Leaves no
    // program, buffer, texture or vertex input of its own bound, and no scissor or stencil test.
    void draw(const GlProgram& program, const Slots& slots, const Inputs& inputs, GLuint framebuffer, int width,
              int height);

    // The framebuffer bound now.
    static GLuint boundFramebuffer();

private:
    GlBuffer quad;
    std::unique_ptr<RenderTarget> target;
};

} // namespace platform::render::gles2
