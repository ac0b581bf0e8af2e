#pragma once

#include "zorvane/lang/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zorvane {

// A named input ("left", "exit") bound to keys. `pressed` and `released` are edges that last
// until the input layer's next update; `down` lasts from the press to the release.
class Control : public lang::Object {
public:
    explicit Control(std::string name) : name(std::move(name)) {}

    std::string name;
    // The key codes bound to the control. The key bindings edit this very list.
    std::vector<int32_t> keys;
    bool pressed = false;
    bool released = false;
    bool down = false;
    // 1 after a key press, what a simulated press gives, 0 after a release.
    double pressure = 0;
};

using ControlPtr = std::shared_ptr<Control>;

} // namespace zorvane
