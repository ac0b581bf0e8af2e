#pragma once

// What the OpenGL ES 2 benchmarks share: a headless context and a renderer on it, and the
// frame rate printed as one line.

#include "platform/render/gles2/GlContext.h"
#include "platform/render/gles2/Gles2Renderer.h"

#include <GLES2/gl2.h>

#include <cstdio>
#include <string>

namespace bench {

// Prints "<name> <frames per second> fps" for `measure` (renderer, present) run on a renderer over
// a headless context of width x height pixels, each frame finished on the GPU. Returns the
// program's exit code: 1 when there is no GL.
template <class Measure>
int printGlFramesPerSecond(const char* name, int width, int height, Measure measure)
{
    std::string why;
    auto context = platform::render::gles2::GlContext::createHeadless(width, height, &why);
    auto renderer = context ? platform::render::gles2::Gles2Renderer::create(&why) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "no GL renderer: %s\n", why.c_str());
        return 1;
    }
    double fps = measure(*renderer, [] { glFinish(); });
    std::printf("%s %.1f fps\n", name, fps);
    // The renderer's GL objects go while their context is still current.
    renderer.reset();
    return 0;
}

} // namespace bench
