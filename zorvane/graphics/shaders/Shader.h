#pragma once

#include "platform/render/gles2/GlProgram.h"
#include "zorvane/lang/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace zorvane::graphics::shaders {

// One GL program built from a list of stages. What goes wrong (a stage that does not compile,
// a program that does not link) is traced, never thrown: the program then stays unlinked and
// every location asked of it is -1.
class Shader : public lang::Object {
public:
    // Needs a current GL context; without one nothing is built, which is traced.
    explicit Shader(const std::vector<platform::render::gles2::ShaderSource>& sources);
    ~Shader() override;

    bool linked() const { return program && program->linked(); }
    int32_t attribute(const std::string& name) const { return program ? program->attribute(name) : -1; }
    int32_t uniform(const std::string& name) const { return program ? program->uniform(name) : -1; }
    void bind() const;

    // Null when there was no GL context to build it in. Freed with the shader.
    std::unique_ptr<platform::render::gles2::GlProgram> program;
};

} // namespace zorvane::graphics::shaders
