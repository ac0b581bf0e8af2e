#pragma once

#include <functional>

namespace platform::app {

// Work handed to the main thread: completions of services that answer later post here, from any
// thread, and the event loop runs what was posted between frames, in posting order, before the
// frame's game work. Nothing posted runs inside a frame.
void postToMainThread(std::function<void()> work);
// Runs everything posted so far; work posted while it runs waits for the next call.
void runPostedWork();
// Drops what is waiting (tests; a game restart keeps it).
void clearPostedWork();

} // namespace platform::app
