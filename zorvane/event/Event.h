#pragma once

#include "zorvane/lang/Object.h"
#include "zorvane/lang/Value.h"

#include <cstdint>
#include <memory>

namespace zorvane::event {

class Event;
using EventPtr = std::shared_ptr<Event>;

// A listener list. Lists are held through EventPtr so that a dispatch can keep its list
// alive when a listener destroys the list's owner (an actor that dies in its own update).
//
// The list may change while it is fired: `_dispatchIndex` is the position of the listener
// being called, and `remove` moves it back when it takes out an entry at or before it, so no
// listener is skipped or called twice. Firing is done by dispatch() (EventDispatcher.h).
class Event : public lang::Object {
public:
    // Function values in the order added; the same callback may appear more than once.
    lang::List listeners;
    int32_t length = 0;
    int32_t _dispatchIndex = -1;

    // Appends without a test for duplicates.
    void add(const lang::Value& listener);
    // True when an entry is the same function value, or binds the same member of the same object.
    bool has(const lang::Value& listener) const;
    // Removes every entry that is the same as the listener.
    void remove(const lang::Value& listener);
    // Empties the list; a dispatch in progress ends after the current call.
    void removeAll();

    static void registerClass();
};

inline EventPtr makeEvent() { return std::make_shared<Event>(); }

} // namespace zorvane::event
