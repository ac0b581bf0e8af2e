#pragma once

#include "zorvane/event/ZorvaneEvent.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace zorvane::event {

// The queues of native events by kind, in order of arrival. Native callbacks append on the main
// thread; the engine hands every queued event to the native listeners once per logic step and
// then empties the queues. The three lists exist from the start and are only ever emptied.
class EventMaster {
public:
    static constexpr int32_t TYPE_ADS = 1;
    static constexpr int32_t TYPE_GAMECENTER = 3;
    static constexpr int32_t TYPE_KEYBOARD = 4;

    EventMaster();

    std::map<int32_t, std::vector<ZorvaneEvent>> eventTable;

    // Append without checking the code or duplicates.
    void addAdEvent(const ZorvaneEvent& event);
    void addGameCenterEvent(const ZorvaneEvent& event);
    void addKeyboardEvent(const ZorvaneEvent& event);
    void clear();
};

using EventMasterPtr = std::shared_ptr<EventMaster>;

} // namespace zorvane::event
