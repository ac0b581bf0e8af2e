#pragma once

#include "app/WindowFit.h"
#include "app/WindowMemory.h"

#include <ostream>

namespace app {

// A failing comparison shows the sizes, not the structs' bytes.
inline void PrintTo(const WindowSize& size, std::ostream* os) { *os << size.width << " x " << size.height; }
inline void PrintTo(const WindowMemory& memory, std::ostream* os)
{
    *os << memory.width << " x " << memory.height << (memory.fullscreen ? ", full screen" : "");
}

} // namespace app
