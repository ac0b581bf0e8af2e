#pragma once

#include "platform/app/Application.h"

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

namespace platform::app::sdl {

// The GL ES entry points the window itself needs, fetched from the context.
struct GlCalls {
    void (*clearColor)(float, float, float, float) = nullptr;
    void (*clear)(unsigned) = nullptr;
    void (*viewport)(int, int, int, int) = nullptr;
};

// An SDL window with its GL ES 2 context.
class SdlWindow : public Window {
public:
    // Opens at `placement`'s size (points; 0 takes `stageWidth` x `stageHeight`), full screen
    // on the display's own mode when the attributes say so. Throws std::runtime_error with
    // SDL's reason when neither the window nor a context (with, then without antialiasing) can
    // be made.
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
    SDL_Window* sdlWindow() const { return window; }
    // Clears to the context's background colour.
    void clear();
    void present();
    void setIcon(const image::PixelImage& icon) override; // in SdlWindowIcon.cpp

    // Switches full screen as the player asked (a key, the window system): the change is
    // then noticed by noticeChanges(), as one the window system made.
    void switchFullscreen(bool on);
    // What changed since the last call, read from SDL after a window event (SDL_WindowEventID,
    // or SDL_WINDOWEVENT_NONE for none): the full-screen state (its new value, when it changed;
    // the flag follows), and whether the window is minimized or hidden now.
    struct Changes {
        std::optional<bool> fullscreen;
        bool away = false;
    };
    Changes noticeChanges(Uint8 windowEvent);
    bool showsFullscreen() const;

private:
    void rememberWindowedSize();

    WindowAttributes attrs;
    SDL_Window* window = nullptr;  // destroyed with this object
    SDL_GLContext context = nullptr;
    GlCalls gl;
    bool knownFullscreen = false; // the state the listeners were last told of
    SDL_Rect windowed{0, 0, 0, 0};
};

} // namespace platform::app::sdl
