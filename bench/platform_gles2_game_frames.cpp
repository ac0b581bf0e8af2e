// The sample game's own frames on the OpenGL ES 2 renderer as a player without a fast GPU
// meets them: the title, the first level-select page, level 1 and level 25, headless at
// 640 x 960 in a window made with the game's own attributes (its 2-sample multisampling), on
// Mesa's software rasteriser where there is no GPU. Per scene:
//   <scene>_overdraw       pixels shaded per frame / screen pixels
//   <scene>_cleared        pixels cleared per frame / screen pixels
//   <scene>_copied         pixels of the frame copied per frame / screen pixels
//   <scene>_readbacks      copies of the frame per frame
//   <scene>_frame_per_quad frame time / the time of one screen-sized textured quad drawn in
//                          the same window
//   <scene>_cpu_ratio      process CPU time of the GL frame / that of the software renderer
//                          drawing the same frame
#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/ApplicationMain.h"
#include "native/NativeLibraries.h"
#include "platform/app/MainQueue.h"
#include "platform/app/sdl/SdlWindow.h"
#include "platform/device/DeviceScreen.h"
#include "platform/display/Stage.h"
#include "platform/render/gles2/Gles2Renderer.h"
#include "platform/render/gles2/GlResources.h"
#include "platform/render/software/SoftwareRenderer.h"
#include "scripts/ScriptClasses.h"
#include "zorvane/Config.h"
#include "zorvane/Engine.h"
#include "zorvane/EngineClasses.h"
#include "zorvane/EngineReset.h"
#include "zorvane/EngineRoot.h"
#include "zorvane/io/Assets.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/native/NativeClasses.h"
#include "zorvane/utils/Random.h"
#include "zorvane/utils/SharedObject.h"

namespace {

namespace fs = std::filesystem;
using platform::render::gles2::Gles2Renderer;

constexpr int WIDTH = 640;
constexpr int HEIGHT = 960;
// Logic steps before measuring: the entrance animations of every scene are over by then.
constexpr int SETTLE_STEPS = 200;
constexpr int FRAMES = 40;
// Quads timed after each frame; the machine may be busier at one moment than another, so
// each frame is compared with quads drawn right after it.
constexpr int QUADS = 3;

struct SceneRun {
    const char* name;
    int32_t id;
};
constexpr SceneRun SCENES[] = {{"title", 17}, {"level_select", 16}, {"level_1", 1}, {"level_25", 25}};

// The game's root at 640 x 960: a logical stage of 320 x 480 drawn from the 2x assets at scale 1.
class GameRoot : public zorvane::EngineRoot {
public:
    void initScreen(bool) override {}
    double viewWidth() const override { return WIDTH / 2.0; }
    double viewHeight() const override { return HEIGHT / 2.0; }
};

double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double wallSeconds()
{
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One screen-sized textured quad, drawn as the renderer draws an image (premultiplied colour
// blended over the frame), timed to the end of its drawing: the yardstick of a frame's cost.
class ScreenQuad {
public:
    ScreenQuad()
        : program(R"(
attribute vec2 aPosition;
varying vec2 vTexCoord;
void main() {
    vTexCoord = aPosition * 0.5 + 0.5;
    gl_Position = vec4(aPosition, 0.0, 1.0);
})",
                  R"(
precision mediump float;
uniform sampler2D uTexture;
varying vec2 vTexCoord;
void main() {
    gl_FragColor = texture2D(uTexture, vTexCoord);
})")
    {
        std::vector<uint8_t> pixels(size_t(WIDTH) * HEIGHT * 4);
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(i % 4 == 3 ? 255 : (i * 7) & 0xFF);
        glBindTexture(GL_TEXTURE_2D, texture.id());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, WIDTH, HEIGHT, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }

    // Seconds for one quad: the median of `count` quads, each finished before the next.
    double seconds(int count)
    {
        static const float corners[] = {-1, -1, 1, -1, -1, 1, -1, 1, 1, -1, 1, 1};
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, WIDTH, HEIGHT);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_STENCIL_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(program.id());
        glUniform1i(program.uniform("uTexture"), 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture.id());
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        const GLuint slot = GLuint(program.attribute("aPosition"));
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(slot, 2, GL_FLOAT, GL_FALSE, 0, corners);
        std::vector<double> times;
        glFinish();
        for (int i = 0; i < count; ++i) {
            const double start = wallSeconds();
            glDrawArrays(GL_TRIANGLES, 0, 6);
            glFinish();
            times.push_back(wallSeconds() - start);
        }
        glDisableVertexAttribArray(slot);
        glUseProgram(0);
        return median(times);
    }

private:
    platform::render::gles2::ShaderProgram program;
    platform::render::gles2::GlTexture texture;
};

struct Figures {
    double overdraw = 0.0;
    double cleared = 0.0;
    double copied = 0.0;
    double readbacks = 0.0;
    double framePerQuad = 0.0;
    double cpuRatio = 0.0;
};

// The scene `id` of the sample pack in `assets`, settled, then drawn frame after frame by both
// renderers; the game moves one logic step between frames.
Figures measureScene(int32_t id, const fs::path& assets, const std::string& config, Gles2Renderer& gl,
                     ScreenQuad& yardstick)
{
    zorvane::resetEngineStatics();
    zorvane::io::Assets::resetStatics();
    zorvane::Config::resetStatics();
    zorvane::Config::loadFromString(config, false);
    zorvane::Config::initSceneID = id;
    zorvane::io::Assets::setRoot(assets.parent_path().string());
    zorvane::Engine::IMG_BASE = "2x";
    zorvane::Engine::SCALE = 2;
    zorvane::utils::Random::seed(7);
    double now = 0;
    zorvane::Engine::timer = [&now] { return now; };
    auto stage = platform::display::Stage::create(WIDTH, HEIGHT);
    zorvane::Engine::stage = stage;
    auto root = std::make_shared<GameRoot>();
    stage->addChild(root);
    zorvane::Engine::create(root);
    auto step = [&] {
        now += zorvane::Engine::STEP_SIZE;
        platform::app::runPostedWork();
        if (zorvane::Engine::engine) zorvane::Engine::engine->onUpdate();
    };
    for (int i = 0; i < SETTLE_STEPS; ++i) step();

    const platform::render::FrameSetup setup{.width = WIDTH, .height = HEIGHT, .background = 0xFF000000};
    platform::render::software::SoftwareRenderer software;
    gl.render(*stage, setup); // uploads its images before the timing starts
    glFinish();
    software.render(*stage, setup);
    Figures figures;
    std::vector<double> framePerQuad;
    double glCpu = 0.0, softwareCpu = 0.0;
    for (int frame = 0; frame < FRAMES; ++frame) {
        step();
        const double wall = wallSeconds(), cpu = cpuSeconds();
        gl.render(*stage, setup);
        glFinish();
        const double frameSeconds = wallSeconds() - wall;
        glCpu += cpuSeconds() - cpu;
        framePerQuad.push_back(frameSeconds / yardstick.seconds(QUADS));
        const auto& stats = gl.statistics();
        const double screens = double(WIDTH) * HEIGHT * FRAMES;
        figures.overdraw += stats.shadedPixels / screens;
        figures.cleared += stats.clearedPixels / screens;
        figures.copied += stats.copiedPixels / screens;
        figures.readbacks += double(stats.frameCopies) / FRAMES;
        const double softwareStart = cpuSeconds();
        software.render(*stage, setup);
        softwareCpu += cpuSeconds() - softwareStart;
    }
    figures.framePerQuad = median(framePerQuad);
    figures.cpuRatio = glCpu / softwareCpu;

    stage->removeChild(root);
    zorvane::resetEngineStatics();
    zorvane::Engine::timer = nullptr;
    return figures;
}

} // namespace

