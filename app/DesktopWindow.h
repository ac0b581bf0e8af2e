#pragma once

#include "app/WindowFit.h"
#include "platform/app/Application.h"
#include "platform/app/WindowAttributes.h"

namespace app {

// The game's window on a desktop, which stands in for the phone's whole screen: it opens as
// large as the display allows up to the emulated screen's size (or as the last run closed it,
// shrunk to fit), resizes freely, goes full screen and back, settles on the display once the
// window system tells the size of its frame, and is remembered when the game closes. A run
// without a display (headless) has none of this: its window is the emulated screen.
class DesktopWindow {
public:
    // Before the window is made: its size and place on the display, resizable, and full screen
    // as remembered; the engine starts in the state the window opens in.
    // `desktop`: the window is shown on a display; `screenNamed`: the command line named the
    // emulated screen, which the window then shows instead of the remembered size.
    static void prepare(platform::app::Application& application, platform::app::WindowAttributes& attributes, bool desktop,
                        bool screenNamed);
    // Once the window is made: Escape leaves full screen, and the window settles on the display.
    static void opened(platform::app::Application& application);
    // A restart's new engine starts in the state the window is in now.
    static void beforeRestart(const platform::app::Window* window);
    // As the program ends: the window's size and state, for the next start.
    static void remember(const platform::app::Window* window);
    static void resetStatics();

private:
    static void settle(platform::app::Application& application);

    inline static bool onDesktop = false;
    inline static bool settled = false;
    inline static int framesWaited = 0;
    inline static WindowSize wanted;
    inline static WindowSize opening;
};

} // namespace app
