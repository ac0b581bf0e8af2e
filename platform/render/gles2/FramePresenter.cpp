/*
 * Keeps an offscreen target for a frame and copies it, scaled, into part of a window. A caller
 * gets the target from targetOf(), draws the frame into it, then calls present(), which reads that
 * same target and does nothing without one. The copy's shader program and vertex buffer are built
 * at the first present() and kept for later ones.
 */
#include "platform/render/gles2/FramePresenter.h"

#include "platform/geom/Pixel.h"
#include "zorvane/lang/Trace.h"

#include <array>

namespace platform::render::gles2 {

namespace {

// Maps clip space -1..1 to texture coordinates 0..1, so the whole texture fills whatever viewport
// is set.
constexpr const char* COPY_VERTEX = R"(
attribute vec2 position;
varying vec2 uv;
void main() {
    uv = position * 0.5 + 0.5;
    gl_Position = vec4(position, 0.0, 1.0);
})";

constexpr const char* COPY_FRAGMENT = R"(
precision mediump float;
uniform sampler2D image;
varying vec2 uv;
void main() {
    gl_FragColor = texture2D(image, uv);
})";

// Two triangles over the viewport, in clip space.
constexpr std::array<float, 12> VIEWPORT_QUAD = {-1, -1, 1, -1, -1, 1, 1, -1, 1, 1, -1, 1};

} // namespace

const RenderTarget* FramePresenter::targetOf(int width, int height)
{
    if (!target || target->width() != width || target->height() != height) {
        target.reset(); // the old one goes first, so two frames' memory is never held at once
        target = std::make_unique<RenderTarget>(width, height);
        // Scaled into the window, the frame is sampled between its pixels.
        glBindTexture(GL_TEXTURE_2D, target->texture());
        // Replaces the nearest filtering that the RenderTarget constructor sets.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    // An incomplete target is dropped rather than kept, so the next call tries again and present()
    // finds nothing to show.
    if (!target->complete()) {
        zorvane::lang::trace("The window's frame cannot be drawn off the window: it is drawn unscaled");
        target.reset();
    }
    return target.get();
}

void FramePresenter::present(GLuint framebuffer, const WindowArea& window)
{
    if (!target) return;
    // The program object stays even when its build fails, so the build is tried and its failure
    // traced just once.
    if (!copy.program) {
        copy.program = std::make_unique<ShaderProgram>(COPY_VERTEX, COPY_FRAGMENT);
        if (!copy.program->ok()) zorvane::lang::trace("The window's frame copy does not build: " + copy.program->error());
        copy.position = copy.program->attribute("position");
        copy.image = copy.program->uniform("image");
        quad = std::make_unique<GlBuffer>();
        glBindBuffer(GL_ARRAY_BUFFER, quad->id());
        glBufferData(GL_ARRAY_BUFFER, sizeof VIEWPORT_QUAD, VIEWPORT_QUAD.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // The scissor test would limit the clear below to its box, and scissor, stencil or blending
    // would alter the copied frame.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glViewport(0, 0, window.windowWidth, window.windowHeight);
    glClearColor(geom::redOf(window.bars) / 255.0f, geom::greenOf(window.bars) / 255.0f, geom::blueOf(window.bars) / 255.0f,
                 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // The bars are already cleared at this point, so a copy that did not build still leaves the
    // window in their colour. A negative position would not be a valid attribute index.
    if (!copy.program->ok() || copy.position < 0) return;
    // GL's viewport counts rows from the bottom.
    const geom::Rectangle& a = window.area;
    // The area's bottom edge becomes the viewport's lower edge: in a window 600 high, an area
    // whose bottom is at 500 starts at row 100.
    glViewport(GLint(a.x), GLint(window.windowHeight - a.bottom()), GLsizei(a.width), GLsizei(a.height));
    glUseProgram(copy.program->id());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, target->texture());
    glUniform1i(copy.image, 0);
    glBindBuffer(GL_ARRAY_BUFFER, quad->id());
    glEnableVertexAttribArray(GLuint(copy.position));
    glVertexAttribPointer(GLuint(copy.position), 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glDisableVertexAttribArray(GLuint(copy.position));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
}

} // namespace platform::render::gles2
