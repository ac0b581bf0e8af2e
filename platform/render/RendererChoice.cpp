#include "platform/render/RendererChoice.h"

#include "platform/render/gles2/Gles2Renderer.h"
#include "platform/render/software/SoftwareRenderer.h"
#include "zorvane/lang/Trace.h"

namespace platform::render {

std::unique_ptr<Renderer> chooseRenderer(std::vector<std::string>* failures)
{
    std::string why;
    if (auto gl = gles2::Gles2Renderer::create(&why))
        return gl;
    zorvane::lang::trace("gles2 renderer did not start: " + why);
    if (failures)
        failures->push_back("gles2: " + why);
#ifdef __EMSCRIPTEN__
    // A page has no other way onto its canvas than WebGL: without it the page says so.
    return nullptr;
#else
    return std::make_unique<software::SoftwareRenderer>();
#endif
}

} // namespace platform::render
