/*
 * Asks X11 for a window's state and sets its class, through the display and window handle that SDL
 * holds. Both public functions first go through one helper, which yields nothing unless SDL runs
 * the window on X11; the read then returns nothing and the class call does nothing. Builds without
 * X11 get stubs that behave the same way.
 */
#include "platform/app/sdl/WindowSystemState.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11) && __has_include(<X11/Xlib.h>)
#define ZORVANE_WINDOW_SYSTEM_X11 1
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

#include <vector>

namespace platform::app::sdl {

#ifdef ZORVANE_WINDOW_SYSTEM_X11

namespace {

struct X11Window {
    Display* display = nullptr;
    ::Window window = 0;
};

std::optional<X11Window> x11Of(SDL_Window* window)
{
    SDL_SysWMinfo info;
    // SDL compares this version with its own and fails the query when it is not filled in first.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    return X11Window{info.info.x11.display, info.info.x11.window};
}

} // namespace

std::optional<WindowSystemState> readWindowSystemState(SDL_Window* window)
{
    const std::optional<X11Window> x11 = x11Of(window);
    if (!x11) return std::nullopt;
    const Atom state = XInternAtom(x11->display, "_NET_WM_STATE", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // Reads at most 64 atoms from offset 0. A missing property still returns Success, but leaves
    // the type None and the format 0.
    if (XGetWindowProperty(x11->display, x11->window, state, 0, 64, False, XA_ATOM, &type, &format, &count, &after,
                           &data) != Success) {
        return std::nullopt;
    }
    // No property at all: no window manager keeps one for this window, and SDL's flags are all
    // there is. An empty one is a managed window in no special state.
    std::optional<WindowSystemState> read;
    if (type == XA_ATOM && format == 32) {
        const Atom fullscreen = XInternAtom(x11->display, "_NET_WM_STATE_FULLSCREEN", False);
        const Atom tall = XInternAtom(x11->display, "_NET_WM_STATE_MAXIMIZED_VERT", False);
        const Atom wide = XInternAtom(x11->display, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
        // Xlib hands format 32 items over as longs, 8 bytes each on 64-bit Linux, so a uint32_t
        // pointer would misread them.
        const auto* atoms = reinterpret_cast<const unsigned long*>(data);
        bool isTall = false;
        bool isWide = false;
        read = WindowSystemState{};
        for (unsigned long i = 0; i < count; ++i) {
            read->fullscreen = read->fullscreen || atoms[i] == fullscreen;
            isTall = isTall || atoms[i] == tall;
            isWide = isWide || atoms[i] == wide;
        }
        // Maximized needs both directions: with only the vertical atom set, isTall is true, isWide
        // false, and the result is false.
        read->maximized = isTall && isWide;
    }
    if (data) XFree(data);
    return read;
}

void setWindowClass(SDL_Window* window, const std::string& name)
{
    const std::optional<X11Window> x11 = x11Of(window);
    if (!x11 || name.empty()) return;
    XClassHint* hint = XAllocClassHint();
    if (!hint) return;
    // The hint takes mutable, zero-terminated strings; this copy owns them, so XFree below
    // releases the struct alone.
    std::vector<char> text(name.begin(), name.end());
    text.push_back('\0');
    hint->res_name = text.data();
    hint->res_class = text.data();
    XSetClassHint(x11->display, x11->window, hint);
    XFree(hint);
    XFlush(x11->display);
}

#else

std::optional<WindowSystemState> readWindowSystemState(SDL_Window*) { return std::nullopt; }

void setWindowClass(SDL_Window*, const std::string&) {}

#endif

} // namespace platform::app::sdl
