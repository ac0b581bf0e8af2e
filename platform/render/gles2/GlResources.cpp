/*
 * Ties the lifetime of GL textures, buffers, framebuffers and shader programs to C++ objects:
 * constructors create the GL objects and destructors delete them. A render target joins a texture
 * and a stencil buffer under one framebuffer and records whether the driver accepts the
 * combination. A shader program keeps either a linked id or 0 with a message, so callers test the
 * result instead of catching errors.
 */
#include "platform/render/gles2/GlResources.h"

#include "platform/render/gles2/GlProgram.h"

namespace platform::render::gles2 {

GlTexture::GlTexture() { glGenTextures(1, &name); }

GlTexture::~GlTexture()
{
    if (name)
        glDeleteTextures(1, &name);
}

GlTexture& GlTexture::operator=(GlTexture&& other) noexcept
{
    // Without this test, assigning a texture to itself would delete it and keep the dead name.
    if (this != &other) {
        if (name)
            glDeleteTextures(1, &name);
        // The source is left with 0, so its destructor deletes nothing.
        name = std::exchange(other.name, 0);
    }
    return *this;
}

GlBuffer::GlBuffer() { glGenBuffers(1, &name); }
GlBuffer::~GlBuffer() { glDeleteBuffers(1, &name); }

RenderTarget::RenderTarget(int width, int height) : w(width), h(height)
{
    glBindTexture(GL_TEXTURE_2D, colour.id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter needs mipmaps, which this texture lacks; ES 2 also requires
    // edge clamping for sizes that are not powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    GLint previous = 0;
    // The caller's framebuffer is put back at the end, so a target can be made in the middle of
    // drawing. The texture and renderbuffer bindings are not restored.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour.id(), 0);
    glGenRenderbuffers(1, &stencil);
    glBindRenderbuffer(GL_RENDERBUFFER, stencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil);
    // The check applies to the bound framebuffer, so it has to come before the previous one is
    // bound again.
    isComplete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
}

// The colour texture is freed by its own member destructor after this body.
RenderTarget::~RenderTarget()
{
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(1, &stencil);
}

namespace {

GLuint compile(GLenum kind, const char* source, std::string& message)
{
    std::string log;
    GLuint shader = compileShader(kind, source, log);
    if (!shader)
        message = std::string(kind == GL_VERTEX_SHADER ? "vertex program: " : "fragment program: ") + log;
    return shader;
}

} // namespace

ShaderProgram::ShaderProgram(const char* vertexSource, const char* fragmentSource)
{
    GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource, message);
    // The fragment stage is skipped when the vertex stage fails, so the message describes the
    // first failure.
    GLuint fragment = vertex ? compile(GL_FRAGMENT_SHADER, fragmentSource, message) : 0;
    if (!vertex || !fragment) {
        if (vertex)
            glDeleteShader(vertex);
        return;
    }
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only flagged for deletion here; GL frees them with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        // The log has to be read before the program is deleted. Setting the id to 0 is what makes
        // ok() false.
        message = "link: " + infoLogOf(program, true);
        glDeleteProgram(program);
        program = 0;
    }
}

ShaderProgram::~ShaderProgram()
{
    if (program)
        glDeleteProgram(program);
}

} // namespace platform::render::gles2
