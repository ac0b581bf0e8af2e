#include "platform/app/sdl/SdlApplication.h"

#include "platform/app/Backend.h"
#include "platform/app/MainQueue.h"
#include "platform/app/sdl/SdlInput.h"
#include "platform/audio/AudioOutput.h"
#include "platform/app/sdl/SdlWindow.h"
#include "platform/device/DeviceScreen.h"
#include "platform/display/Event.h"
#include "platform/render/RendererChoice.h"
#ifdef __EMSCRIPTEN__
#include "platform/app/sdl/web/PageLoop.h"
#endif
#include "zorvane/lang/Trace.h"

#include "platform/device/desktop/DesktopServices.h"

#include <algorithm>
#include <atomic>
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

std::atomic<bool> hungUp{false};

void noteHangUp(int) { hungUp = true; }

} // namespace

SdlApplication::SdlApplication(const char* videoDriver)
{
    hungUp = false;
    struct sigaction hangUp {};
    hangUp.sa_handler = noteHangUp;
    sigemptyset(&hangUp.sa_mask);
    sigaction(SIGHUP, &hangUp, &hangUpBefore);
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
        sigaction(SIGHUP, &hangUpBefore, nullptr);
        throw;
    }
#ifdef __EMSCRIPTEN__
    // The page's own services, read before the window and the screen set-up.
    web::preparePage();
#endif
}

SdlApplication::~SdlApplication()
{
    // The renderer's GL objects go while their context is still there.
    renderer.reset();
    input.reset();
    windowStage.reset();
    mainWindow.reset();
    device::desktop::showAlertsWith(nullptr);
    SDL_QuitSubSystem(SDL_INIT_TIMER | SDL_INIT_EVENTS);
    sigaction(SIGHUP, &hangUpBefore, nullptr);
}

geom::Rectangle SdlApplication::usableDisplayArea() const
{
    const int display = mainWindow ? std::max(SDL_GetWindowDisplayIndex(mainWindow->sdlWindow()), 0) : 0;
    SDL_Rect area{};
    if (SDL_GetDisplayUsableBounds(display, &area) != 0 && SDL_GetDisplayBounds(display, &area) != 0) return {};
    return {double(area.x), double(area.y), double(area.w), double(area.h)};
}

Window* SdlApplication::createWindow(const WindowAttributes& attributes)
{
    if (mainWindow) return mainWindow.get();
    // A size of 0 is the screen's: on the desktop the screen is the emulated device's, whatever
    // size the window that shows it has.
    const auto& device = platform::device::deviceScreen();
    const int stageWidth = attributes.width > 0 ? attributes.width : device.width;
    const int stageHeight = attributes.height > 0 ? attributes.height : device.height;
    failedWindow.clear();
    try {
        mainWindow = std::make_unique<SdlWindow>(attributes, placement, stageWidth, stageHeight);
    } catch (const std::runtime_error& error) {
        failedWindow = error.what();
        zorvane::lang::trace(failedWindow);
        return nullptr;
    }
    // The stage is drawn at its own size before it is fitted to the window.
    if (stageWidth > mainWindow->largestSide() || stageHeight > mainWindow->largestSide()) {
        const std::string limit = std::to_string(mainWindow->largestSide());
        failedWindow = "the screen of " + std::to_string(stageWidth) + " x " + std::to_string(stageHeight) +
                       " pixels is larger than the renderer can draw (" + limit + " x " + limit + " at most)";
        zorvane::lang::trace(failedWindow);
        mainWindow.reset();
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && SDL_strcmp(driver, "offscreen") != 0 && SDL_strcmp(driver, "dummy") != 0) {
        // The window system's message box, over the game's window; the game waits for its OK.
        device::desktop::showAlertsWith([window = mainWindow->sdlWindow()](const std::string& title, const std::string& message) {
            return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, title.c_str(), message.c_str(), window) == 0;
        });
    }
    std::vector<std::string> failures;
    renderer = render::chooseRenderer(&failures);
    windowStage = display::Stage::create(stageWidth, stageHeight, attributes.frameRate > 0 ? attributes.frameRate : 60,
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

bool SdlApplication::switchesFullscreen(const SDL_Event& event)
{
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return false;
    const SDL_Keysym& key = event.key.keysym;
    const bool f11 = key.sym == SDLK_F11;
    const bool altEnter = key.sym == SDLK_RETURN && (key.mod & KMOD_ALT) != 0;
    if (!f11 && !altEnter) return false;
#ifdef __EMSCRIPTEN__
    // The page switches full screen itself (the Fullscreen API needs the key's own event).
    return true;
#endif
    if (event.type == SDL_KEYDOWN && !event.key.repeat && mainWindow) {
        mainWindow->switchFullscreen(!mainWindow->showsFullscreen());
        reportWindowChanges(SDL_WINDOWEVENT_NONE);
    }
    return true;
}

void SdlApplication::reportWindowChanges(Uint8 windowEvent)
{
    if (!mainWindow) return;
    const SdlWindow::Changes changes = mainWindow->noticeChanges(windowEvent);
    const bool resized = windowEvent == SDL_WINDOWEVENT_SIZE_CHANGED;
    windowAway = changes.away;
    updateAway();
    if (changes.fullscreen && *changes.fullscreen) {
        const auto listeners = mainWindow->onFullScreen;
        for (const auto& listener : listeners) listener();
    }
    // Out of full screen the window has its own size again, whether or not the size changed.
    if ((resized || (changes.fullscreen && !*changes.fullscreen)) && windowStage) windowStage->dispatchEvent(display::RESIZE);
}

void SdlApplication::updateAway()
{
    if ((windowAway || pageHidden) == away) return;
    away = windowAway || pageHidden;
    // A phone's game does not play on in the background: frames stop, and so does the sound.
    if (auto* output = audio::audioOutput()) {
        if (away && output->currentContext()) {
            suspendedSound = output->currentContext();
            output->suspendContext(suspendedSound);
        } else if (!away && suspendedSound) {
            if (output->currentContext() == suspendedSound) output->processContext(suspendedSound);
            suspendedSound = nullptr;
        }
    }
}

void SdlApplication::setPageHidden(bool hidden)
{
    pageHidden = hidden;
    updateAway();
}

void SdlApplication::handleWindowEvent(const SDL_WindowEvent& event)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        presses.focusGained(event.timestamp);
        if (windowStage) windowStage->dispatchEvent(display::ACTIVATE);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        presses.focusLost();
        if (windowStage) windowStage->dispatchEvent(display::DEACTIVATE);
        break;
    default: break;
    }
    reportWindowChanges(event.event);
    std::vector<Listener> listeners;
    if (event.event == SDL_WINDOWEVENT_RESTORED) listeners = mainWindow->onRestore;
    if (event.event == SDL_WINDOWEVENT_MAXIMIZED) listeners = mainWindow->onMaximize;
    for (const auto& listener : listeners) listener();
}

