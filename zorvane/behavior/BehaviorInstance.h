#pragma once

#include "zorvane/lang/Value.h"
#include "zorvane/lang/ValueMap.h"

#include <cstdint>
#include <memory>

namespace zorvane::behavior {

// A behaviour placed on an actor type or a scene, with the attribute values chosen there
// (attribute id as decimal text -> value). Placements disabled in the data are never read.
struct BehaviorInstance {
    BehaviorInstance(int32_t behaviorID, lang::MapPtr values)
        : behaviorID(behaviorID), values(values ? std::move(values) : lang::makeMap())
    {
    }

    int32_t behaviorID;
    lang::MapPtr values;
    bool enabled = true;
};

} // namespace zorvane::behavior
