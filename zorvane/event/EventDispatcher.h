#pragma once

#include "zorvane/event/Event.h"
#include "zorvane/lang/Value.h"

#include <string_view>

namespace zorvane::event {

// The code that fires a list, named in the traces of its failed listeners: the full class
// name and the operation, e.g. {"com.zorvane.Engine", "pause"}. Static texts.
struct Firer {
    std::string_view className;
    std::string_view operation;
};

// The source position a failed listener's trace carries.
inline constexpr std::string_view DISPATCH_FILE = "com/zorvane/event/EventDispatcher";
inline constexpr int DISPATCH_LINE = 39;

// The one dispatch rule that every place firing a listener list follows.
//
// Walks the live list (never a copy) from position 0, reading `length` again after each
// call, so listeners added during the dispatch run in it and removed ones are not skipped
// over. An error from a listener (a TextError or any other exception) is traced with the
// exception-stack hint, at the position above with the firer's class and operation, and the
// next listener runs: no listener ends the program. An empty list is not touched.
//
// The list, and each listener while it runs, are kept alive for the call: a listener may
// destroy the list's owner or drop its own last reference.
void dispatch(Event& list, const lang::Args& args = {}, Firer firer = {});
inline void dispatch(const EventPtr& list, const lang::Args& args = {}, Firer firer = {})
{
    if (list) dispatch(*list, args, firer);
}

// Calls one callback the way dispatch calls each listener: an error it raises is traced at the
// firer's place and the caller goes on. For callbacks that the engine calls on their own (the
// completion callbacks of saves and loads).
void callListener(const lang::Value& listener, const lang::Args& args = {}, Firer firer = {});

// Named after the class whose source position the traces of failed listeners carry; it has
// no state and no operations.
class EventDispatcher {};

} // namespace zorvane::event
