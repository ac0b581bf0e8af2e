#include "platform/app/sdl/SdlWindow.h"

#include "zorvane/lang/Trace.h"

#include <algorithm>
#include <stdexcept>

namespace platform::app::sdl {

namespace {

constexpr unsigned GL_COLOR_BUFFER_BIT = 0x4000;
constexpr unsigned GL_DEPTH_BUFFER_BIT = 0x0100;
constexpr unsigned GL_STENCIL_BUFFER_BIT = 0x0400;
constexpr unsigned GL_MAX_TEXTURE_SIZE = 0x0D33;
constexpr unsigned GL_MAX_VIEWPORT_DIMS = 0x0D3A;
constexpr unsigned GL_MAX_RENDERBUFFER_SIZE = 0x84E8;
// A window opens no larger than this until the context tells what it can draw: every GL ES
// renderer draws this much, and a larger window may not even be made (an offscreen surface).
constexpr int SAFE_SIDE = 2048;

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

SdlWindow::SdlWindow(const WindowAttributes& attributes, const Application::Placement& placement, int stageWidth,
                     int stageHeight)
    : attrs(attributes)
{
    const int width = placement.width > 0 ? placement.width : stageWidth;
    const int height = placement.height > 0 ? placement.height : stageHeight;
    // Hidden until its class is set and its size known to be drawable.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    if (attrs.allowHighDPI) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (attrs.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (attrs.borderless) flags |= SDL_WINDOW_BORDERLESS;
    if (attrs.alwaysOnTop) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    if (attrs.maximized) flags |= SDL_WINDOW_MAXIMIZED;
    if (attrs.minimized) flags |= SDL_WINDOW_MINIMIZED;
    if (attrs.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
#ifdef __EMSCRIPTEN__
    // The page's canvas is sized by its style to the viewport, and its drawing buffer follows
    // that size times the device pixel ratio; full screen is the page's own (the Fullscreen API).
    flags |= SDL_WINDOW_RESIZABLE;
    flags &= ~Uint32(SDL_WINDOW_FULLSCREEN_DESKTOP);
#endif
    const int x = placement.x ? *placement.x : attrs.x.value_or(static_cast<int>(SDL_WINDOWPOS_CENTERED));
    const int y = placement.y ? *placement.y : attrs.y.value_or(static_cast<int>(SDL_WINDOWPOS_CENTERED));

#ifdef __EMSCRIPTEN__
    // The page's canvas follows the browser's view, never the stage's size, so the stage is drawn
    // off it and laid into it as one scaled copy: samples in the canvas would smooth nothing, yet
    // the browser clears and resolves every one of them at each frame.
    const bool multisampledWindow = false;
#else
    const bool multisampledWindow = attrs.context.antialiasing > 0;
#endif
    for (bool withAntialiasing : {true, false}) {
        if (withAntialiasing && !multisampledWindow) continue;
        setContextAttributes(attrs.context, withAntialiasing);
        window = SDL_CreateWindow(attrs.title.c_str(), x, y, std::min(width, SAFE_SIDE), std::min(height, SAFE_SIDE), flags);
        if (!window) throw std::runtime_error(std::string("Cannot create the window: ") + SDL_GetError());
        context = SDL_GL_CreateContext(window);
        if (context) break;
        zorvane::lang::trace(std::string("GL ES 2 context refused: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        window = nullptr;
    }
    if (!context) throw std::runtime_error(std::string("Cannot create a GL ES 2 context: ") + SDL_GetError());

#ifndef __EMSCRIPTEN__
    // A page's frames are the browser's animation frames, paced by its display already.
    SDL_GL_SetSwapInterval(attrs.context.vsync ? 1 : 0);
#endif
    fetch(gl.clearColor, "glClearColor");
    fetch(gl.clear, "glClear");
    fetch(gl.viewport, "glViewport");
    fetch(gl.getIntegerv, "glGetIntegerv");
    int texture = 0;
    int renderbuffer = 0;
    int viewport[2] = {0, 0};
    gl.getIntegerv(GL_MAX_TEXTURE_SIZE, &texture);
    gl.getIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    gl.getIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    // The window's drawable is a renderbuffer, and the stage may be drawn through a texture of
    // its own size first.
    drawableLimit = 0;
    for (int side : {texture, renderbuffer, viewport[0], viewport[1]}) {
        if (side > 0) drawableLimit = drawableLimit > 0 ? std::min(drawableLimit, side) : side;
    }
    if (drawableLimit <= 0) drawableLimit = SAFE_SIDE;
    limitSize(width, height);
    if (!attrs.windowClass.empty()) setWindowClass(window, attrs.windowClass);
    if (!attrs.hidden) SDL_ShowWindow(window);
    // Out of full screen the window goes back to the size it was made with.
    windowed = {x, y, width, height};
    knownFullscreen = sdlFullscreen();
    setFullscreenFlag(knownFullscreen);
    if (knownFullscreen) {
        awaited = true;
        awaitedSince = SDL_GetTicks();
    } else {
        rememberWindowedSize();
    }
}

void SdlWindow::limitSize(int width, int height)
{
    int pointWidth = 0;
    int pointHeight = 0;
    SDL_GetWindowSize(window, &pointWidth, &pointHeight);
    // Points to device pixels: more than one on a display that scales.
    const double ratio = pointWidth > 0 ? std::max(double(pixelWidth()) / pointWidth, 1.0) : 1.0;
    const int largest = int(drawableLimit / ratio);
    if (width > largest || height > largest) {
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        context = nullptr;
        window = nullptr;
        throw std::runtime_error("a window of " + std::to_string(width) + " x " + std::to_string(height) +
                                 " points is larger than the renderer can draw (" + std::to_string(largest) + " x " +
                                 std::to_string(largest) + " at most)");
    }
#ifdef __EMSCRIPTEN__
    // The page sizes the canvas to the browser's view at the screen's own pixel density: a size
    // or a bound set here would fight it (the "display" is the browser's screen in CSS pixels).
    return;
#endif
    if (width != pointWidth || height != pointHeight) SDL_SetWindowSize(window, width, height);
    if (!attrs.resizable) return;
    // No window needs to be larger than the largest display, and a window manager grants any
    // size the window does not refuse.
    int displayWidth = 0;
    int displayHeight = 0;
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(display, &bounds) != 0) continue;
        displayWidth = std::max(displayWidth, bounds.w);
        displayHeight = std::max(displayHeight, bounds.h);
    }
    const int maxWidth = std::max(std::min(largest, displayWidth > 0 ? displayWidth : largest), width);
    const int maxHeight = std::max(std::min(largest, displayHeight > 0 ? displayHeight : largest), height);
    SDL_SetWindowMaximumSize(window, maxWidth, maxHeight);
    if (attrs.minWidth > 0 || attrs.minHeight > 0) {
        SDL_SetWindowMinimumSize(window, std::clamp(attrs.minWidth, 1, maxWidth), std::clamp(attrs.minHeight, 1, maxHeight));
    }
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

std::optional<WindowSystemState> SdlWindow::systemState() const
{
    return stateReader ? stateReader() : readWindowSystemState(window);
}

bool SdlWindow::sdlFullscreen() const { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0; }

bool SdlWindow::showsFullscreen() const
{
    const std::optional<WindowSystemState> state = systemState();
    return state ? state->fullscreen : sdlFullscreen();
}

void SdlWindow::switchFullscreen(bool on)
{
    const std::optional<WindowSystemState> state = systemState();
    if (on == (state ? state->fullscreen : sdlFullscreen())) return;
    if (on) {
        rememberWindowedSize();
        maximizedBeforeFullscreen = state ? state->maximized : (SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED) != 0;
    }
    // SDL's flag may hold an earlier request that the window system never acted on; SDL would
    // then see nothing to ask for, so the flag is first put back to what shows.
    if (sdlFullscreen() == on) SDL_SetWindowFullscreen(window, on ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        zorvane::lang::trace(std::string("The window cannot change to full screen or back: ") + SDL_GetError());
        return;
    }
    awaited = on;
    awaitedSince = SDL_GetTicks();
    // Leaving full screen, window managers forget that the window filled the desktop.
    if (!on && maximizedBeforeFullscreen) SDL_MaximizeWindow(window);
}

void SdlWindow::requestFullscreen(bool on)
{
    switchFullscreen(on);
    // The caller has changed its state already; should the window system not follow, the
    // change it makes instead is noticed as its own.
    knownFullscreen = on;
    setFullscreenFlag(on);
}

SdlWindow::Changes SdlWindow::noticeChanges(Uint8 windowEvent)
{
    Changes changes;
    switch (windowEvent) {
    case SDL_WINDOWEVENT_MINIMIZED: minimizedNow = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: minimizedNow = false; break;
    case SDL_WINDOWEVENT_HIDDEN: hiddenNow = true; break;
    case SDL_WINDOWEVENT_SHOWN: hiddenNow = false; break;
    default: break;
    }
    changes.away = minimizedNow || hiddenNow;
    const std::optional<WindowSystemState> state = systemState();
    bool full = state ? state->fullscreen : sdlFullscreen();
    if (awaited) {
        if (!state || full == *awaited || SDL_GetTicks() - awaitedSince >= AWAIT_MS) {
            awaited.reset();
        } else {
            full = knownFullscreen; // asked for, not shown yet
        }
    }
    if (full != knownFullscreen) {
        knownFullscreen = full;
        setFullscreenFlag(full);
        changes.fullscreen = full;
    }
    if (!full && !changes.away) rememberWindowedSize();
    return changes;
}

void SdlWindow::rememberWindowedSize()
{
    const Uint32 flags = SDL_GetWindowFlags(window);
    if ((flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) || showsFullscreen()) return;
    SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
    SDL_GetWindowSize(window, &windowed.w, &windowed.h);
}

FrameExtents SdlWindow::frameExtents() const
{
    FrameExtents frame;
    if (SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0) return {};
    return frame;
}

void SdlWindow::place(int x, int y, int width, int height)
{
    if (showsFullscreen() || width <= 0 || height <= 0) return;
    SDL_SetWindowSize(window, width, height);
    SDL_SetWindowPosition(window, x, y);
    rememberWindowedSize();
}

} // namespace platform::app::sdl
