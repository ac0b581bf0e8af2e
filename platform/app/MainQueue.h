#pragma once

#include <functional>

namespace platform::app {

// Work handed to the main thread: completions of services that answer later post here, from any
// thread, and the event loop runs what was posted between frames, in posting order, before the
// frame's game work. Nothing posted runs inside a frame.
void postToMainThread(std::function<void()> work);
// The same, run at the first call of runPostedWork() at least `delayMs` later: a one-shot timer.
void postToMainThreadAfter(double delayMs, std::function<void()> work);
// Runs everything posted so far; work posted while it runs waits for the next call.
void runPostedWork();
// Drops what is waiting and puts the system clock back (tests; a game restart keeps it).
void clearPostedWork();
// The clock, in ms, that delayed work waits on (tests move one by hand).
void setPostedWorkClock(std::function<double()> clock);

} // namespace platform::app
