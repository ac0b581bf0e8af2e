#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::net {

// An http or https address (scheme in any case) with a host, and no control characters. The
// only addresses the program loads or hands to the desktop's browser.
bool isWebAddress(std::string_view address);

// The form encoding of a text: letters, digits and "-._~" stay, a blank becomes "+", every
// other byte "%XX".
std::string urlEncode(std::string_view text);
// The reverse: "+" is a blank, "%XX" a byte; a "%" not followed by two hex digits stays.
std::string urlDecode(std::string_view text);

using UrlVariables = std::vector<std::pair<std::string, std::string>>;
// "a=1&b=x%20y" -> {{"a", "1"}, {"b", "x y"}}; a pair without "=" has an empty value, empty
// pairs are skipped.
UrlVariables parseUrlVariables(std::string_view text);
std::string encodeUrlVariables(const UrlVariables& variables);

} // namespace platform::net
