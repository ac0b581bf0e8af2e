#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zorvane::lang {

// Doubles to text and back as std::to_chars and std::from_chars do, in the shortest form that
// reads back as the same double ("0.1", "1e+20", "123456"), on every build: the browser build's
// standard library lacks their floating-point forms, so there they are made from printf and
// strtod, which give the same texts and numbers.
std::string shortestText(double value);

// The longest decimal number at the start of `text`, in std::from_chars' general form: an
// optional "-", digits with an optional point, an optional exponent; or "inf", "infinity", "nan".
// No blank, "+" or hexadecimal before it. `length` is how much of `text` it took.
struct LeadingNumber {
    double value = 0;
    std::size_t length = 0;
};
std::optional<LeadingNumber> leadingNumber(std::string_view text);

// The printf and strtod forms themselves, on every build, so that tests can hold them to the
// standard library's.
namespace portable {
std::string shortestText(double value);
std::optional<LeadingNumber> leadingNumber(std::string_view text);
} // namespace portable

} // namespace zorvane::lang
