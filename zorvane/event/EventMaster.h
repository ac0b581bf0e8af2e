#pragma once

#include <cstdint>

namespace zorvane::event {

// The kinds of queued native events that native listeners select. Only the kind constants
// live here so far; the queue itself belongs with the native services.
struct EventMaster {
    static constexpr int32_t TYPE_ADS = 1;
    static constexpr int32_t TYPE_GAMECENTER = 3;
    static constexpr int32_t TYPE_KEYBOARD = 4;
};

} // namespace zorvane::event
