/*
 * Writes a double as the shortest text that reads back as the same value, and reads the number at
 * the start of a text. The public functions use std::to_chars and std::from_chars where the
 * library announces them, and otherwise the portable versions built on snprintf and strtod. The
 * portable versions need a C locale whose decimal point is '.', since both C functions follow the
 * locale.
 */
#include "zorvane/lang/NumberText.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace zorvane::lang {

namespace portable {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only the text is lowered, so word must be given in lower case.
bool startsWithWord(std::string_view text, std::string_view word)
{
    if (text.size() < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (lower(text[i]) != word[i]) return false;
    return true;
}

} // namespace

std::string shortestText(double value)
{
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    // Both zeros compare equal to 0, so the sign bit is what tells "-0" from "0".
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    // The fewest significant digits that read back as the value: printf rounds correctly, so
    // the digits it gives at that precision are the shortest round trip's.
    char scientific[40];
    // Precision counts the digits after the first, so this tries 1 to 17 significant digits, and
    // 17 are enough for every double. 0.1 stops at once with "1e-01"; 0.25 needs a second pass,
    // which gives "2.5e-01".
    for (int precision = 0; precision <= 16; ++precision) {
        std::snprintf(scientific, sizeof scientific, "%.*e", precision, value);
        if (std::strtod(scientific, nullptr) == value) break;
    }
    // "-d.ddde+XX": the digits and the exponent.
    const std::string_view text(scientific);
    const bool negative = text[0] == '-';
    const std::size_t e = text.find('e');
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i)
        if (text[i] != '.') digits += text[i];
    // atoi takes the sign along: "e-07" gives -7.
    const int exponent = std::atoi(scientific + e + 1);
    const std::string sign = negative ? "-" : "";

    std::string sci = sign + digits.substr(0, 1);
    if (digits.size() > 1) sci += "." + digits.substr(1);
    char tail[16];
    // The exponent has at least two digits, as in "1e+05" and "1e+100".
    std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    sci += tail;

    // The fixed form is built in full so that the lengths can be compared: 10000 ties with "1e+04"
    // at five characters and stays fixed, while 100000 becomes "1e+05".
    std::string fixed = sign;
    const int count = static_cast<int>(digits.size());
    if (exponent < 0) {
        // For 0.00125 the digits are "125" and the exponent is -3, so two zeros go between the
        // point and the digits.
        fixed += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (exponent + 1 >= count) {
        // A whole number is written whole, every digit exact (as wide as the shortest digits
        // padded with zeros, so the choice below is the same).
        char whole[320];
        // The sign is already in fixed, hence fabs. The largest double has 309 whole digits, which
        // fit the buffer.
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(value));
        fixed += whole;
    } else {
        // For 12.5 the digits are "125" and the exponent is 1, so the point goes after two digits.
        fixed += digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                 digits.substr(static_cast<std::size_t>(exponent + 1));
    }
    // The shorter; fixed when they are as long.
    return fixed.size() <= sci.size() ? fixed : sci;
}

// A minus is the only sign accepted, and blanks are not skipped: "+5" and " 5" both give no
// number.
std::optional<LeadingNumber> leadingNumber(std::string_view text)
{
    std::size_t at = 0;
    if (at < text.size() && text[at] == '-') ++at;
    const std::string_view rest = text.substr(at);
    std::size_t end = 0;
    // The longer word is tested first, as "inf" is its prefix and would end the number after three
    // letters.
    if (startsWithWord(rest, "infinity")) {
        end = at + 8;
    } else if (startsWithWord(rest, "inf")) {
        end = at + 3;
    } else if (startsWithWord(rest, "nan")) {
        end = at + 3;
        // "nan(chars)": letters, digits and underscores in brackets.
        if (end < text.size() && text[end] == '(') {
            std::size_t close = end + 1;
            while (close < text.size() && (isDigit(text[close]) || text[close] == '_' ||
                                           (lower(text[close]) >= 'a' && lower(text[close]) <= 'z')))
                ++close;
            // Without a closing bracket the number ends after "nan", and the bracket is left as
            // following text.
            if (close < text.size() && text[close] == ')') end = close + 1;
        }
    } else {
        std::size_t i = at;
        std::size_t mantissaDigits = 0;
        while (i < text.size() && isDigit(text[i])) ++i, ++mantissaDigits;
        if (i < text.size() && text[i] == '.') {
            ++i;
            while (i < text.size() && isDigit(text[i])) ++i, ++mantissaDigits;
        }
        // Digits on one side of the point are enough, so "5." and ".5" are numbers while "." and
        // "-" are not.
        if (mantissaDigits == 0) return std::nullopt;
        end = i;
        if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
            std::size_t j = i + 1;
            if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
            // The exponent belongs to the number only when a digit follows: "2e+x" reads as 2 with
            // a length of 1.
            if (j < text.size() && isDigit(text[j])) {
                while (j < text.size() && isDigit(text[j])) ++j;
                end = j;
            }
        }
    }
    // strtod gets only the part accepted above, because by itself it would also read hexadecimal:
    // "0x10" has to give 0 with a length of 1. The copy also supplies the terminating null that a
    // string_view lacks.
    const std::string number(text.substr(0, end));
    // strtod does not clear errno on success, so an old ERANGE would be mistaken for its own.
    // "1e999" and "1e-999" are refused below, while a tiny result that is not zero is kept even if
    // ERANGE is set.
    errno = 0;
    const double value = std::strtod(number.c_str(), nullptr);
    // Out of range, as from_chars reports it: no value.
    if (errno == ERANGE && (std::isinf(value) || value == 0)) {
        const bool zeroDigits = number.find_first_of("123456789") == std::string::npos;
        if (!(value == 0 && zeroDigits)) return std::nullopt;
    }
    return LeadingNumber{value, end};
}

} // namespace portable

#if defined(__cpp_lib_to_chars)

std::string shortestText(double value)
{
    char text[40];
    // The longest shortest form of a double has 24 characters, so the buffer suffices. No
    // terminator is written, and result.ptr marks the end.
    const auto result = std::to_chars(std::begin(text), std::end(text), value);
    return std::string(text, result.ptr);
}

std::optional<LeadingNumber> leadingNumber(std::string_view text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // This covers both a text that starts with no number and a number out of range.
    if (error != std::errc()) return std::nullopt;
    // The length tells the caller where the number stopped: "12px" gives 12 and 2.
    return LeadingNumber{value, static_cast<std::size_t>(end - text.data())};
}

#else

std::string shortestText(double value) { return portable::shortestText(value); }

std::optional<LeadingNumber> leadingNumber(std::string_view text) { return portable::leadingNumber(text); }

#endif

} // namespace zorvane::lang
