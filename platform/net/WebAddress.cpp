/*
 * Checks web addresses and converts names and values to and from the form encoding, one byte at a
 * time and without any shared state. The list functions build on the text functions: parsing cuts
 * at the raw "&" and "=" first and decodes each piece afterwards, so an encoded separator inside a
 * value does not split it.
 */
#include "platform/net/WebAddress.h"

#include <cctype>

namespace platform::net {

namespace {

// `prefix` must be in lower case, because only `text` is lowered before the comparison.
bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

bool isWebAddress(std::string_view address)
{
    std::size_t rest = 0;
    if (startsWithNoCase(address, "http://")) {
        rest = 7;
    } else if (startsWithNoCase(address, "https://")) {
        rest = 8;
    } else {
        return false;
    }
    if (rest >= address.size() || address[rest] == '/') return false;
    for (char c : address) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) return false;
    }
    return true;
}

std::string urlEncode(std::string_view text)
{
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            // The high four bits come first: "&" is 0x26 and becomes "%26".
            out += HEX[u >> 4];
            out += HEX[u & 15];
        }
    }
    return out;
}

std::string urlDecode(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
                   hexValue(text[i + 2]) >= 0) {
            // "%2F" gives 2 * 16 + 15 = 47, which is "/".
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

UrlVariables parseUrlVariables(std::string_view text)
{
    UrlVariables variables;
    std::size_t start = 0;
    // After a trailing "&" `start` equals the size; that last pair is empty and skipped, and
    // `start` then passes the size.
    while (start <= text.size()) {
        std::size_t end = text.find('&', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view pair = text.substr(start, end - start);
        if (!pair.empty()) {
            const std::size_t equals = pair.find('=');
            if (equals == std::string_view::npos) {
                variables.emplace_back(urlDecode(pair), std::string());
            } else {
                // Only the first "=" separates, so "a=b=c" gives "a" and "b=c".
                variables.emplace_back(urlDecode(pair.substr(0, equals)), urlDecode(pair.substr(equals + 1)));
            }
        }
        start = end + 1;
    }
    return variables;
}

std::string encodeUrlVariables(const UrlVariables& variables)
{
    std::string out;
    for (const auto& [name, value] : variables) {
        // Each pair writes at least its "=", so `out` is empty only before the first one.
        if (!out.empty()) out += '&';
        out += urlEncode(name) + "=" + urlEncode(value);
    }
    return out;
}

} // namespace platform::net
