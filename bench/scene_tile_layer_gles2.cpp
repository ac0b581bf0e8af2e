// Frames per second of the OpenGL ES 2 renderer drawing a scrolled 100 x 150 tile layer under
// 300 animated sprites at 640 x 960, into a headless context.
#include "SceneTileLayerBench.h"

#include "platform/render/gles2/GlContext.h"
#include "platform/render/gles2/Gles2Renderer.h"

#include <GLES2/gl2.h>

#include <cstdio>
#include <string>

int main()
{
    std::string why;
    auto context = platform::render::gles2::GlContext::createHeadless(640, 960, &why);
    auto renderer = context ? platform::render::gles2::Gles2Renderer::create(&why) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "no GL renderer: %s\n", why.c_str());
        return 1;
    }
    double fps = bench::framesPerSecond(*renderer, [] { glFinish(); });
    std::printf("scene_tile_layer_gles2_fps %.1f fps\n", fps);
    renderer.reset();
    return 0;
}
