#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "mbs/io/MbsListBase.h"

namespace zorvane::io {

// Frame durations in ms, each cut down to a whole multiple of 10 (toward minus infinity:
// 95 -> 90, 9 -> 0, -5 -> -10), the step of the engine's logic clock.
inline std::vector<int32_t> readDurations(::mbs::io::MbsIntList& list)
{
    std::vector<int32_t> result;
    for (int32_t i = 0; i < list.length(); ++i) {
        const int64_t d = list.readInt();
        const int64_t down = d >= 0 ? d / 10 : -((-d + 9) / 10);
        result.push_back(static_cast<int32_t>(std::max<int64_t>(down * 10, INT32_MIN)));
    }
    return result;
}

} // namespace zorvane::io