int main()
{
#ifndef ZORVANE_SAMPLE_ASSETS
    std::fprintf(stderr, "this build makes no sample pack\n");
    return 1;
#else
    zorvane::lang::setTraceFunction(zorvane::lang::silentTraceFunction());
    const fs::path saves = fs::temp_directory_path() / "platform_gles2_game_frames_bench";
    fs::remove_all(saves);
    zorvane::utils::SharedObject::setStorageFolder(saves);
    native::registerNativeLibraries();
    zorvane::registerEngineClasses();
    scripts::registerScriptClasses();
    zorvane::native::loadNativePrimitives();
    const std::string config = readFile(fs::path(ZORVANE_SOURCE_DIR) / "app/config/game-config.json");
    zorvane::Config::loadFromString(config, false);

    // The game's own window, emulating its phone screen, offscreen.
    platform::device::DeviceScreen screen;
    screen.width = WIDTH;
    screen.height = HEIGHT;
    platform::device::setDeviceScreen(screen);
    if (SDL_VideoInit("offscreen") != 0) {
        std::fprintf(stderr, "no offscreen video: %s\n", SDL_GetError());
        return 1;
    }
    int result = 0;
    {
        std::unique_ptr<platform::app::sdl::SdlWindow> window;
        try {
            // The game's window as a run without a display makes it: the emulated screen's size.
            platform::app::WindowAttributes attributes = app::ApplicationMain::windowAttributes(zorvane::Config::antialias);
            attributes.fullscreen = false;
            window = std::make_unique<platform::app::sdl::SdlWindow>(attributes, platform::app::Application::Placement{},
                                                                     WIDTH, HEIGHT);
        } catch (const std::exception& failure) {
            std::fprintf(stderr, "no window: %s\n", failure.what());
            SDL_VideoQuit();
            return 1;
        }
        std::string why;
        auto gl = Gles2Renderer::create(&why);
        if (!gl) {
            std::fprintf(stderr, "no GL renderer: %s\n", why.c_str());
            result = 1;
        } else {
            GLint samples = 0;
            glGetIntegerv(GL_SAMPLES, &samples);
            std::fprintf(stderr, "%d x %d, %d samples per pixel\n", window->pixelWidth(), window->pixelHeight(),
                         int(samples));
            ScreenQuad yardstick;
            for (const SceneRun& scene : SCENES) {
                const Figures f = measureScene(scene.id, ZORVANE_SAMPLE_ASSETS, config, *gl, yardstick);
                std::printf("platform_gles2_game_frames_%s_overdraw %.2f screens\n", scene.name, f.overdraw);
                std::printf("platform_gles2_game_frames_%s_cleared %.2f screens\n", scene.name, f.cleared);
                std::printf("platform_gles2_game_frames_%s_copied %.2f screens\n", scene.name, f.copied);
                std::printf("platform_gles2_game_frames_%s_readbacks %.2f per_frame\n", scene.name, f.readbacks);
                std::printf("platform_gles2_game_frames_%s_frame_per_quad %.2f quads\n", scene.name, f.framePerQuad);
                std::printf("platform_gles2_game_frames_%s_cpu_ratio %.2f x\n", scene.name, f.cpuRatio);
                std::fflush(stdout);
            }
            gl.reset(); // its GL objects go while the context is still there
        }
    }
    SDL_VideoQuit();
    zorvane::utils::SharedObject::reset();
    fs::remove_all(saves);
    return result;
#endif
}
