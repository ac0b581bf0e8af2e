#pragma once

#include <GLES2/gl2.h>

#include <string>
#include <utility>

namespace platform::render::gles2 {

// Owners of GL objects. Each must be destroyed while its context is current.

class GlTexture {
public:
    GlTexture();
    ~GlTexture();
    GlTexture(GlTexture&& other) noexcept : name(std::exchange(other.name, 0)) {}
    GlTexture& operator=(GlTexture&& other) noexcept;
    GLuint id() const { return name; }

private:
    GLuint name = 0;
};

class GlBuffer {
public:
    GlBuffer();
    ~GlBuffer();
    GlBuffer(const GlBuffer&) = delete;
    GlBuffer& operator=(const GlBuffer&) = delete;
    GLuint id() const { return name; }

private:
    GLuint name = 0;
};

// A texture with a framebuffer drawing into it (and an 8-bit stencil buffer for clipping):
// a group layer, a capture for a full-screen shader pass, or any render-to-texture.
// Contents start undefined.
class RenderTarget {
public:
    RenderTarget(int width, int height);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    bool complete() const { return isComplete; }
    int width() const { return w; }
    int height() const { return h; }
    GLuint texture() const { return colour.id(); }
    GLuint framebuffer() const { return fbo; }

private:
    int w;
    int h;
    GlTexture colour;
    GLuint fbo = 0;
    GLuint stencil = 0;
    bool isComplete = false;
};

// A linked vertex + fragment program. Compile and link errors are kept, not thrown.
class ShaderProgram {
public:
    ShaderProgram(const char* vertexSource, const char* fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    bool ok() const { return program != 0; }
    // The compiler's or linker's message when !ok().
    const std::string& error() const { return message; }
    GLuint id() const { return program; }
    GLint uniform(const char* name) const { return glGetUniformLocation(program, name); }
    GLint attribute(const char* name) const { return glGetAttribLocation(program, name); }

private:
    GLuint program = 0;
    std::string message;
};

} // namespace platform::render::gles2