void SdlApplication::handleEvents()
{
    if (hungUp.exchange(false)) quit(0);
    // A change of full screen the window system has not shown yet is looked for every frame.
    if (mainWindow && mainWindow->awaitingWindowSystem()) reportWindowChanges(SDL_WINDOWEVENT_NONE);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (switchesFullscreen(event)) continue;
        if (input && mainWindow &&
            deliverInput(event, windowScale(mainWindow->sdlWindow(), windowStage->stageWidth, windowStage->stageHeight),
                         *input, presses)) {
            continue;
        } else if (event.type == SDL_QUIT) {
            quit(0);
        } else if (event.type == SDL_WINDOWEVENT && mainWindow && event.window.windowID == mainWindow->id()) {
            handleWindowEvent(event.window);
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
    setup.width = windowStage->stageWidth;
    setup.height = windowStage->stageHeight;
    setup.background = 0xFF000000u | (windowStage->color & 0xFFFFFFu);
    const int drawableWidth = mainWindow->pixelWidth();
    const int drawableHeight = mainWindow->pixelHeight();
    const StageView view = StageView::fit(setup.width, setup.height, drawableWidth, drawableHeight);
    if (!view.fillsDrawable(drawableWidth, drawableHeight)) {
        setup.onWindow = render::WindowArea{.windowWidth = drawableWidth, .windowHeight = drawableHeight, .area = view.area};
    }
    renderer->render(*windowStage, setup);
}

SdlApplication::Turn SdlApplication::turn()
{
    handleEvents();
    if (!running) return Turn::Stopped;
    // Nothing is shown while away: the caller waits for the window to come back.
    if (away) return Turn::Away;
    // Between frames: answers of the device services, then the ends of sounds.
    runPostedWork();
    audio::pumpAudioOutput();
    if (!running) return Turn::Stopped;
    loader.update();
    const auto listeners = onEnterFrame;
    for (const auto& listener : listeners) {
        if (running) listener();
    }
    if (windowStage && running) windowStage->enterFrame();
    if (!running) return Turn::Stopped;
    renderFrame();
    if (mainWindow) mainWindow->present();
    return Turn::Shown;
}

int SdlApplication::exec()
{
    running = true;
    exitCode = 0;
#ifdef __EMSCRIPTEN__
    // The browser's frame callback makes the turns from now on; the page never waits here.
    web::startPageLoop(*this);
    return 0;
#else
    const int frameRate = mainWindow && mainWindow->attributes().frameRate > 0 ? mainWindow->attributes().frameRate : 60;
    const double frameMs = 1000.0 / frameRate;
    double nextFrame = SDL_GetTicks();
    while (running) {
        const Turn made = turn();
        if (made == Turn::Stopped) break;
        if (made == Turn::Away) {
            // Wait for the window to come back, answering the device services.
            SDL_WaitEventTimeout(nullptr, 100);
            runPostedWork();
            nextFrame = SDL_GetTicks();
            continue;
        }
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
#endif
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
