#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace platform::render::gles2 {

// An OpenGL ES 2 context made current on this thread, with the window it draws to.
// Headless contexts use a hidden window (with SDL_VIDEODRIVER=offscreen, an offscreen EGL
// surface on Mesa). The application layer makes one for its own window with forWindow().
// The context goes before the window; a window it did not make is left alone.
class GlContext {
public:
    // A hidden width x height window with a context; null with the reason in `why`.
    static std::unique_ptr<GlContext> createHeadless(int width, int height, std::string* why = nullptr);
    // A context for an existing window made with SDL_WINDOW_OPENGL; the window is not owned
    // and must outlive the context. Null with the reason in `why`.
    static std::unique_ptr<GlContext> forWindow(SDL_Window* window, std::string* why = nullptr);

    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    void makeCurrent();
    // Shows the frame drawn into the window's default framebuffer.
    void swap();
    SDL_Window* window() const { return sdlWindow; }

private:
    GlContext() = default;

    SDL_Window* sdlWindow = nullptr; // owned only when ownsWindow
    void* context = nullptr;         // SDL_GLContext
    bool ownsWindow = false;
    bool startedVideo = false;
};

} // namespace platform::render::gles2
