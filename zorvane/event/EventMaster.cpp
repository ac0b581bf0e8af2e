/*
 * Collects events in one queue per kind until they are cleared together.
 */
#include "zorvane/event/EventMaster.h"

namespace zorvane::event {

EventMaster::EventMaster()
{
    // Indexing alone creates the empty queue.
    eventTable[TYPE_ADS];
    eventTable[TYPE_GAMECENTER];
    eventTable[TYPE_KEYBOARD];
}

void EventMaster::addAdEvent(const ZorvaneEvent& event) { eventTable[TYPE_ADS].push_back(event); }
void EventMaster::addGameCenterEvent(const ZorvaneEvent& event) { eventTable[TYPE_GAMECENTER].push_back(event); }
void EventMaster::addKeyboardEvent(const ZorvaneEvent& event) { eventTable[TYPE_KEYBOARD].push_back(event); }

void EventMaster::clear()
{
    // Empties the queues but keeps their map entries, so the kinds set up at construction remain.
    for (auto& [kind, events] : eventTable) events.clear();
}

} // namespace zorvane::event
