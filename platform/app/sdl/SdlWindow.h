#pragma once

#include "platform/app/Application.h"
#include "platform/app/sdl/WindowSystemState.h"

#include <SDL.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::app::sdl {

// The GL ES entry points the window itself needs, fetched from the context.
struct GlCalls {
    void (*clearColor)(float, float, float, float) = nullptr;
    void (*clear)(unsigned) = nullptr;
    void (*viewport)(int, int, int, int) = nullptr;
    void (*getIntegerv)(unsigned, int*) = nullptr;
};

// An SDL window with its GL ES 2 context.
class SdlWindow : public Window {
public:
    // Opens at `placement`'s size (points; 0 takes `stageWidth` x `stageHeight`), full screen
    // on the display's own mode when the attributes say so. Throws std::runtime_error with
    // SDL's reason when neither the window nor a context (with, then without antialiasing) can
    // be made, and with the renderer's limit when the window would be larger than it can draw.
    // A resizable window cannot be made larger than that, nor than the largest display.
    SdlWindow(const WindowAttributes& attributes, const Application::Placement& placement, int stageWidth,
              int stageHeight);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    const WindowAttributes& attributes() const override { return attrs; }
    int pixelWidth() const override;
    int pixelHeight() const override;
    std::string contextType() const override { return context ? "opengles" : ""; }
    void setCursorVisible(bool visible) override;
    void requestFullscreen(bool on) override;
    int windowedWidth() const override { return windowed.w; }
    int windowedHeight() const override { return windowed.h; }
    FrameExtents frameExtents() const override;
    void place(int x, int y, int width, int height) override;

    Uint32 id() const { return SDL_GetWindowID(window); }
    // The longest side, in device pixels, of anything the context can draw into (GL's largest
    // texture, renderbuffer and viewport).
    int largestSide() const { return drawableLimit; }
    SDL_Window* sdlWindow() const { return window; }
    // Clears to the context's background colour.
    void clear();
    void present();
    void setIcon(const image::PixelImage& icon) override; // in SdlWindowIcon.cpp

    // Switches full screen as the player asked (a key, the window system), from the state the
    // window shows: the change is then noticed by noticeChanges(), once the window system has
    // made it. A window that was maximized is maximized again when it comes back.
    void switchFullscreen(bool on);
    // What changed since the last call, read after a window event (SDL_WindowEventID, or
    // SDL_WINDOWEVENT_NONE for none): the full-screen state (its new value, when it changed;
    // the flag follows), and whether the window is minimized or hidden now.
    struct Changes {
        std::optional<bool> fullscreen;
        bool away = false;
    };
    Changes noticeChanges(Uint8 windowEvent);
    // Whether the window shows full screen: as the window system says where it says, else as
    // SDL last set it.
    bool showsFullscreen() const;
    // A change of full screen was asked for and the window system has not shown it yet; it is
    // given up on (what shows holds) after `AWAIT_MS`, as a window manager may never act on a
    // window it is iconifying.
    bool awaitingWindowSystem() const { return awaited.has_value(); }
    static constexpr Uint32 AWAIT_MS = 500;
    // Where the window system's own state is read from (tests stand in for a window manager).
    using StateReader = std::function<std::optional<WindowSystemState>()>;
    void readStateWith(StateReader reader) { stateReader = std::move(reader); }

private:
    void rememberWindowedSize();
    std::optional<WindowSystemState> systemState() const;
    bool sdlFullscreen() const;
    void limitSize(int width, int height);

    WindowAttributes attrs;
    SDL_Window* window = nullptr;  // destroyed with this object
    SDL_GLContext context = nullptr;
    GlCalls gl;
    bool knownFullscreen = false; // the state the listeners were last told of
    std::optional<bool> awaited;  // the full-screen state asked for and not shown yet
    Uint32 awaitedSince = 0;
    bool maximizedBeforeFullscreen = false;
    StateReader stateReader;
    int drawableLimit = 0;
    SDL_Rect windowed{0, 0, 0, 0};
};

} // namespace platform::app::sdl
