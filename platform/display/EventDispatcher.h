#pragma once

#include "zorvane/lang/Function.h"
#include "zorvane/lang/Object.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform::display {

// Listeners by event type. A listener is a function value; a bound member operation does not
// keep its object alive, so registering one is the weak registration scripts ask for. The same
// listener (same closure, or same member of the same object) is registered once per type.
// Listeners of a higher priority run first; those of one priority in the order added.
class EventDispatcher : public virtual zorvane::lang::Object {
public:
    void addEventListener(const std::string& type, const zorvane::lang::FunctionPtr& listener, int priority = 0);
    void removeEventListener(std::string_view type, const zorvane::lang::FunctionPtr& listener);
    bool hasEventListener(std::string_view type) const;

    // Calls the listeners of `type` in the order they were added with one Event argument.
    // Listeners added or removed during the dispatch take effect from the next one. A text
    // error raised by a listener is traced and the next listener runs.
    void dispatchEvent(const std::string& type);
    // The same with an event made by the sender; subclasses of Event carry data (a touch's
    // position, a key code) to the listeners.
    void dispatchEvent(const std::shared_ptr<class Event>& event);

private:
    struct Listener {
        std::string type;
        zorvane::lang::FunctionPtr function;
        int priority = 0;
    };
    std::vector<Listener> listeners;
};

} // namespace platform::display
