// 300 physics crates over a 100 x 150 tile layer in a 960 x 640 view: whole frames (the
// engine's frame handler with one logic step and its drawing pass, then the renderer drawing
// the stage) per second headless, for the software renderer and for the OpenGL ES 2 renderer
// (skipped where no headless GL context can be made), and the engine's logic step against the
// bare library stepping the same bodies.
#include <GLES2/gl2.h>

#include <cstdio>
#include <functional>
#include <string>

#include "EngineBenchGame.h"
#include "platform/render/gles2/GlContext.h"
#include "platform/render/gles2/Gles2Renderer.h"
#include "platform/render/software/SoftwareRenderer.h"
#include "zorvane/lang/Trace.h"

namespace {

constexpr int WARM_UP = 20;
constexpr int FRAMES = 200;
constexpr int STEPS = 300;

double now = 0;

// Frames per second of the engine's frames drawn by the renderer; `finish` waits for it.
double framesPerSecond(const std::filesystem::path& folder, platform::render::Renderer& renderer,
                       const std::function<void()>& finish)
{
    zorvane::Engine::timer = [] { return now; };
    bench::BenchEngine run(folder);
    const platform::render::FrameSetup setup{.width = bench::VIEW_WIDTH, .height = bench::VIEW_HEIGHT};
    auto frame = [&] {
        now += zorvane::Engine::STEP_SIZE;
        run.engine->onUpdate();
        renderer.render(*run.stage, setup);
        finish();
    };
    for (int i = 0; i < WARM_UP; ++i) frame();
    const double seconds = bench::secondsFor(FRAMES, frame);
    zorvane::Engine::timer = nullptr;
    return FRAMES / seconds;
}

} // namespace

int main()
{
    zorvane::lang::setTraceFunction(zorvane::lang::silentTraceFunction());
    const auto folder = std::filesystem::temp_directory_path() / "engine_busy_frame_bench";
    if (auto error = bench::writeBenchGame(bench::busyGame(100, 150), folder)) {
        std::fprintf(stderr, "%s\n", error->c_str());
        return 1;
    }
    platform::render::software::SoftwareRenderer software;
    std::printf("engine_busy_frame_software_fps %.1f fps\n", framesPerSecond(folder, software, [] {}));

    std::string why;
    auto context = platform::render::gles2::GlContext::createHeadless(bench::VIEW_WIDTH, bench::VIEW_HEIGHT, &why);
    auto gl = context ? platform::render::gles2::Gles2Renderer::create(&why) : nullptr;
    if (gl) {
        std::printf("engine_busy_frame_gles2_fps %.1f fps\n", framesPerSecond(folder, *gl, [] { glFinish(); }));
        gl.reset();
    } else {
        std::fprintf(stderr, "no GL renderer: %s\n", why.c_str());
    }

    const double ratio = bench::logicStepRatio(folder, 3, STEPS);
    std::filesystem::remove_all(folder);
    std::printf("engine_busy_frame_logic_step_ratio %.3f x\n", ratio);
    return 0;
}
