#include "platform/app/sdl/SdlApplication.h"

#include "platform/app/Backend.h"
#include "platform/app/MainQueue.h"
#include "platform/app/sdl/SdlInput.h"
#include "platform/audio/AudioOutput.h"
#include "platform/app/sdl/SdlWindow.h"
#include "platform/render/RendererChoice.h"
#include "zorvane/lang/Trace.h"

#include <stdexcept>

namespace platform::app::sdl {

namespace {

// SDL's video and the GL driver stay up from the first application until the process ends:
// unloading the driver mid-run gains nothing, and its caches would then look like leaks.
void startVideo(const char* videoDriver)
{
    if (const char* current = SDL_GetCurrentVideoDriver()) {
        if (!videoDriver || SDL_strcmp(current, videoDriver) == 0) return;
        SDL_VideoQuit();
    }
    if (SDL_VideoInit(videoDriver) != 0) {
        const std::string reason = SDL_GetError();
        throw std::runtime_error(reason.empty() ? "no video driver" : reason);
    }
    // One more hold on the driver than the windows take, so closing a window keeps it loaded.
    SDL_GL_LoadLibrary(nullptr);
}

} // namespace

SdlApplication::SdlApplication(const char* videoDriver)
{
    // A finger also moves the mouse (so the mouse state follows the first finger), but the
    // mouse makes no touches here: the stage input lets it stand in for a finger itself.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(std::string("Cannot start SDL: ") + SDL_GetError());
    }
    try {
        startVideo(videoDriver);
    } catch (...) {
        SDL_QuitSubSystem(SDL_INIT_TIMER | SDL_INIT_EVENTS);
        throw;
    }
}

SdlApplication::~SdlApplication()
{
    // The renderer's GL objects go while their context is still there.
    renderer.reset();
    input.reset();
    windowStage.reset();
    mainWindow.reset();
    SDL_QuitSubSystem(SDL_INIT_TIMER | SDL_INIT_EVENTS);
}

Window* SdlApplication::createWindow(const WindowAttributes& attributes)
{
    if (mainWindow) return mainWindow.get();
    try {
        mainWindow = std::make_unique<SdlWindow>(attributes);
    } catch (const std::runtime_error& error) {
        zorvane::lang::trace(error.what());
        return nullptr;
    }
    std::vector<std::string> failures;
    renderer = render::chooseRenderer(&failures);
    windowStage = display::Stage::create(mainWindow->pixelWidth(), mainWindow->pixelHeight(),
                                         attributes.frameRate > 0 ? attributes.frameRate : 60,
                                         attributes.context.background);
    input = std::make_unique<StageInput>(windowStage);
    return mainWindow.get();
}

Window* SdlApplication::window() { return mainWindow.get(); }

void SdlApplication::quit(int code)
{
    exitCode = code;
    running = false;
}

void SdlApplication::handleEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (input && mainWindow && deliverInput(event, windowScale(mainWindow->sdlWindow()), *input)) {
            continue;
        } else if (event.type == SDL_QUIT) {
            quit(0);
        } else if (event.type == SDL_WINDOWEVENT && mainWindow && event.window.windowID == mainWindow->id()) {
            std::vector<Listener> listeners;
            if (event.window.event == SDL_WINDOWEVENT_RESTORED) listeners = mainWindow->onRestore;
            if (event.window.event == SDL_WINDOWEVENT_MAXIMIZED) listeners = mainWindow->onMaximize;
            for (const auto& listener : listeners) listener();
        }
    }
}

void SdlApplication::renderFrame()
{
    if (!mainWindow || !windowStage) return;
    if (!renderer) {
        mainWindow->clear();
        return;
    }
    render::FrameSetup setup;
    setup.width = mainWindow->pixelWidth();
    setup.height = mainWindow->pixelHeight();
    setup.background = 0xFF000000u | (windowStage->color & 0xFFFFFFu);
    renderer->render(*windowStage, setup);
}

int SdlApplication::exec()
{
    running = true;
    exitCode = 0;
    const int frameRate = mainWindow && mainWindow->attributes().frameRate > 0 ? mainWindow->attributes().frameRate : 60;
    const double frameMs = 1000.0 / frameRate;
    double nextFrame = SDL_GetTicks();
    while (running) {
        handleEvents();
        if (!running) break;
        // Between frames: answers of the device services, then the ends of sounds.
        runPostedWork();
        audio::pumpAudioOutput();
        if (!running) break;
        loader.update();
        const auto listeners = onEnterFrame;
        for (const auto& listener : listeners) {
            if (running) listener();
        }
        if (windowStage && running) windowStage->enterFrame();
        if (!running) break;
        renderFrame();
        if (mainWindow) mainWindow->present();
        // Offscreen drawing has no vertical sync to pace it, so wait for the frame's turn.
        nextFrame += frameMs;
        const double now = SDL_GetTicks();
        if (nextFrame > now) {
            SDL_Delay(static_cast<Uint32>(nextFrame - now));
        } else {
            nextFrame = now;
        }
    }
    return exitCode;
}

image::PixelImagePtr SdlApplication::capture()
{
    if (!mainWindow || !renderer) return nullptr;
    // Draw the frame again: after a swap the window's back buffer holds nothing defined.
    renderFrame();
    return renderer->capture();
}

} // namespace platform::app::sdl

namespace platform::app {

StartedApplication createApplication(const BackendChoice& choice)
{
    StartedApplication started;
    if (!choice.headless) {
        try {
            const bool driverChosen = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
            started.application = std::make_unique<sdl::SdlApplication>(nullptr);
            // Without a display SDL settles on drawing offscreen by itself: say so.
            const char* driver = SDL_GetCurrentVideoDriver();
            if (!driverChosen && driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
                started.fellBack = "no display found";
            }
            return started;
        } catch (const std::runtime_error& error) {
            started.fellBack = error.what();
            started.failures = std::string("display: ") + error.what();
        }
    }
    try {
        started.application = std::make_unique<sdl::SdlApplication>("offscreen");
    } catch (const std::runtime_error& error) {
        started.failures += (started.failures.empty() ? "" : "; ") + std::string("offscreen: ") + error.what();
    }
    return started;
}

} // namespace platform::app
