/*
 * Builds a GL program if a context is current and passes each line of its report to the trace.
 */
#include "zorvane/graphics/shaders/Shader.h"

#include "platform/render/gles2/GlQueries.h"
#include "zorvane/lang/Trace.h"

namespace zorvane::graphics::shaders {

Shader::Shader(const std::vector<platform::render::gles2::ShaderSource>& sources)
{
    if (!platform::render::gles2::contextIsCurrent()) {
        lang::trace("No GL context: shader programs are built only where the GL renderer draws.");
        // program stays null, which linked, attribute, uniform and bind each check.
        return;
    }
    program = std::make_unique<platform::render::gles2::GlProgram>(sources);
    for (const std::string& line : program->report())
        lang::trace(line);
}

Shader::~Shader() = default;

// Without a program this does nothing, and whatever was bound before stays bound.
void Shader::bind() const
{
    if (program)
        program->bind();
}

} // namespace zorvane::graphics::shaders
