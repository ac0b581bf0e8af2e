#pragma once

#include "platform/display/DisplayObjectContainer.h"
#include "zorvane/behavior/ScriptEngine.h"

#include <memory>

namespace zorvane {

// The running engine as the input services see it: its listener lists, its root display
// object and its key-poll flag. Every read goes through here, afresh at each use, so input
// follows a new engine at once and never holds an old one.
class InputEngine {
public:
    // Null while no engine runs.
    static behavior::ScriptEnginePtr lists();
    static std::shared_ptr<platform::display::DisplayObjectContainer> root();
    // True from the engine's key polling in a logic step to the end of that step's actor pass.
    static bool keyPollOccurred();
};

} // namespace zorvane
