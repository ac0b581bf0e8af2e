#include "app/DesktopWindow.h"

#include "app/WindowMemory.h"
#include "platform/device/DeviceScreen.h"
#include "platform/display/Event.h"
#include "platform/display/KeyboardEvent.h"
#include "zorvane/Config.h"
#include "zorvane/Engine.h"
#include "zorvane/lang/Function.h"

#include <cstdio>

namespace app {

namespace {

// How long a window system may take to tell the frame it drew around a new window.
constexpr int FRAMES_TO_SETTLE = 120;

bool known(const FrameExtents& frame) { return frame.left || frame.top || frame.right || frame.bottom; }

} // namespace

void DesktopWindow::prepare(platform::app::Application& application, platform::app::WindowAttributes& attributes,
                            bool desktop, bool screenNamed)
{
    // The record describes a phone's window, always full screen; a run without a display keeps
    // that window as large as the emulated screen and never asks for full screen.
    attributes.fullscreen = false;
    onDesktop = desktop;
    if (!onDesktop) return;
    attributes.resizable = true;

    std::optional<WindowMemory> memory;
    const std::filesystem::path file = windowMemoryFile();
    std::string problem;
    memory = readWindowMemory(file, problem);
    if (!problem.empty()) {
        std::printf("The window settings in %s cannot be used (%s): opening the default window.\n", file.c_str(),
                    problem.c_str());
    }
    const platform::device::DeviceScreen& device = platform::device::deviceScreen();
    // A screen named on the command line is the one shown; otherwise the window comes back as
    // the last run left it.
    wanted = memory && !screenNamed ? WindowSize{memory->width, memory->height}
                                            : WindowSize{device.width, device.height};
    const platform::geom::Rectangle usable = application.usableDisplayArea();
    opening = shrinkToFit(wanted, usable, ASSUMED_FRAME);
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
        }));
    }
    settled = !onDesktop;
    framesWaited = 0;
    if (!settled) application.onEnterFrame.push_back([&application] { settle(application); });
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
    const WindowSize size = shrinkToFit(wanted, usable, frame);
    const WindowSpot spot = centreIn(size, usable, frame);
    window->place(spot.x, spot.y, size.width, size.height);
}

void DesktopWindow::beforeRestart(const platform::app::Window* window)
{
    if (onDesktop && window) zorvane::Config::startInFullScreen = window->fullscreen();
}

void DesktopWindow::remember(const platform::app::Window* window)
{
    if (!onDesktop || !window || window->windowedWidth() <= 0 || window->windowedHeight() <= 0) return;
    const WindowMemory memory{.width = window->windowedWidth(), .height = window->windowedHeight(), .fullscreen = window->fullscreen()};
    std::string error;
    if (!writeWindowMemory(windowMemoryFile(), memory, error)) {
        std::printf("The window settings cannot be kept in %s: %s\n", windowMemoryFile().c_str(), error.c_str());
    }
}

void DesktopWindow::resetStatics()
{
    onDesktop = false;
    settled = false;
    framesWaited = 0;
    wanted = {};
    opening = {};
}

} // namespace app
