#pragma once
#include <string>

#include "tools/builder/GameDescription.h"

// Values written out in the sample sources, for game attributes and behaviour attributes:
//   3  -2.5  1e3          a number: an int when it is a whole number that fits 32 bits,
//                         otherwise a float; never "nan" or "inf"
//   true  false           a boolean
//   "two words"  Walking  a text: quoted (\" and \\ inside), or one bare word
//   [1, "a", [2]]         a list of any values, nested as deep as 32 levels
//   {Level_001: "1,0", "two words": [1]}   a map from text to any value
//   ints[1, 2]  floats[0.5]  bools[true]  texts[a, "b c"]   a list stored with one element type
// Inside brackets a bare word ends at a space, ",", ":" or a bracket; the value may run over
// several lines.
namespace tools::builder::source {

// Raises SourceError naming `what` for text that is not one whole value.
Value literal(const std::string& text, const std::string& what);

} // namespace tools::builder::source
