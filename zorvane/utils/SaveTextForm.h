#pragma once

#include <optional>
#include <string>
#include <string_view>

// The spellings the save text uses for what JSON cannot say directly, shared by its writer
// and its reader (see SaveText.h for the format).
namespace zorvane::utils {

// The key of a tagged object: {"$": "NaN"}, {"$": "bytes", "hex": "..."}.
inline constexpr std::string_view SAVE_TAG = "$";
inline constexpr std::string_view SAVE_HEX = "hex";

// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF): the only texts
// JSON may hold as they are.
bool isUtf8(std::string_view s);
std::string toHex(std::string_view bytes);
// Nothing when the text is not pairs of hex digits.
std::optional<std::string> fromHex(std::string_view hex);

// A map key as written: one more "$" before a key that starts with "$", and "$#" with the
// bytes in hex for a key that is not UTF-8, so no key is ever taken for a tag.
std::string writeSaveKey(const std::string& key);
// The key a written key stands for; nothing for a "$" key that is neither form.
std::optional<std::string> readSaveKey(const std::string& key);

} // namespace zorvane::utils
