#pragma once

#include "platform/display/Event.h"

#include <memory>

namespace platform::display {

// A key going down (repeated while it is held) or up. Key codes follow the classic browser
// numbering: letters 65 to 90, digits 48 to 57, arrows 37 to 40, F1 to F15 112 to 126, keypad
// digits 96 to 105; -1 for a key without a number there.
class KeyboardEvent : public Event {
public:
    KeyboardEvent(std::string type, std::weak_ptr<zorvane::lang::Object> target, int keyCode)
        : Event(std::move(type), std::move(target), true, false), keyCode(keyCode)
    {
    }

    int keyCode;
    // The character typed, when the key types one; 0 otherwise.
    unsigned charCode = 0;
    bool ctrlKey = false;
    bool altKey = false;
    bool shiftKey = false;
    bool commandKey = false;
    // Held down and repeated by the system.
    bool repeat = false;
};

using KeyboardEventPtr = std::shared_ptr<KeyboardEvent>;

} // namespace platform::display
