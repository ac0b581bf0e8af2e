/*
 * Holds one listener list for all event types, kept sorted from high to low priority as listeners
 * are added, so a dispatch only has to pick the matching type in list order. Dispatching by type
 * name makes a plain Event and hands it to the other overload. Only this object's own listeners
 * are called; ancestors are not visited here.
 */
#include "platform/display/EventDispatcher.h"

#include "platform/display/Event.h"
#include "platform/display/Stage.h"
#include "zorvane/lang/TextError.h"
#include "zorvane/lang/Trace.h"

#include <algorithm>

namespace platform::display {

namespace {

bool sameListener(const zorvane::lang::FunctionPtr& a, const zorvane::lang::FunctionPtr& b)
{
    return a == b || (a && b && a->sameAs(*b));
}

} // namespace

void EventDispatcher::addEventListener(const std::string& type, const zorvane::lang::FunctionPtr& listener, int priority)
{
    if (!listener)
        return;
    // A listener already registered keeps its old priority; to change it, remove the listener
    // first.
    for (const Listener& l : listeners)
        if (l.type == type && sameListener(l.function, listener))
            return;
    // After every listener of the same or a higher priority.
    auto at = std::find_if(listeners.begin(), listeners.end(), [&](const Listener& l) { return l.priority < priority; });
    // With priorities 5, 0, 0 in the list, a new 3 goes between 5 and the first 0, and a new 0 at
    // the end.
    listeners.insert(at, {type, listener, priority});
}

void EventDispatcher::removeEventListener(std::string_view type, const zorvane::lang::FunctionPtr& listener)
{
    std::erase_if(listeners, [&](const Listener& l) { return l.type == type && sameListener(l.function, listener); });
}

bool EventDispatcher::hasEventListener(std::string_view type) const
{
    return std::any_of(listeners.begin(), listeners.end(), [&](const Listener& l) { return l.type == type; });
}

void EventDispatcher::dispatchEvent(const std::string& type)
{
    if (hasEventListener(type))
        dispatchEvent(std::make_shared<Event>(type, weak_from_this()));
}

void EventDispatcher::dispatchEvent(const std::shared_ptr<Event>& event)
{
    // Copied shared pointers keep each function alive and the walk valid even if a listener
    // removes itself.
    std::vector<zorvane::lang::FunctionPtr> toCall;
    for (const Listener& l : listeners)
        if (l.type == event->type)
            toCall.push_back(l.function);
    for (const auto& function : toCall) {
        // Other exception types are not caught and end the dispatch, leaving later listeners
        // uncalled.
        try {
            function->call({zorvane::lang::Value(event)});
        } catch (const zorvane::lang::TextError& error) {
            // The stage's loader information hears of it first; then it is traced.
            if (const auto* object = dynamic_cast<const DisplayObject*>(this); object && object->stage())
                object->stage()->loaderInfo->reportUncaughtError(zorvane::lang::Value(error.text()));
            zorvane::lang::traceException(error.text());
        }
    }
}

} // namespace platform::display
