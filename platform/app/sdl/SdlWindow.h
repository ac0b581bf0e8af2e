#pragma once

#include "platform/app/Application.h"

#include <SDL.h>

#include <memory>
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
    // Throws std::runtime_error with SDL's reason when neither the window nor a context
    // (with, then without antialiasing) can be made.
    explicit SdlWindow(const WindowAttributes& attributes);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    const WindowAttributes& attributes() const override { return attrs; }
    int pixelWidth() const override;
    int pixelHeight() const override;
    std::string contextType() const override { return context ? "opengles" : ""; }
    void setCursorVisible(bool visible) override;

    Uint32 id() const { return SDL_GetWindowID(window); }
    SDL_Window* sdlWindow() const { return window; }
    // Clears to the context's background colour.
    void clear();
    void present();
    void setIcon(const image::PixelImage& icon) override; // in SdlWindowIcon.cpp

private:
    WindowAttributes attrs;
    SDL_Window* window = nullptr;  // destroyed with this object
    SDL_GLContext context = nullptr;
    GlCalls gl;
};

} // namespace platform::app::sdl
