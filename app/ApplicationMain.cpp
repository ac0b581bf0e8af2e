/*
 * Starts the program, keeps it running and takes it down again around one set of static members.
 * main loads the configuration and hands over to create, which makes the application, the window
 * and the root sprite, starts the asset preloader and then stays in the event loop. Once the
 * libraries have loaded, the loading screen's completion tells the current root sprite to go on.
 * reloadGame swaps that root for a new one while the application and window live on. shutdown and
 * endWithError both finish in resetStatics, so whatever needs the window or the stage has to
 * happen before it.
 */
#include "app/ApplicationMain.h"

#include "app/DesktopWindow.h"
#include "app/GameReloadActions.h"
#include "app/ManifestResources.h"
#include "app/SaveWarnings.h"
#include "app/SoundCheck.h"
#ifdef __EMSCRIPTEN__
#include "app/web/PageStatus.h"
#endif
#include "platform/app/Backend.h"
#include "platform/app/EmbeddedResources.h"
#include "platform/image/ImageCodec.h"
#include "platform/app/System.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/OutputChoice.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/DeviceScreen.h"
#include "zorvane/Config.h"
#include "zorvane/Engine.h"
#include "zorvane/EngineReset.h"
#include "zorvane/Input.h"
#include "zorvane/io/Assets.h"
#include "zorvane/lang/Function.h"
#include "zorvane/lang/TextError.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/lang/ValueMap.h"
#include "zorvane/native/IOSAudio.h"
#include "zorvane/utils/SharedObject.h"

#include <cstdio>
#include <stdexcept>

