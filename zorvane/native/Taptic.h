#pragma once

#include "zorvane/native/Primitives.h"

#include <cstdint>

namespace zorvane::native {

// Haptic pulses for the game's scripts, which check the "HapticFeedback" setting before calling.
class Taptic {
public:
    inline static Primitive impactHaptic;
    inline static Primitive selectionHaptic;

    // Looks the primitives up once at start-up (library "Taptic").
    static void loadPrimitives();
    // 0 light, 1 medium, 2 heavy; any other style does nothing. A missing primitive raises
    // "Null Function Pointer".
    static void tapticImpact(int32_t style);
    static void tapticSelection();
};

} // namespace zorvane::native
