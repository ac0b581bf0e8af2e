#pragma once

#include <string>
#include <string_view>

namespace zorvane::utils {

// Base64 with the standard alphabet and "=" padding. Bytes travel in std::string.
std::string encodeBase64(std::string_view bytes);
// Drops up to two trailing "=", skips characters outside the alphabet, and decodes what is left;
// a last group of one character carries no whole byte and is dropped.
std::string decodeBase64(std::string_view text);

} // namespace zorvane::utils
