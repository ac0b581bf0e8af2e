#pragma once

#include <SDL.h>

#include <optional>
#include <string>

namespace platform::app::sdl {

// What the window system itself says of a window (on X11, its _NET_WM_STATE). SDL's own flags
// follow the program's requests at once, whether or not the window manager ever acts on them (it
// may not, on a window it is iconifying), so only this tells what the player sees.
struct WindowSystemState {
    bool fullscreen = false;
    bool maximized = false;
};

// Nothing where the window system says nothing: another system than X11, or no window manager
// that keeps the state.
std::optional<WindowSystemState> readWindowSystemState(SDL_Window* window);

// The window's class (X11's WM_CLASS), which desktops match to the launcher's entry; set before
// the window is shown, as window managers read it when they take the window on.
void setWindowClass(SDL_Window* window, const std::string& name);

} // namespace platform::app::sdl
