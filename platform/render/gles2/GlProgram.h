#pragma once

#include <GLES2/gl2.h>

#include <string>
#include <vector>

namespace platform::render::gles2 {

// One stage of a program: its source and whether it is the fragment stage.
struct ShaderSource {
    std::string text;
    bool fragment = false;
};

// Compiles one shader. 0 when it does not compile: the compiler's log lands in `log` and the
// shader object is freed.
GLuint compileShader(GLenum kind, const char* source, std::string& log);
// The compiler's or linker's message for a shader (isProgram false) or a program.
std::string infoLogOf(GLuint id, bool isProgram);

// A program built from any number of stages, in their order. A stage that does not compile
// ends the build there: the program stays unlinked. What went wrong is kept in report(), line
// by line, in the order it happened. The program and its shaders are freed with this object,
// which must go while its context is current.
class GlProgram {
public:
    explicit GlProgram(const std::vector<ShaderSource>& stages);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool linked() const { return isLinked; }
    GLuint id() const { return program; }
    // -1 for a name the program lacks, and for every name of a program that did not link.
    GLint attribute(const std::string& name) const;
    GLint uniform(const std::string& name) const;
    void bind() const { glUseProgram(program); }
    // For a stage that did not compile: its log, then "From source:\n" and its text. For a
    // link failure: the link log, "VALIDATE_STATUS: <n>", "ERROR: <GL error code>".
    const std::vector<std::string>& report() const { return lines; }

private:
    GLuint program = 0;
    bool isLinked = false;
    std::vector<std::string> lines;
};

} // namespace platform::render::gles2
