/*
 * Creates an OpenGL ES 2 context through SDL, either with a hidden window of its own or for a
 * window the caller has, and makes it current. Each creation step records what it acquired in the
 * object as it goes. A failure midway can therefore simply return, and the destructor undoes just
 * the steps that succeeded.
 */
#include "platform/render/gles2/GlContext.h"

#include <SDL.h>

namespace platform::render::gles2 {

namespace {

// Must run directly after the failed SDL call and before the half-built object is destroyed, as
// further SDL calls may replace the error text.
void setReason(std::string* why, const std::string& text)
{
    if (why)
        *why = text + ": " + SDL_GetError();
}

// SDL reads these attributes when a window or context is created, so they have to be set
// beforehand.
void requestGles2()
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

} // namespace

std::unique_ptr<GlContext> GlContext::createHeadless(int width, int height, std::string* why)
{
    std::unique_ptr<GlContext> gl(new GlContext());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        setReason(why, "SDL video did not start");
        return nullptr;
    }
    // Set only after a successful start, so that the destructor's SDL_QuitSubSystem matches one
    // SDL_InitSubSystem.
    gl->startedVideo = true;
    requestGles2();
    gl->sdlWindow = SDL_CreateWindow("offscreen", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!gl->sdlWindow) {
        setReason(why, "No GL window");
        return nullptr;
    }
    gl->ownsWindow = true;
    gl->context = SDL_GL_CreateContext(gl->sdlWindow);
    if (!gl->context) {
        setReason(why, "No OpenGL ES 2 context");
        return nullptr;
    }
    gl->makeCurrent();
    return gl;
}

std::unique_ptr<GlContext> GlContext::forWindow(SDL_Window* window, std::string* why)
{
    // ownsWindow and startedVideo stay false here, so destruction deletes the context and leaves
    // the caller's window and SDL's video running.
    std::unique_ptr<GlContext> gl(new GlContext());
    gl->sdlWindow = window;
    requestGles2();
    gl->context = SDL_GL_CreateContext(window);
    if (!gl->context) {
        setReason(why, "No OpenGL ES 2 context");
        return nullptr;
    }
    gl->makeCurrent();
    return gl;
}

// Runs in the reverse order of creation: context, window, then the video subsystem.
GlContext::~GlContext()
{
    if (context)
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    if (ownsWindow && sdlWindow)
        SDL_DestroyWindow(sdlWindow);
    if (startedVideo)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlContext::makeCurrent()
{
    SDL_GL_MakeCurrent(sdlWindow, static_cast<SDL_GLContext>(context));
}

void GlContext::swap()
{
    SDL_GL_SwapWindow(sdlWindow);
}

} // namespace platform::render::gles2
