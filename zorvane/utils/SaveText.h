#pragma once

#include "zorvane/lang/Value.h"
#include "zorvane/lang/ValueMap.h"

#include <optional>
#include <string>
#include <string_view>

namespace zorvane::utils {

// The text form of a save's data object: JSON, with the few things JSON cannot say
// spelled as tagged objects so that every value reads back with its kind and value:
//   - ints stay ints (5) and doubles stay doubles (5.0, -0.0);
//   - NaN and the infinities are {"$": "NaN"}, {"$": "Infinity"}, {"$": "-Infinity"};
//   - a text that is not UTF-8 is {"$": "bytes", "hex": "..."};
//   - a map key starting with "$" is written with one more "$"; a key that is not UTF-8
//     is "$#" followed by its bytes in hex.
// Functions and objects cannot be saved.

// Deepest nesting of lists and maps that is written or read. Deeper values are refused
// (a list that contains itself would otherwise never end).
inline constexpr int SAVE_TEXT_MAX_DEPTH = 200;

// Raises lang::TextError for a value it cannot write (a function, an object, nesting
// deeper than SAVE_TEXT_MAX_DEPTH).
std::string writeSaveText(const lang::ValueMap& data);

// Nothing when the text is not a save (malformed, not an object at the top, too deep);
// never raises.
std::optional<lang::MapPtr> readSaveText(std::string_view text);

} // namespace zorvane::utils
