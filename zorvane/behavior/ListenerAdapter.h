#pragma once

#include "zorvane/lang/Value.h"

#include <vector>

namespace zorvane::behavior {

// How an adapter reads each argument a list passes: a value that does not convert reads as
// 0, false or none.
enum class ArgKind { Number, Integer, Bool, Text, Actor, Object };

// A function that converts the event's arguments by `kinds`, then calls `callback` with them
// followed by one empty value. It tests nothing else (enabled state, live actor, scene):
// the callback decides. A callback that is no function raises "Null Function Pointer".
lang::Value makeListenerAdapter(lang::Value callback, std::vector<ArgKind> kinds);

} // namespace zorvane::behavior
