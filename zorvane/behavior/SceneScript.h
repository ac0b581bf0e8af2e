#pragma once

#include "zorvane/behavior/Script.h"

namespace zorvane::behavior {

// The base of scripts that belong to the scene. A bare one also stands in for a behaviour
// whose script could not be made: it has no members of its own and its `init` does nothing.
// Its registrations are not recorded anywhere: they end with the lists they are on.
class SceneScript : public Script {
public:
    SceneScript() = default;

    static void registerClass();
};

} // namespace zorvane::behavior
