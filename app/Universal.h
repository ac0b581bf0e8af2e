#pragma once

#include "app/ScreenFit.h"
#include "platform/app/Application.h"
#include "zorvane/lang/Trace.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace app {

// The root sprite of the game: it fits the game to the screen (asset scale, scale mode,
// logical stage, safe area, letterbox bars) and creates the engine once the assets are loaded.
// Its geometry is kept here until it hangs in the display list.
class Universal {
public:
    // --- statics (device pixels for the window, stage pixels for the rest) ---
    inline static double windowWidth = 0;
    inline static double windowHeight = 0;
    inline static double logicalWidth = 0;
    inline static double logicalHeight = 0;
    inline static double leftInset = 0;
    inline static double topInset = 0;
    inline static double rightInset = 0;
    inline static double bottomInset = 0;
    // The trace function in force before the first tracing set-up.
    inline static std::optional<zorvane::lang::TraceFunction> oldTrace;
    // Owned by the application object, which lives for the whole process.
    inline static platform::app::Window* window = nullptr;

    // Tracing stays on when `enable` is set or the configuration is not in release mode;
    // otherwise every trace is dropped and the application layer logs nothing.
    static void setupTracing(bool enable = false);
    static void initWindow(platform::app::Window* appWindow);
    static void reloadGame();
    static void addReloadListener(std::function<void()> listener);
    static void resetStatics();

    // What would be the sprite's "addedToStage": runs the screen set-up once.
    void onAdded();
    // The screen set-up; the flag changes nothing here, the game always has the whole screen.
    void initScreen(bool fullScreen);
    // The assets are loaded: create the engine with this sprite as its root.
    void preloaderComplete();

    // Geometry of the sprite on the stage, device pixels.
    double scaleX = 1;
    double scaleY = 1;
    double x = 0;
    double y = 0;
    // The letterbox bars, in this sprite's coordinates, drawn in the stage's colour.
    std::vector<Rect> maskBars;

private:
    bool added = false;
};

} // namespace app
