#include "app/DesktopWindow.h"

#include "app/WindowMemory.h"
#include "platform/device/DeviceScreen.h"
#include "platform/display/Event.h"
#include "platform/display/KeyboardEvent.h"
#include "zorvane/Config.h"
#include "zorvane/Engine.h"
#include "zorvane/lang/Function.h"
#include "zorvane/lang/ReplaceFile.h"
#include "zorvane/lang/Trace.h"

#include <algorithm>
#include <cstdio>

namespace app {

namespace {

// How long a window system may take to tell the frame it drew around a new window.
constexpr int FRAMES_TO_SETTLE = 120;

// Escape in full screen gives the window back; the game's own key listeners (the pause key)
// hear it first, while the engine is still full screen, so that they leave that Escape alone.
constexpr int LEAVES_FULL_SCREEN_AFTER_THE_GAME = -1;

bool known(const FrameExtents& frame) { return frame.left || frame.top || frame.right || frame.bottom; }

} // namespace

void DesktopWindow::prepare(platform::app::Application& application, platform::app::WindowAttributes& attributes,
                            bool desktop, bool screenNamed)
{
    // The record describes a phone's window, always full screen; a run without a display keeps
    // that window as large as the emulated screen and never asks for full screen.
    attributes.fullscreen = false;
    onDesktop = desktop;
    emulating = screenNamed;
    if (!onDesktop) return;
    attributes.resizable = true;

    const std::filesystem::path file = windowMemoryFile();
    // Copies a run killed while writing never renamed would otherwise stay for good.
    if (const int removed = zorvane::lang::removeStaleTemporaries(file); removed > 0)
        zorvane::lang::trace("Unfinished copies of the window settings " + file.string() + " removed: " + std::to_string(removed));
    std::string problem;
    const std::optional<WindowMemory> memory = readWindowMemory(file, problem);
    if (!problem.empty()) {
        // Whatever it is, it is not ours to write over where it lies.
        std::string why;
        const std::filesystem::path aside = zorvane::lang::moveAside(file, why);
        std::printf("The window settings in %s cannot be used (%s): opening the default window; %s.\n", file.c_str(),
                    problem.c_str(), aside.empty() ? ("the file cannot be moved aside (" + why + ")").c_str()
                                                   : ("the file is kept as " + aside.string()).c_str());
    }
    const platform::device::DeviceScreen& device = platform::device::deviceScreen();
    // A screen named on the command line is the one shown; otherwise the window comes back as
    // the last run left it.
    wanted = memory && !screenNamed ? WindowSize{memory->width, memory->height}
                                            : WindowSize{device.width, device.height};
    const platform::geom::Rectangle usable = application.usableDisplayArea();
    smallest = smallestWindow({device.width, device.height}, SMALLEST_STAGE);
    if (!usable.isEmpty()) {
        // On a display smaller than that, the window may still fill it.
        smallest.width = std::min(smallest.width, std::max(int(usable.width) - ASSUMED_FRAME.left - ASSUMED_FRAME.right, 1));
        smallest.height = std::min(smallest.height, std::max(int(usable.height) - ASSUMED_FRAME.top - ASSUMED_FRAME.bottom, 1));
    }
    attributes.minWidth = smallest.width;
    attributes.minHeight = smallest.height;
    opening = fitWindow(wanted, usable, ASSUMED_FRAME, smallest);
    const WindowSpot spot = centreIn(opening, usable, ASSUMED_FRAME);
    application.placement = {.width = opening.width, .height = opening.height, .x = spot.x, .y = spot.y};
    attributes.fullscreen = memory && memory->fullscreen;
    zorvane::Config::startInFullScreen = attributes.fullscreen;
}

void DesktopWindow::opened(platform::app::Application& application)
{
    if (auto stage = application.stage()) {
        stage->addEventListener(platform::display::KEY_DOWN, zorvane::lang::Function::closure([](const zorvane::lang::Args& args) {
            auto key = args.empty() ? nullptr : args[0].as<platform::display::KeyboardEvent>();
            if (key && zorvane::Engine::engine) zorvane::Engine::engine->onKeyDown(key->keyCode);
            return zorvane::lang::Value();
        }), LEAVES_FULL_SCREEN_AFTER_THE_GAME);
    }
    settled = !onDesktop;
    framesWaited = 0;
    if (!settled) application.onEnterFrame.push_back(Settler{&application});
}

void DesktopWindow::Settler::operator()() const
{
    settle(*application);
    // The loop runs a copy of the list, so the listener may go while it runs.
    if (settled) {
        std::erase_if(application->onEnterFrame,
                      [](const platform::app::Listener& listener) { return listener.target<Settler>() != nullptr; });
    }
}

void DesktopWindow::settle(platform::app::Application& application)
{
    platform::app::Window* window = application.window();
    if (settled || !window) return;
    const FrameExtents frame = window->frameExtents();
    if (!known(frame)) {
        settled = ++framesWaited >= FRAMES_TO_SETTLE;
        return;
    }
    settled = true;
    // Once the player has resized or gone full screen, the window is theirs.
    if (window->fullscreen() || window->windowedWidth() != opening.width || window->windowedHeight() != opening.height) return;
    const platform::geom::Rectangle usable = application.usableDisplayArea();
    const WindowSize size = fitWindow(wanted, usable, frame, smallest);
    const WindowSpot spot = centreIn(size, usable, frame);
    window->place(spot.x, spot.y, size.width, size.height);
}

void DesktopWindow::beforeRestart(const platform::app::Window* window)
{
    if (onDesktop && window) zorvane::Config::startInFullScreen = window->fullscreen();
}

void DesktopWindow::remember(const platform::app::Window* window)
{
    if (!onDesktop || emulating || !window || window->windowedWidth() <= 0 || window->windowedHeight() <= 0) return;
    if (isReadOnly(windowMemoryFile())) {
        std::printf("The window settings in %s are read-only, so they are left as they are.\n", windowMemoryFile().c_str());
        return;
    }
    const WindowMemory memory{.width = window->windowedWidth(), .height = window->windowedHeight(), .fullscreen = window->fullscreen()};
    std::string error;
    if (!writeWindowMemory(windowMemoryFile(), memory, error)) {
        std::printf("The window settings cannot be kept in %s: %s\n", windowMemoryFile().c_str(), error.c_str());
    }
}

void DesktopWindow::resetStatics()
{
    onDesktop = false;
    emulating = false;
    smallest = {};
    settled = false;
    framesWaited = 0;
    wanted = {};
    opening = {};
}

} // namespace app
