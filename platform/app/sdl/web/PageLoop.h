#pragma once

namespace platform::app::sdl {
class SdlApplication;
}

// The SDL application as a page of the browser.
namespace platform::app::sdl::web {

// Before the window exists: the page's safe-area insets become the emulated screen's, and the
// save folder is kept in the browser's storage after each write. The insets are read again
// after each resize or rotation of the page; when the stage's change, the application's
// onScreenChanged listeners run before the next frame.
void preparePage();

// The browser's frame callback (its animation frames) makes the application's turns from now
// on, as a phone's display link did; this returns at once. While the page is hidden no frame
// runs. An error that escapes a turn ends the loop and reaches the application's onLoopError.
void startPageLoop(SdlApplication& application);

} // namespace platform::app::sdl::web
