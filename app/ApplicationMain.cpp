#include "app/ApplicationMain.h"

#include "app/ManifestResources.h"
#include "platform/app/Backend.h"
#include "platform/app/EmbeddedResources.h"
#include "platform/image/ImageCodec.h"
#include "platform/app/System.h"
#include "platform/device/DeviceScreen.h"
#include "zorvane/Config.h"
#include "zorvane/Engine.h"
#include "zorvane/Input.h"
#include "zorvane/models/Joystick.h"
#include "zorvane/lang/TextError.h"
#include "zorvane/lang/ValueMap.h"

#include <cstdio>
#include <stdexcept>

namespace app {

using zorvane::Config;
using zorvane::Input;
using zorvane::lang::Value;

namespace {

constexpr const char* PROJECT_NAME = "Gloamwhirl";

void checkStage()
{
    // Everything the screen set-up computes divides by the stage size.
    if (Config::stageWidth <= 0 || Config::stageHeight <= 0) {
        throw zorvane::lang::TextError("Invalid configuration: stageWidth and stageHeight must be positive.");
    }
}

void emulateDevice(const ProgramOptions& options)
{
    platform::device::DeviceScreen screen = platform::device::deviceScreen();
    if (options.windowWidth) screen.width = *options.windowWidth;
    if (options.windowHeight) screen.height = *options.windowHeight;
    if (options.insets) screen.insets = *options.insets;
    platform::device::setDeviceScreen(screen);
}

void countFrames(int limit)
{
    auto seen = std::make_shared<int>(0);
    ApplicationMain::app->onEnterFrame.push_back([seen, limit] {
        if (++*seen >= limit) ApplicationMain::app->quit(0);
    });
}

} // namespace

int ApplicationMain::main()
{
    Universal::setupTracing(true);
    // The audio session switches to its mixing ambient category here once the audio service exists.
    Config::load();
    checkStage();
    Input::loadInputConfig();
    Universal::setupTracing();
    return create(Value());
}

int ApplicationMain::create(const Value& config)
{
    platform::app::setEnvironmentVariable("SDL_IOS_ORIENTATIONS", orientationText(Config::autorotate, Config::landscape));

    emulateDevice(options);
    auto started = platform::app::createApplication({.headless = options.headless});
    if (!started.application) throw std::runtime_error("No application backend starts: " + started.failures);
    if (!started.fellBack.empty()) std::printf("No display can be used (%s): running headless.\n", started.fellBack.c_str());
    app = std::move(started.application);
    if (options.assets) app->assets().setAssetFolder(*options.assets);

    ManifestResources::init(app->assets(), config);

    app->meta = {{"build", "17"},
                 {"company", "Zorvane"},
                 {"file", PROJECT_NAME},
                 {"name", PROJECT_NAME},
                 {"packageName", "com.zorvane.gloamwhirl"},
                 {"version", "2.0.0"}};

    platform::app::WindowAttributes attributes = windowAttributes(Config::antialias);
    if (!app->window() && !config.isNull()) applyWindowOverrides(attributes, config);
    platform::app::Window* window = app->createWindow(attributes);
    if (!window) throw std::runtime_error("Cannot create the window.");
    // Uncaught errors of the display list's handlers are reported here in debug mode once the
    // display list exists.

    Universal::initWindow(window);
    platform::display::StagePtr stage = app->stage();
    universal = Universal::create();
    stage->addChild(universal);

    applyPreloadList(platform::app::embeddedConfigText("config/preloadPaths.txt").value_or(""));

    preloader = scripts::ZorvanePreloader::create(*stage);
    preloader->onComplete.push_back([root = universal] { root->preloaderComplete(); });
    app->preloader().onProgress.push_back([](int loaded, int total) { preloader->onUpdate(loaded, total); });
    app->preloader().onComplete.push_back([] { preloader->onLoaded(); });

    for (const auto& library : ManifestResources::preloadLibraries) app->preloader().addLibrary(library);
    for (const auto& name : ManifestResources::preloadLibraryNames) app->preloader().addLibraryName(name);
    app->preloader().start();

    if (options.frames) countFrames(*options.frames);
    return app->exec();
}

void ApplicationMain::reloadGame()
{
    const auto listeners = reloadListeners;
    for (const auto& listener : listeners) listener();
    // The other classes' statics are reset here, in the restart's order, as they are built;
    // the engine's come last because it takes the old engine's listeners off the stage.
    zorvane::Input::resetStatics();
    zorvane::models::Joystick::resetStatics();
    zorvane::Engine::resetStatics();
    zorvane::Input::loadInputConfig();
    universal.reset();
    universal = std::make_shared<Universal>();
    universal->onAdded();
    universal->preloaderComplete();
}

int ApplicationMain::shutdown(int result)
{
    if (app && options.screenshot) {
        const auto shot = app->capture();
        if (!shot || !platform::image::savePngFile(*shot, options.screenshot->string())) {
            std::printf("Cannot write the screenshot %s\n", options.screenshot->c_str());
            if (result == 0) result = 1;
        }
    }
    resetStatics();
    return result;
}

void ApplicationMain::resetStatics()
{
    preloader.reset();
    universal.reset();
    reloadListeners.clear();
    Universal::resetStatics();
    app.reset();
}

std::string ApplicationMain::orientationText(bool autorotate, bool landscape)
{
    if (autorotate) return landscape ? "LandscapeLeft LandscapeRight" : "Portrait PortraitUpsideDown";
    return landscape ? "LandscapeLeft" : "Portrait";
}

platform::app::WindowAttributes ApplicationMain::windowAttributes(bool antialias)
{
    return {
        .resizable = false,
        .allowHighDPI = true,
        .width = 0,
        .height = 0,
        .fullscreen = true,
        .maximized = false,
        .minimized = false,
        .x = std::nullopt,
        .y = std::nullopt,
        .element = std::nullopt,
        .title = PROJECT_NAME,
        .alwaysOnTop = false,
        .borderless = false,
        .hidden = false,
        .frameRate = 65,
        .parameters = zorvane::lang::makeMap(),
        .context = {.stencil = true,
                    .depth = true,
                    .colorDepth = 32,
                    .background = 0,
                    .vsync = true,
                    .antialiasing = antialias ? 2 : 0,
                    .type = std::nullopt,
                    .hardware = true},
    };
}

void ApplicationMain::applyWindowOverrides(platform::app::WindowAttributes& attributes, const Value& config)
{
    const auto record = config.map();
    if (!record) return;
    for (const auto& [name, value] : *record) {
        if (!platform::app::setWindowAttribute(attributes, name, value)) {
            platform::app::setContextAttribute(attributes.context, name, value);
        }
    }
}

void ApplicationMain::applyPreloadList(const std::string& text)
{
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        for (std::size_t at = line.find("IMG_BASE"); at != std::string::npos; at = line.find("IMG_BASE", at)) {
            line.replace(at, 8, zorvane::Engine::IMG_BASE);
            at += zorvane::Engine::IMG_BASE.size();
        }
        for (const auto& library : ManifestResources::preloadLibraries) library->markForPreload(line);
    }
}

void ApplicationMain::engineNotBuilt()
{
    std::printf("The asset libraries are loaded; the engine is not built yet, so the game stops here.\n");
    std::fflush(stdout);
    if (app) app->quit(0);
}

} // namespace app
