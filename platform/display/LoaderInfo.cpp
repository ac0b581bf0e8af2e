/*
 * Stores load progress and completion, updating the fields before each event so that listeners
 * read current values.
 */
#include "platform/display/LoaderInfo.h"

namespace platform::display {

void LoaderInfo::setProgress(int loaded, int total)
{
    bytesLoaded = loaded;
    bytesTotal = total;
    dispatchEvent(PROGRESS);
}

void LoaderInfo::markComplete()
{
    if (complete) return;
    // Set first, so a listener calling markComplete() again sends no second COMPLETE.
    complete = true;
    dispatchEvent(COMPLETE);
}

void LoaderInfo::reportUncaughtError(const zorvane::lang::Value& error)
{
    if (!uncaughtErrorEvents->hasEventListener(UNCAUGHT_ERROR)) return;
    uncaughtErrorEvents->dispatchEvent(std::make_shared<UncaughtErrorEvent>(weak_from_this(), error));
}

} // namespace platform::display
