#pragma once

#include "zorvane/event/Event.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zorvane::event {

// Key-state listener lists by control name; their listeners take (pressed, released).
// The engine polls the controls of `keys` in order once per logic step.
class EventMap_String_func_Bool_Bool_Void : public lang::Object {
public:
    // In the order their lists were created; never shrinks.
    std::vector<std::string> keys;
    std::unordered_map<std::string, EventPtr> map;

    EventPtr getOrCreateEvent(const std::string& key);
    // Null when the key has no list.
    EventPtr getEvent(const std::string& key) const;
    bool hasEvents() const { return !keys.empty(); }

    static void registerClass();
};

} // namespace zorvane::event
