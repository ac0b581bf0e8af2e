#pragma once

#include "app/ScreenFit.h"
#include "platform/app/Application.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "zorvane/EngineRoot.h"
#include "zorvane/lang/Function.h"
#include "zorvane/lang/Trace.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace app {

// The root sprite of the game: it fits the game to the screen (asset scale, scale mode,
// logical stage, safe area, letterbox bars) and creates the engine once the assets are loaded.
class Universal : public zorvane::EngineRoot {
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
    // Keeps the window and sets the stage up: aligned top-left, no scaling of its own, black.
    static void initWindow(platform::app::Window* appWindow, platform::display::Stage* stage = nullptr);
    static void reloadGame();
    static void addReloadListener(std::function<void()> listener);
    static void resetStatics();

    // A root sprite named "Root" that runs its screen set-up when it is first added to the stage.
    static std::shared_ptr<Universal> create();

    // "addedToStage": creates the mask layer and runs the screen set-up, once.
    void onAdded();
    // The screen set-up. The flag puts a desktop window into full screen or takes it out; the
    // stage, and so the game, keeps the emulated screen's size either way.
    void initScreen(bool fullScreen) override;
    double viewWidth() const override { return logicalWidth; }
    double viewHeight() const override { return logicalHeight; }
    platform::app::Window* appWindow() const override { return window; }
    // The assets are loaded: create the engine with this sprite as its root.
    void preloaderComplete();

    // maskLayer (from EngineRoot) holds the letterbox bars, in this sprite's coordinates, in
    // the stage's colour.
    // The same bars as rectangles.
    std::vector<Rect> maskBars;

private:
    zorvane::lang::FunctionPtr addedListener;
};

} // namespace app
