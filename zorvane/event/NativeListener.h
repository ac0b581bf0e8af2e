#pragma once

#include "zorvane/lang/Value.h"

#include <cstdint>
#include <memory>

namespace zorvane::event {

// A callback for queued native events of one kind and code. Never recorded on an actor: it
// lasts until the engine makes its native listener list anew at the next scene load. The
// check of the event queue belongs with the native services.
struct NativeListener {
    int32_t metaType = 0; // EventMaster::TYPE_*
    int32_t type = 0;     // event code
    lang::Value fn;       // called with the event's text, or without arguments for ads

    NativeListener(int32_t metaType, int32_t type, lang::Value fn) : metaType(metaType), type(type), fn(std::move(fn)) {}
};

using NativeListenerPtr = std::shared_ptr<NativeListener>;

} // namespace zorvane::event
