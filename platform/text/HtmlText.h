#pragma once

#include "platform/text/TextFormat.h"

#include <string_view>
#include <vector>

namespace platform::text {

// Reads the small HTML subset text fields accept: <font color='#rrggbb' size='n' face='name'>,
// <b>, <br>, <p>, and the entities &lt; &gt; &amp; &quot; &apos; &nbsp;. Unknown tags are
// dropped and their text kept; an unclosed tag ends the text. Never fails.
std::vector<TextRun> parseHtmlText(std::string_view html, const TextFormat& base);

// The text without its markup.
std::string plainText(const std::vector<TextRun>& runs);

} // namespace platform::text
