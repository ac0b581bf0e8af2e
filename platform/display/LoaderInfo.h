#pragma once

#include "platform/display/Event.h"
#include "platform/display/EventDispatcher.h"
#include "zorvane/lang/Value.h"

#include <memory>

namespace platform::display {

inline constexpr const char* PROGRESS = "progress";
inline constexpr const char* COMPLETE = "complete";
inline constexpr const char* UNCAUGHT_ERROR = "uncaughtError";

// An error that escaped an event handler of the display list, as a text or an error object.
class UncaughtErrorEvent : public Event {
public:
    UncaughtErrorEvent(std::weak_ptr<zorvane::lang::Object> target, zorvane::lang::Value error)
        : Event(UNCAUGHT_ERROR, std::move(target), true, true), error(std::move(error))
    {
    }

    const zorvane::lang::Value error;
};

// What the display list tells about the program's content: how far its loading got ("progress"
// on every change, "complete" once) and, through uncaughtErrorEvents, the errors that escaped
// the handlers of its events ("uncaughtError").
class LoaderInfo : public EventDispatcher {
public:
    int bytesLoaded = 0;
    int bytesTotal = 0;
    bool complete = false;
    const std::shared_ptr<EventDispatcher> uncaughtErrorEvents = std::make_shared<EventDispatcher>();

    void setProgress(int loaded, int total);
    // Sends "complete" the first time only.
    void markComplete();
    // Hands the error to the "uncaughtError" listeners.
    void reportUncaughtError(const zorvane::lang::Value& error);
};

} // namespace platform::display
