#include "platform/app/sdl/SdlWindow.h"

#include "platform/device/DeviceScreen.h"
#include "zorvane/lang/Trace.h"

#include <stdexcept>

namespace platform::app::sdl {

namespace {

constexpr unsigned GL_COLOR_BUFFER_BIT = 0x4000;
constexpr unsigned GL_DEPTH_BUFFER_BIT = 0x0100;
constexpr unsigned GL_STENCIL_BUFFER_BIT = 0x0400;

void setContextAttributes(const ContextAttributes& c, bool withAntialiasing)
{
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    const int channel = c.colorDepth >= 24 ? 8 : 5;
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, channel);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, channel == 8 ? 8 : 6);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, channel);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, c.colorDepth >= 32 ? 8 : 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, c.depth ? 24 : 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, c.stencil ? 8 : 0);
    SDL_GL_SetAttribute(SDL_GL_ACCELERATED_VISUAL, c.hardware ? 1 : 0);
    const bool multisample = withAntialiasing && c.antialiasing > 0;
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisample ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisample ? c.antialiasing : 0);
}

template <class F>
void fetch(F& target, const char* name)
{
    target = reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
    if (!target) throw std::runtime_error(std::string("GL ES function ") + name + " is missing");
}

} // namespace

SdlWindow::SdlWindow(const WindowAttributes& attributes) : attrs(attributes)
{
    // A size of 0 is the screen's; on the desktop the screen is the emulated device's.
    const auto& device = platform::device::deviceScreen();
    const int width = attrs.width > 0 ? attrs.width : device.width;
    const int height = attrs.height > 0 ? attrs.height : device.height;
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (attrs.allowHighDPI) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (attrs.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (attrs.borderless) flags |= SDL_WINDOW_BORDERLESS;
    if (attrs.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (attrs.alwaysOnTop) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    if (attrs.maximized) flags |= SDL_WINDOW_MAXIMIZED;
    if (attrs.minimized) flags |= SDL_WINDOW_MINIMIZED;
    const int x = attrs.x.value_or(static_cast<int>(SDL_WINDOWPOS_CENTERED));
    const int y = attrs.y.value_or(static_cast<int>(SDL_WINDOWPOS_CENTERED));

    for (bool withAntialiasing : {true, false}) {
        if (!withAntialiasing && attrs.context.antialiasing == 0) break;
        setContextAttributes(attrs.context, withAntialiasing);
        window = SDL_CreateWindow(attrs.title.c_str(), x, y, width, height, flags);
        if (!window) throw std::runtime_error(std::string("Cannot create the window: ") + SDL_GetError());
        context = SDL_GL_CreateContext(window);
        if (context) break;
        zorvane::lang::trace(std::string("GL ES 2 context refused: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        window = nullptr;
    }
    if (!context) throw std::runtime_error(std::string("Cannot create a GL ES 2 context: ") + SDL_GetError());

    SDL_GL_SetSwapInterval(attrs.context.vsync ? 1 : 0);
    fetch(gl.clearColor, "glClearColor");
    fetch(gl.clear, "glClear");
    fetch(gl.viewport, "glViewport");
    // The desktop stands in for a phone, where the game always has the whole screen.
    setFullscreenFlag(attrs.fullscreen);
}

SdlWindow::~SdlWindow()
{
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
}

void SdlWindow::setCursorVisible(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

int SdlWindow::pixelWidth() const
{
    int w = 0;
    SDL_GL_GetDrawableSize(window, &w, nullptr);
    return w;
}

int SdlWindow::pixelHeight() const
{
    int h = 0;
    SDL_GL_GetDrawableSize(window, nullptr, &h);
    return h;
}

void SdlWindow::clear()
{
    const uint32_t c = attrs.context.background;
    gl.viewport(0, 0, pixelWidth(), pixelHeight());
    gl.clearColor(((c >> 16) & 0xff) / 255.0f, ((c >> 8) & 0xff) / 255.0f, (c & 0xff) / 255.0f, 1.0f);
    gl.clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void SdlWindow::present() { SDL_GL_SwapWindow(window); }

} // namespace platform::app::sdl
