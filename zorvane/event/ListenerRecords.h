#pragma once

#include "zorvane/event/Event.h"
#include "zorvane/lang/Value.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace zorvane::event {

// The callbacks that an actor's scripts put on listener lists (its own, another actor's, a
// region's or the engine's), so that the actor can take them all out again when it dies or
// is recycled. The lists are held weakly: a list that went with its owner needs no removal,
// and a record must not keep another actor's lists alive.
class ListenerRecords {
public:
    // Lists in the order of their first record; the index is the key of `allListeners`.
    std::vector<std::weak_ptr<Event>> allEventReferences;
    std::map<int32_t, lang::List> allListeners;

    void registerListener(const EventPtr& list, const lang::Value& callback);
    // Removes every recorded callback from its list (Event::remove) and forgets the records.
    void removeAllListeners();
    // Forgets the records without touching the lists.
    void clear();
};

} // namespace zorvane::event
