#pragma once

#include "platform/app/Assets.h"
#include "platform/app/StageInput.h"
#include "platform/app/WindowAttributes.h"
#include "platform/display/Stage.h"
#include "platform/geom/Rectangle.h"
#include "platform/image/PixelImage.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::app {

using Listener = std::function<void()>;

// The window's frame, as the window system draws it around the window: left, top, right,
// bottom, in points.
struct FrameExtents {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The application's one window and its rendering context. On a desktop the window shows the
// stage, which keeps the emulated screen's size, scaled to fit whatever size the window has.
class Window {
public:
    virtual ~Window() = default;

    virtual const WindowAttributes& attributes() const = 0;
    // Size of the drawable area in device pixels.
    virtual int pixelWidth() const = 0;
    virtual int pixelHeight() const = 0;
    // "opengles" when a GL ES context is current, "" when the window has none.
    virtual std::string contextType() const = 0;
    // Shows or hides the mouse pointer over the window; a backend without one ignores it.
    virtual void setCursorVisible(bool visible) { (void)visible; }

    // The full-screen flag as the window reports it; setting it asks for no mode change.
    bool fullscreen() const { return fullscreenFlag; }
    void setFullscreenFlag(bool on) { fullscreenFlag = on; }
    // Asks the window system to show the window full screen, on the display's own mode, or
    // back as it was; the flag follows. No full-screen listener hears of it, as the caller made
    // the change; the stage's "resize" may, when the window system then gives the window its
    // new size. A backend without a window system only sets the flag.
    virtual void requestFullscreen(bool on) { fullscreenFlag = on; }
    // The window is minimized (iconified), or hidden, now: it shows nothing.
    bool minimized() const { return minimizedNow; }
    bool hidden() const { return hiddenNow; }

    // The window's size in points when it is neither full screen nor minimized: what it goes
    // back to, and what a next start may open with.
    virtual int windowedWidth() const { return 0; }
    virtual int windowedHeight() const { return 0; }
    // The window system's frame around the window; all 0 until the window system says.
    virtual FrameExtents frameExtents() const { return {}; }
    // Gives the window a new size (points) and puts its top-left corner at (x, y) on the
    // desktop; a backend without a window system ignores it.
    virtual void place(int x, int y, int width, int height) { (void)x, (void)y, (void)width, (void)height; }

    // Fired from the event loop.
    std::vector<Listener> onRestore;
    std::vector<Listener> onMaximize;
    std::vector<Listener> onFullScreen;

    // The picture the window system shows for the window (title bar, task switcher); a backend
    // without one ignores it.
    virtual void setIcon(const image::PixelImage& icon) { (void)icon; }

protected:
    bool fullscreenFlag = false;
    bool minimizedNow = false;
    bool hiddenNow = false;
};

// The application object: metadata, one window, the asset registry and its preloader, and the
// event loop that drives everything else from the main thread.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application made last that still exists, or null. Code that the start-up does not
    // reach (the save folder that scripts write to) reads the metadata through it.
    static Application* current();

    // Key/value pairs in the order they were stored.
    std::vector<std::pair<std::string, std::string>> meta;
    // The value stored under the key (the first, when stored twice); empty when none.
    std::string metaValue(std::string_view key) const;

    AssetRegistry& assets() { return registry; }
    Preloader& preloader() { return loader; }

    // How a desktop window opens: its size in points (0: the stage's size) and where. The
    // stage itself takes the attributes' size (0: the emulated screen's) whatever the window's.
    struct Placement {
        int width = 0;
        int height = 0;
        std::optional<int> x{};
        std::optional<int> y{};
    };
    Placement placement;
    // The part of the display a window may cover, in points: without panels and docks, the
    // whole display when the system does not say; empty without a display.
    virtual geom::Rectangle usableDisplayArea() const { return {}; }

    // Creates the window; the application keeps it (nothing when creation failed, with the
    // reason in windowFailure()).
    virtual Window* createWindow(const WindowAttributes& attributes) = 0;
    const std::string& windowFailure() const { return failedWindow; }
    // Not owned; null until createWindow succeeded.
    virtual Window* window() = 0;

    // The window's stage: the root of what is shown, its size the window's in device pixels.
    // Null until the window exists.
    virtual display::StagePtr stage() = 0;
    // What turns the window's input into the stage's events (whether the mouse stands in for a
    // finger is set there). Null until the window exists.
    virtual StageInput* stageInput() = 0;

    // Called once per frame at the window's frame rate, after events and preloading and
    // before the stage's "enterFrame".
    std::vector<Listener> onEnterFrame;
    // Called between frames when the emulated screen's safe-area insets changed under the
    // running game (a page's rotation or resize moves its notch against the stage): the screen
    // set-up is to run again. A desktop window's screen never changes, so it never calls them.
    std::vector<Listener> onScreenChanged;

    // Runs until quit() is called or the window is closed; returns the exit code given to quit.
    // Where the system drives the frames itself (a page), exec() starts them and returns 0 at
    // once; an error that escapes a frame then ends the frames and is handed to onLoopError
    // (its text), which may destroy the application.
    virtual int exec() = 0;
    std::function<void(const std::string& error)> onLoopError;
    virtual void quit(int code = 0) = 0;
    // The last frame drawn, as an image; null before the first frame or without a window.
    virtual image::PixelImagePtr capture() = 0;

protected:
    std::string failedWindow;
    AssetRegistry registry;
    Preloader loader{registry};
};

} // namespace platform::app
