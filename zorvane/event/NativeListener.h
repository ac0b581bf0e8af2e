#pragma once

#include "zorvane/event/EventMaster.h"
#include "zorvane/lang/Value.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace zorvane::event {

// A callback for queued native events of one kind and code. Never recorded on an actor: it
// lasts until the engine makes its native listener list anew at the next scene load.
struct NativeListener {
    int32_t metaType = 0; // EventMaster::TYPE_*
    int32_t type = 0;     // event code
    lang::Value fn;       // called with the event's text, or without arguments for ads

    NativeListener(int32_t metaType, int32_t type, lang::Value fn) : metaType(metaType), type(type), fn(std::move(fn)) {}

    // Calls `fn` once per queued event of this kind and code, in order of arrival; the events stay
    // queued for the other listeners. An event queued by a callback is seen in the same call.
    // An empty callback raises the TextError "Null Function Pointer" when an event matches.
    void checkEvents(EventMaster& q) const;
};

using NativeListenerPtr = std::shared_ptr<NativeListener>;

// The per-step hand-over: each listener present when the pass begins checks the queues, in list
// order, then the queues are emptied, also when there is no listener. An error a callback raises
// is traced and the next listener runs, so one failing callback cannot stop the step or leave
// its event queued to fail again.
void runNativeListeners(const std::vector<NativeListenerPtr>& nativeListeners, EventMaster& events);

} // namespace zorvane::event
