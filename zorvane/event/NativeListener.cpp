#include "zorvane/event/NativeListener.h"

#include "zorvane/lang/TextError.h"
#include "zorvane/lang/Trace.h"

#include <exception>

namespace zorvane::event {

void NativeListener::checkEvents(EventMaster& q) const
{
    const auto found = q.eventTable.find(metaType);
    if (found == q.eventTable.end()) return;
    const std::vector<ZorvaneEvent>& queued = found->second;
    // The length is read again on each round: a callback may queue more of this kind.
    for (std::size_t i = 0; i < queued.size(); ++i) {
        if (queued[i].type != type) continue;
        if (metaType != EventMaster::TYPE_ADS && metaType != EventMaster::TYPE_GAMECENTER &&
            metaType != EventMaster::TYPE_KEYBOARD) {
            continue;
        }
        if (fn.isNull()) throw lang::TextError("Null Function Pointer");
        if (metaType == EventMaster::TYPE_ADS) {
            fn.call();
        } else {
            const std::string text = queued[i].data1; // the call may grow the list under it
            fn.call({lang::Value(text)});
        }
    }
}

void runNativeListeners(const std::vector<NativeListenerPtr>& nativeListeners, EventMaster& events)
{
    const std::size_t n = nativeListeners.size();
    for (std::size_t i = 0; i < n && i < nativeListeners.size(); ++i) {
        const NativeListenerPtr listener = nativeListeners[i]; // held: the list may change under the call
        if (!listener) continue;
        try {
            listener->checkEvents(events);
        } catch (...) {
            lang::traceException(lang::currentErrorText());
        }
    }
    events.clear();
}

} // namespace zorvane::event
