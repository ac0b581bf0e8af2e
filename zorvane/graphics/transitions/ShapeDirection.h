#pragma once

#include <string>

namespace zorvane::graphics::transitions {

// The two directions of the shape transitions.
enum class Way { In, Out, Other };

// IN, OUT or neither.
Way wayOf(const std::string& direction);

// For the kinds that check: traces "Invalid transition direction: " and the text for any
// direction but IN and OUT, and says whether it was one of them.
bool checkDirection(const std::string& direction);

} // namespace zorvane::graphics::transitions
