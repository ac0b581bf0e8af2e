#pragma once

#include <cstdint>
#include <string>

namespace zorvane::utils {

// The UTF-8 text of one character code; empty for codes no character has (negative, past
// U+10FFFF, or a surrogate).
std::string utf8(int32_t code);

} // namespace zorvane::utils
