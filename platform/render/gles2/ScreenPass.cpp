/*
 * Runs a shader pass over the whole frame in two steps: the bound framebuffer's pixels are copied
 * into a capture texture, which is then drawn through a program into a framebuffer. Both steps
 * share `target`, so draw() needs a capture or an explicit texture request before it. Neither step
 * restores the viewport, blending, clear colour or scissor state it changes.
 */
#include "platform/render/gles2/ScreenPass.h"

#include <algorithm>
#include <cassert>

namespace platform::render::gles2 {

ScreenPass::ScreenPass()
{
    glBindBuffer(GL_ARRAY_BUFFER, quad.id());
    glBufferData(GL_ARRAY_BUFFER, sizeof QUAD, QUAD.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void ScreenPass::makeTexture(int width, int height)
{
    target.reset(); // the old texture goes first, so two never coexist
    target = std::make_unique<RenderTarget>(width, height);
}

const RenderTarget& ScreenPass::textureOf(int width, int height)
{
    // An existing texture is returned whatever its size: after 640x480, asking for 800x600 still
    // gives 640x480. A new size takes makeTexture().
    if (!target)
        makeTexture(width, height);
    return *target;
}

GLuint ScreenPass::boundFramebuffer()
{
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    return GLuint(bound);
}

void ScreenPass::captureBound(int width, int height)
{
    const RenderTarget& into = textureOf(width, height);
    // Read before the bind below replaces it; the copy needs it bound again, since GL copies from
    // the bound framebuffer.
    GLuint source = boundFramebuffer();
    assert(source != into.framebuffer());
    // A texture reused from the last frame would keep old pixels wherever the copy does not
    // reach (a frame smaller than the texture).
    glBindFramebuffer(GL_FRAMEBUFFER, into.framebuffer());
    // glClear obeys the scissor box, so a clip left on would let old pixels survive outside it.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, source);
    glBindTexture(GL_TEXTURE_2D, into.texture());
    // Cut to the texture because GL rejects a region that reaches past it and then copies nothing.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, std::min(width, into.width()), std::min(height, into.height()));
    glBindTexture(GL_TEXTURE_2D, 0);
}

void ScreenPass::draw(const GlProgram& program, const Slots& slots, const Inputs& inputs, GLuint framebuffer, int width,
                      int height)
{
    assert(target);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    // Over the opaque black clear, alpha stays 1: a source alpha of 0.5 gives 0.5 + 1 * (1 - 0.5).
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    program.bind();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, target->texture());
    glBindBuffer(GL_ARRAY_BUFFER, quad.id());
    struct Input {
        GLint slot;
        size_t offset;
    };
    for (Input in : {Input{slots.vertex, 0}, Input{slots.texCoord, 2}}) {
        if (in.slot < 0)
            continue;
        // Each vertex is 16 bytes, with u, v starting at byte 8.
        glEnableVertexAttribArray(GLuint(in.slot));
        glVertexAttribPointer(GLuint(in.slot), 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                              reinterpret_cast<const void*>(in.offset * sizeof(float)));
    }
    // Uniforms need no check for -1, unlike the inputs above: GL ignores writes to that location.
    glUniform1i(slots.image, 0);
    glUniform1f(slots.time, inputs.time);
    glUniform2f(slots.resolution, inputs.width, inputs.height);
    glUniform2f(slots.resolutionUs, inputs.widthUs, inputs.heightUs);
    for (const UniformWrite& write : inputs.uniforms) {
        if (write.array)
            glUniform1fv(write.id, GLsizei(write.values.size()), write.values.data());
        else
            glUniform1f(write.id, write.values.empty() ? 0.0f : write.values.front());
    }
    glDrawArrays(GL_TRIANGLES, 0, 6);

    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Enabled arrays belong to the context, not the program, so a later draw would still fetch
    // from them.
    for (GLint slot : {slots.vertex, slots.texCoord})
        if (slot >= 0)
            glDisableVertexAttribArray(GLuint(slot));
    glUseProgram(0);
}

} // namespace platform::render::gles2