namespace app {

using zorvane::Config;
using zorvane::Input;
using zorvane::lang::Value;

namespace {

// Used as the window title and as both the file and name entries of the application's meta.
constexpr const char* PROJECT_NAME = "Gloamwhirl";
// The window's class, as the launcher names it (its StartupWMClass), so that a desktop shows the
// window under the launcher's entry and icon.
constexpr const char* WINDOW_CLASS = "com.zorvane.gloamwhirl";
// The icon the window carries, drawn by the sample-pack builder beside the launcher's.
constexpr const char* WINDOW_ICON = "assets/icons/128x128.png";

// Reads values that Config::load fills in, so main calls it after the load. The throw leaves main
// before create has made a window.
void checkStage()
{
    // Everything the screen set-up computes divides by the stage size.
    if (Config::stageWidth <= 0 || Config::stageHeight <= 0) {
        throw zorvane::lang::TextError("Invalid configuration: stageWidth and stageHeight must be positive.");
    }
}

// Starts from the current device screen, so an option left out keeps its present value: with just
// --insets given, width and height stay as they were. Has to run before DesktopWindow::prepare,
// which takes the window's default and smallest sizes from this screen.
void emulateDevice(const ProgramOptions& options)
{
    platform::device::DeviceScreen screen = platform::device::deviceScreen();
    if (options.windowWidth) screen.width = *options.windowWidth;
    if (options.windowHeight) screen.height = *options.windowHeight;
    if (options.insets) screen.insets = *options.insets;
    platform::device::setDeviceScreen(screen);
}

// The counter is shared rather than held in the lambda because the loop runs a copy of the
// listener list, and each copy must advance the same number. With a limit of 3 the third frame
// asks to quit with result 0; the >= repeats the request should another frame still come.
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
    Config::setReloadActions(std::make_shared<GameReloadActions>());
    zorvane::Engine::onNoScene = [](int32_t sceneID) {
        std::printf("Error: scene %d does not exist, and neither does the first scene %d.\n", sceneID,
                    Config::initSceneID);
        // Flushed at once so that the message is out before the program starts to stop. The
        // handler is installed before create makes the application, hence the test of app.
        std::fflush(stdout);
        if (app) app->quit(1);
    };
    Universal::setupTracing(true);
    // Preferences live beside the saves.
    platform::device::setPreferencesFolder(zorvane::utils::SharedObject::storageFolder().string());
    SaveWarnings::start();
    // The game's sound mixes with other programs' audio from before anything plays.
    Config::load([] { zorvane::native::IOSAudio::enableAmbient(); });
    // The stage size is known from here on, and nothing that divides by it has run yet.
    checkStage();
    Input::loadInputConfig();
    Universal::setupTracing();
    // A null config means no attribute overrides: create then skips applyWindowOverrides.
    return create(Value());
}

int ApplicationMain::create(const Value& config)
{
    // Set before the backend starts and the window is made, so that SDL finds the allowed
    // orientations in place.
    platform::app::setEnvironmentVariable("SDL_IOS_ORIENTATIONS", orientationText(Config::autorotate, Config::landscape));

    emulateDevice(options);
    auto started = platform::app::createApplication({.headless = options.headless});
    if (!started.application) throw std::runtime_error("No application backend starts: " + started.failures);
    if (!started.fellBack.empty()) std::printf("No display can be used (%s): running headless.\n", started.fellBack.c_str());
    // Moves out just the application; started.fellBack is still read further down to decide
    // whether there is a desktop.
    app = std::move(started.application);
    // Where the system drives the frames (the page), an error that escapes one ends the game here.
    app->onLoopError = [](const std::string& error) { endWithError(error.c_str()); };
    app->onScreenChanged.push_back(refitScreen);
    // The returned text is the reason for silence and is empty on success. Missing sound does not
    // stop the start-up, unlike a missing backend or window.
    if (const std::string silent = platform::audio::openAudioOutput(); !silent.empty()) {
        std::printf("No sound can be played (%s): running silent.\n", silent.c_str());
    }
    // Two readers need different starting points. For /opt/game/assets the application gets that
    // folder itself, while the catalogue's root becomes /opt/game, so that "assets/x" resolves to
    // /opt/game/assets/x.
    if (options.assets) {
        app->assets().setAssetFolder(*options.assets);
        // The data catalogue reads "assets/..." paths: from this folder, whatever it is called.
        zorvane::io::Assets::setRoot(options.assets->parent_path().string());
        zorvane::io::Assets::setAssetFolder(options.assets->string());
    }

    ManifestResources::init(app->assets(), config);

    app->meta = {{"build", "17"},
                 {"company", "Zorvane"},
                 {"file", PROJECT_NAME},
                 {"name", PROJECT_NAME},
                 {"packageName", "com.zorvane.gloamwhirl"},
                 {"version", "2.0.0"}};

    platform::app::WindowAttributes attributes = windowAttributes(Config::antialias);
#ifdef __EMSCRIPTEN__
    // A page's canvas fills the browser's viewport: there is no window to place or remember.
    const bool onDesktop = false;
#else
    // Headless by request and headless because no display could be used both count as no desktop,
    // so neither places nor remembers a window.
    const bool onDesktop = !options.headless && started.fellBack.empty();
#endif
    // Must come before createWindow, since it changes the attributes and the application's
    // placement. The last argument is true when either dimension was named, and the remembered
    // size is then passed over.
    DesktopWindow::prepare(*app, attributes, onDesktop,
                           options.windowWidth.has_value() || options.windowHeight.has_value());
    // Applied after prepare, so a field in config wins over what prepare chose.
    if (!app->window() && !config.isNull()) applyWindowOverrides(attributes, config);
    platform::app::Window* window = app->createWindow(attributes);
    if (!window) {
        const std::string& why = app->windowFailure();
        throw std::runtime_error("Cannot create the window" + (why.empty() ? std::string(".") : ": " + why + "."));
    }
    DesktopWindow::opened(*app);
    // A missing or unreadable icon is traced and the window keeps the window system's own.
    if (auto icon = platform::image::loadImageFile(app->assets().resolve(WINDOW_ICON).string())) window->setIcon(*icon);
    platform::display::StagePtr stage = app->stage();
    if (!Config::releaseMode) {
        stage->loaderInfo->uncaughtErrorEvents->addEventListener(
            platform::display::UNCAUGHT_ERROR, zorvane::lang::Function::closure(&ApplicationMain::uncaughtErrorHandler));
    }
    // The window and stage are handed over before the root sprite exists, and the root joins the
    // stage before the loading screen is created on it.
    Universal::initWindow(window, stage.get());
    universal = Universal::create();
    stage->addChild(universal);

    // The marks go on the libraries before the preloader receives them and starts. A list that is
    // absent is treated as empty and marks nothing.
    applyPreloadList(platform::app::embeddedConfigText("config/preloadPaths.txt").value_or(""));

    preloader = scripts::ZorvanePreloader::create(*stage);
    // The root of the moment: a restart during preloading replaces it.
    preloader->onComplete.push_back([] {
        // Set before the root goes on, so that a restart from this moment calls preloaderComplete
        // on its new root itself instead of waiting for an event that has already passed.
        preloaded = true;
        if (universal) universal->preloaderComplete();
    });
    // The application's preloader reports to the loading screen, whose own completion then reaches
    // the root. These listeners are attached before start, so a load that finishes quickly is
    // still heard.
    app->preloader().onProgress.push_back([](int loaded, int total) { preloader->onUpdate(loaded, total); });
    app->preloader().onComplete.push_back([] { preloader->onLoaded(); });

    for (const auto& library : ManifestResources::preloadLibraries) app->preloader().addLibrary(library);
    for (const auto& name : ManifestResources::preloadLibraryNames) app->preloader().addLibraryName(name);
    app->preloader().start();

    if (options.frames) countFrames(*options.frames);
#ifdef __EMSCRIPTEN__
    showSceneOnPage();
#endif
    // Stays here while the loop runs; its result becomes the result of main.
    return app->exec();
}

// Listeners receive the event as their first argument. With no argument, or one of another type,
// the handler returns a null value and traces nothing.
Value ApplicationMain::uncaughtErrorHandler(const zorvane::lang::Args& args)
{
    const auto event = args.empty() ? nullptr : std::dynamic_pointer_cast<platform::display::UncaughtErrorEvent>(args[0].object());
    if (!event) return Value();
    zorvane::lang::trace(event->error.toString());
    return Value();
}

// Registered before the root sprite is made, so it can be called with neither an engine nor a
// root; it then does nothing.
void ApplicationMain::refitScreen()
{
    if (zorvane::Engine::engine) {
        zorvane::Engine::engine->reloadScreen();
    } else if (universal) {
        universal->initScreen(false);
    }
}

// The order matters: listeners run while the old game is still whole, then the statics are
// cleared, then the old root leaves the stage, and last a new root takes its place. The preloaded
// flag is kept, because the libraries stay loaded.
void ApplicationMain::reloadGame()
{
    // A copy, so that a listener may add or remove entries without disturbing this loop.
    const auto listeners = reloadListeners;
    for (const auto& listener : listeners) listener();
    // Every class's statics, the engine's last (it takes the old engine's listeners off the
    // stage; with no engine yet, as during preloading, that part is skipped).
    zorvane::resetEngineStatics();
    platform::display::StagePtr stage = app ? app->stage() : nullptr;
    if (universal) {
        if (auto* parent = universal->parent()) parent->removeChild(universal);
    }
    Input::loadInputConfig();
    // Must precede the new root's preloaderComplete: it copies the window's present full-screen
    // state into Config::startInFullScreen for the next engine. A null window leaves that value
    // alone.
    DesktopWindow::beforeRestart(app ? app->window() : nullptr);
    universal = Universal::create();
    if (stage) {
        stage->addChild(universal);
    } else {
        universal->onAdded(); // no display list yet: the screen set-up runs all the same
    }
    // During preloading the loading screen's completion makes the engine on the new root.
    if (preloaded) universal->preloaderComplete();
}

// The window's size and the screenshot are taken while the application still exists, since
// resetStatics destroys it. A screenshot that cannot be written turns result 0 into 1, but an
// earlier failure code such as 3 is kept.
int ApplicationMain::shutdown(int result)
{
    // Saves not yet written reach their files whenever the program ends normally.
    zorvane::utils::SharedObject::flushAll();
    DesktopWindow::remember(app ? app->window() : nullptr);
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

// Unlike shutdown, it neither remembers the window nor takes a screenshot. The message is printed
// and flushed first, so it is out even if writing the saves fails; such a failure is printed too
// and the teardown still follows.
int ApplicationMain::endWithError(const char* what)
{
    std::printf("Error %s\n", what);
    std::fflush(stdout);
    // The player's progress outlives the error: the saves not yet written reach their files first.
    try {
        zorvane::utils::SharedObject::flushAll();
    } catch (const std::exception& failure) {
        std::printf("Error %s\n", failure.what());
    }
    resetStatics();
    return -1;
}

// The application goes last because it owns the stage that the loading screen and the root sprite
// were attached to. The options are left as they are.
void ApplicationMain::resetStatics()
{
    preloader.reset();
    preloaded = false;
    zorvane::resetEngineStatics();
    universal.reset();
    reloadListeners.clear();
    SoundCheck::resetStatics();
    SaveWarnings::resetStatics();
    DesktopWindow::resetStatics();
    Universal::resetStatics();
    platform::audio::closeAudioOutput();
    app.reset();
}

// The names are separated by spaces, as SDL expects. Autorotation allows both ways round of one
// orientation: landscape with it gives "LandscapeLeft LandscapeRight", without it just
// "LandscapeLeft".
std::string ApplicationMain::orientationText(bool autorotate, bool landscape)
{
    if (autorotate) return landscape ? "LandscapeLeft LandscapeRight" : "Portrait PortraitUpsideDown";
    return landscape ? "LandscapeLeft" : "Portrait";
}

// These are starting values. DesktopWindow::prepare clears fullscreen, and on a desktop also makes
// the window resizable, sets its minimum size and restores the remembered full-screen state.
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
        .minWidth = 0,
        .minHeight = 0,
        .windowClass = WINDOW_CLASS,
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

// The context is tried when the window has no attribute of that name, so a name both know goes to
// the window. A config that is not a record changes nothing.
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
    // The <= lets the last line through without a newline after it. For "a\nb", of length 3, start
    // goes 0, 2, 4 and the loop ends after "b"; a final newline merely yields an empty line, which
    // is skipped.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        for (std::size_t at = line.find("IMG_BASE"); at != std::string::npos; at = line.find("IMG_BASE", at)) {
            line.replace(at, 8, zorvane::Engine::IMG_BASE);
            // Moves past the inserted text, so a base folder that itself contained "IMG_BASE"
            // would not be replaced over and over.
            at += zorvane::Engine::IMG_BASE.size();
        }
        for (const auto& library : ManifestResources::preloadLibraries) library->markForPreload(line);
    }
}

// True means the sounds have been started. Both the option and an asset folder are needed, as the
// check is given that folder; otherwise nothing starts.
bool ApplicationMain::runSoundCheck()
{
    if (!options.playSounds || !options.assets) return false;
    SoundCheck::start(*options.assets);
    return true;
}

} // namespace app
