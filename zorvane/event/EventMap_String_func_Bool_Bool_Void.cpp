/*
 * Creates a listener list for a key at its first request and returns that same list afterwards.
 * The map serves lookups, while the key vector keeps the creation order that an unordered map
 * would lose.
 */
#include "zorvane/event/EventMap_String_func_Bool_Bool_Void.h"

#include "zorvane/lang/ClassRegistry.h"

namespace zorvane::event {

EventPtr EventMap_String_func_Bool_Bool_Void::getOrCreateEvent(const std::string& key)
{
    // One lookup both finds and inserts. A new entry starts as a null pointer and is filled below,
    // and its key is recorded just once.
    auto [entry, created] = map.try_emplace(key);
    if (created) {
        entry->second = makeEvent();
        keys.push_back(key);
    }
    return entry->second;
}

EventPtr EventMap_String_func_Bool_Bool_Void::getEvent(const std::string& key) const
{
    auto found = map.find(key);
    // A plain find, so asking for an unknown key does not add it.
    return found == map.end() ? nullptr : found->second;
}

void EventMap_String_func_Bool_Bool_Void::registerClass()
{
    using Map = EventMap_String_func_Bool_Bool_Void;
    lang::ClassBuilder<Map>("com.zorvane.event.EventMap_String_func_Bool_Bool_Void")
        .constructor<>()
        .method("getOrCreateEvent", &Map::getOrCreateEvent)
        .operation("getEvent",
                   [](Map& m, const lang::Args& a) { return lang::Value(m.getEvent(a.empty() ? std::string() : a[0].toString())); })
        .operation("hasEvents", [](Map& m, const lang::Args&) { return lang::Value(m.hasEvents()); });
}

} // namespace zorvane::event
