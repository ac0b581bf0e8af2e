// Frames per second of the OpenGL ES 2 renderer drawing 2,000 tiles and 300 sprites into a
// headless context (Mesa's software rasteriser where there is no GPU).
#include "PlatformBenchScene.h"

#include "platform/render/gles2/GlContext.h"
#include "platform/render/gles2/Gles2Renderer.h"

#include <GLES2/gl2.h>

#include <string>

int main()
{
    std::string why;
    auto context = platform::render::gles2::GlContext::createHeadless(320, 480, &why);
    auto renderer = context ? platform::render::gles2::Gles2Renderer::create(&why) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "no GL renderer: %s\n", why.c_str());
        return 1;
    }
    double fps = bench::measureFramesPerSecond(*renderer, [] { glFinish(); });
    std::printf("platform_gles2_fps %.1f fps\n", fps);
    renderer.reset();
    return 0;
}
