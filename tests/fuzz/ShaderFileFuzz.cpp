// Shader files over arbitrary text: a ".glslx" document either gives its programs or is
// traced and refused, whatever its elements, sections and nesting; it never crashes.
#include "zorvane/graphics/shaders/ShaderFile.h"
#include "zorvane/lang/Trace.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = [] {
        zorvane::lang::setTraceFunction(zorvane::lang::silentTraceFunction());
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)zorvane::graphics::shaders::parseShaderFile("assets/data/fuzz.glslx", text, "vertex");
    return 0;
}
