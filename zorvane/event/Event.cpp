/*
 * Keeps callbacks in order and lets the list change while it is being fired. The separate length
 * and the dispatch position are shared with the dispatch loop, so every change to the entries has
 * to update them too.
 */
#include "zorvane/event/Event.h"

#include "zorvane/lang/ClassRegistry.h"

namespace zorvane::event {

void Event::add(const lang::Value& listener)
{
    listeners.push_back(listener);
    ++length;
}

bool Event::has(const lang::Value& listener) const
{
    for (const lang::Value& entry : listeners) {
        if (entry == listener) return true;
    }
    return false;
}

void Event::remove(const lang::Value& listener)
{
    // Walk from the back so positions still to visit do not move.
    for (auto i = static_cast<int32_t>(listeners.size()) - 1; i >= 0; --i) {
        if (!(listeners[static_cast<std::size_t>(i)] == listener)) continue;
        listeners.erase(listeners.begin() + i);
        --length;
        // With entry 2 running, removing entry 1 sets the position to 1; the loop's own step then
        // brings it to 2, where the former entry 3 now stands.
        if (_dispatchIndex >= i) --_dispatchIndex;
    }
}

void Event::removeAll()
{
    listeners.clear();
    // The position is left alone: a length of 0 is enough to stop the loop.
    length = 0;
}

void Event::registerClass()
{
    lang::ClassBuilder<Event>("com.zorvane.event.Event")
        .constructor<>()
        .property<lang::ListPtr>("listeners", [](Event& e) { return std::make_shared<lang::List>(e.listeners); })
        .property<int32_t>("length", [](Event& e) { return e.length; })
        .property<int32_t>("_dispatchIndex", [](Event& e) { return e._dispatchIndex; })
        .method("add", &Event::add)
        .operation("has", [](Event& e, const lang::Args& a) { return lang::Value(e.has(a.empty() ? lang::Value() : a[0])); })
        .method("remove", &Event::remove)
        .method("removeAll", &Event::removeAll);
}

} // namespace zorvane::event
