#pragma once

#include "app/CommandLine.h"
#include "app/Universal.h"
#include "platform/app/Application.h"
#include "platform/app/WindowAttributes.h"
#include "scripts/frontend/ZorvanePreloader.h"
#include "zorvane/lang/Value.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace app {

// The program's start-up: configuration, controls and tracing, then the window, the root
// sprite, the loading screen and the preloader, then the event loop. Also restarts the game.
class ApplicationMain {
public:
    inline static std::unique_ptr<platform::app::Application> app;
    inline static std::shared_ptr<Universal> universal;
    inline static std::vector<std::function<void()>> reloadListeners;
    inline static std::shared_ptr<scripts::ZorvanePreloader> preloader;
    // The asset libraries have loaded: a restart makes its engine at once.
    inline static bool preloaded = false;
    // How this run was asked to behave (headless, frame count, emulated screen, asset folder).
    inline static ProgramOptions options;

    // Runs the whole program: returns the event loop's result. Errors escape to the caller.
    static int main();
    // `config` is a record of window or context attributes that replace the defaults, or null.
    static int create(const zorvane::lang::Value& config);
    static void reloadGame();
    // The emulated screen changed under the game (a page's rotation moved its safe area): the
    // screen set-up runs again, the engine's screen reload once there is an engine, the root
    // sprite's own while the assets still load, so the stage's insets are the screen's now.
    static void refitScreen();
    // Traces an error that escaped the display list's handlers or the engine's creation (its
    // argument is the "uncaughtError" event). Listens only when the game is not in release mode.
    static zorvane::lang::Value uncaughtErrorHandler(const zorvane::lang::Args& args);
    // Writes the screenshot asked for, then closes the window and the application layer.
    static int shutdown(int result);
    // How an error that escaped the program ends it: "Error <what>" on standard output, the saves
    // still waiting in memory written, the window and the application layer closed. Returns -1.
    static int endWithError(const char* what);
    static void resetStatics();

    // The orientations allowed on a phone, for the window system's orientation variable.
    static std::string orientationText(bool autorotate, bool landscape);
    // The window record the game starts with.
    static platform::app::WindowAttributes windowAttributes(bool antialias);
    // Fields of `config` replace window attributes, else context attributes, of that name.
    static void applyWindowOverrides(platform::app::WindowAttributes& attributes, const zorvane::lang::Value& config);
    // Marks each non-empty line, "IMG_BASE" replaced by the asset folder, in each library.
    static void applyPreloadList(const std::string& text);
    // With --play-sounds: plays the game's sounds once instead of starting the engine.
    static bool runSoundCheck();
};

} // namespace app
