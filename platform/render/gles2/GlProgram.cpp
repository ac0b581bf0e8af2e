/*
 * Compiles shader stages, links them into one program and keeps the messages of whatever failed.
 * The constructor does the whole build and stops at the first stage that does not compile; name
 * lookups afterwards depend on whether the link succeeded. The compile and log helpers stand apart
 * from the class, so other code can use them on plain shader ids.
 */
#include "platform/render/gles2/GlProgram.h"

#include <algorithm>

namespace platform::render::gles2 {

std::string infoLogOf(GLuint id, bool isProgram)
{
    GLint length = 0;
    (isProgram ? glGetProgramiv : glGetShaderiv)(id, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the closing zero and is 0 when there is no log; at least one
    // zeroed char keeps data() a valid empty string.
    std::vector<char> log(size_t(std::max(length, 1)));
    (isProgram ? glGetProgramInfoLog : glGetShaderInfoLog)(id, GLsizei(log.size()), nullptr, log.data());
    return log.data();
}

GLuint compileShader(GLenum kind, const char* source, std::string& log)
{
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        log = infoLogOf(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GlProgram::GlProgram(const std::vector<ShaderSource>& stages)
{
    program = glCreateProgram();
    for (const ShaderSource& stage : stages) {
        std::string log;
        GLuint shader = compileShader(stage.fragment ? GL_FRAGMENT_SHADER : GL_VERTEX_SHADER, stage.text.c_str(), log);
        if (!shader) {
            lines.push_back(log);
            lines.push_back("From source:\n" + stage.text);
            // The program object exists but stays unlinked; the destructor frees it, along with
            // the stages attached so far.
            return;
        }
        // Flagged for deletion at once: GL frees it together with the program.
        glAttachShader(program, shader);
        glDeleteShader(shader);
    }
    glLinkProgram(program);
    GLint status = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &status);
    isLinked = status != 0;
    if (isLinked)
        return;
    GLint validated = 0;
    glGetProgramiv(program, GL_VALIDATE_STATUS, &validated);
    // Order matters to readers of report(): link log, validation status, then one GL error code,
    // which glGetError() also clears.
    lines.push_back(infoLogOf(program, true));
    lines.push_back("VALIDATE_STATUS: " + std::to_string(validated));
    lines.push_back("ERROR: " + std::to_string(glGetError()));
}

GlProgram::~GlProgram() { glDeleteProgram(program); }

GLint GlProgram::attribute(const std::string& name) const
{
    // Asking GL about an unlinked program would record a GL error, so the answer is given without
    // a call.
    return isLinked ? glGetAttribLocation(program, name.c_str()) : -1;
}

GLint GlProgram::uniform(const std::string& name) const
{
    return isLinked ? glGetUniformLocation(program, name.c_str()) : -1;
}

} // namespace platform::render::gles2
