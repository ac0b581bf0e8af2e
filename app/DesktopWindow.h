#pragma once

#include "app/WindowFit.h"
#include "platform/app/Application.h"
#include "platform/app/WindowAttributes.h"

namespace app {

// The game's window on a desktop, which stands in for the phone's whole screen: it opens as
// large as the display allows up to the emulated screen's size (or as the last run closed it,
// shrunk to fit), resizes freely down to the size at which the game's smallest text still
// reads, goes full screen and back, settles on the display once the window system tells the
// size of its frame, and is remembered when the game closes. A run without a display
// (headless) has none of this: its window is the emulated screen. A run that emulates another
// screen (one named on the command line) leaves the remembered window as it is.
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
    // As the program ends: the window's size and state, for the next start. The file is the
    // game's own in the save folder: a link there is replaced by one, a file refused at the
    // start was moved aside then, and a read-only one is left as it is, which is said.
    static void remember(const platform::app::Window* window);

    // The smallest stage the window shows, in device pixels.
    static constexpr WindowSize SMALLEST_STAGE{240, 360};
    static void resetStatics();

private:
    // The enter-frame listener that settles the window, taken off once it has.
    struct Settler {
        platform::app::Application* application;
        void operator()() const;
    };
    static void settle(platform::app::Application& application);

    inline static bool onDesktop = false;
    inline static bool emulating = false;
    inline static WindowSize smallest;
    inline static bool settled = false;
    inline static int framesWaited = 0;
    inline static WindowSize wanted;
    inline static WindowSize opening;
};

} // namespace app
