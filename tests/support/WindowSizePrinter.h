#pragma once

#include "app/WindowFit.h"

#include <ostream>

namespace app {

// A failing comparison shows the size, not the struct's bytes.
inline void PrintTo(const WindowSize& size, std::ostream* os) { *os << size.width << " x " << size.height; }

} // namespace app
