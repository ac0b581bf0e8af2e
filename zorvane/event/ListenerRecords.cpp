/*
 * Remembers which callbacks were added to which lists, so that they can all be taken out later in
 * one go. A list's position in one container is its key in the other, so both are changed
 * together.
 */
#include "zorvane/event/ListenerRecords.h"

namespace zorvane::event {

void ListenerRecords::registerListener(const EventPtr& list, const lang::Value& callback)
{
    if (!list) return;
    int32_t index = -1;
    for (std::size_t i = 0; i < allEventReferences.size(); ++i) {
        // A list that has been destroyed locks to null and cannot match.
        if (allEventReferences[i].lock() == list) {
            index = static_cast<int32_t>(i);
            break;
        }
    }
    if (index < 0) {
        index = static_cast<int32_t>(allEventReferences.size());
        allEventReferences.push_back(list);
        allListeners[index] = {};
    }
    allListeners[index].push_back(callback);
}

void ListenerRecords::removeAllListeners()
{
    // Swap out first: removing a callback may run code that records new listeners.
    std::vector<std::weak_ptr<Event>> lists;
    std::map<int32_t, lang::List> callbacks;
    lists.swap(allEventReferences);
    callbacks.swap(allListeners);
    for (std::size_t i = 0; i < lists.size(); ++i) {
        EventPtr list = lists[i].lock();
        if (!list) continue;
        // Removing takes out every equal entry, so a callback recorded twice finds nothing the
        // second time.
        for (const lang::Value& callback : callbacks[static_cast<int32_t>(i)]) list->remove(callback);
    }
}

void ListenerRecords::clear()
{
    allEventReferences.clear();
    allListeners.clear();
}

} // namespace zorvane::event
