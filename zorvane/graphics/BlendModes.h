#pragma once

#include <optional>
#include <string_view>

namespace zorvane::graphics {

// The blend-mode names of the scene data and the display list's codes for them.
class BlendModes {
public:
    // The code stored under the name (matched exactly, lower case), or nothing.
    static std::optional<int> get(std::string_view name);
};

} // namespace zorvane::graphics
