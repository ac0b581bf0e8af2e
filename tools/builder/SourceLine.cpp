#include "tools/builder/SourceLine.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <type_traits>

namespace tools::builder::source {

namespace {

template <class T>
std::optional<T> parsed(const std::string& text)
{
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

template <class T>
T number(const std::string& text, const std::string& what)
{
    if (auto value = parsed<T>(text)) return *value;
    throw SourceError("bad " + what + " \"" + text + "\"");
}

std::vector<std::string> pieces(const std::string& text, char separator)
{
    std::vector<std::string> out;
    std::string piece;
    std::istringstream in(text);
    while (std::getline(in, piece, separator)) out.push_back(piece);
    return out;
}

} // namespace

Line split(const std::string& text)
{
    Line line;
    // Only whole lines are comments: "#" also starts colours and may be a legend symbol.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos || text[first] == '#') return line;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        const auto equals = token.find('=');
        if (equals != std::string::npos && equals > 0 && !line.words.empty()) line.options[token.substr(0, equals)] = token.substr(equals + 1);
        else line.words.push_back(token);
    }
    return line;
}


int32_t integer(const std::string& text, const std::string& what) { return number<int32_t>(text, what); }
double real(const std::string& text, const std::string& what) { return number<double>(text, what); }


std::vector<int32_t> integers(const std::string& text, const std::string& what)
{
    std::vector<int32_t> out;
    for (const std::string& piece : pieces(text, ',')) out.push_back(integer(piece, what));
    return out;
}

std::pair<int32_t, int32_t> pairOf(const std::string& text, char separator, const std::string& what)
{
    const auto parts = pieces(text, separator);
    if (parts.size() != 2) throw SourceError("bad " + what + " \"" + text + "\"");
    return {integer(parts[0], what), integer(parts[1], what)};
}

Point pointOf(const std::string& text, const std::string& what)
{
    const auto parts = pieces(text, ',');
    const auto x = parts.size() == 2 ? parsed<double>(parts[0]) : std::nullopt;
    const auto y = parts.size() == 2 ? parsed<double>(parts[1]) : std::nullopt;
    if (!x || !y) throw SourceError("bad " + what + " \"" + text + "\"");
    return {*x, *y};
}

bool flag(const Line& line, const std::string& key, bool fallback)
{
    const std::string* value = line.option(key);
    if (!value) return fallback;
    if (*value == "true") return true;
    if (*value == "false") return false;
    throw SourceError("bad " + key + " \"" + *value + "\" (true or false)");
}

int32_t intOption(const Line& line, const std::string& key, int32_t fallback)
{
    const std::string* value = line.option(key);
    return value ? integer(*value, key) : fallback;
}

double realOption(const Line& line, const std::string& key, double fallback)
{
    const std::string* value = line.option(key);
    return value ? real(*value, key) : fallback;
}

// "#rrggbb" (opaque) or "#aarrggbb", as 0xAARRGGBB.
uint32_t colourOf(const std::string& text)
{
    const bool hex = text.size() > 1 && std::all_of(text.begin() + 1, text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
    if (text.empty() || text[0] != '#' || !hex || (text.size() != 7 && text.size() != 9)) {
        throw SourceError("bad colour \"" + text + "\" (#rrggbb or #aarrggbb)");
    }
    const uint32_t value = static_cast<uint32_t>(std::stoul(text.substr(1), nullptr, 16));
    return text.size() == 7 ? (0xFF000000u | value) : value;
}

uint32_t colourOption(const Line& line, const std::string& key, uint32_t fallback)
{
    const std::string* value = line.option(key);
    return value ? colourOf(*value) : fallback;
}

} // namespace tools::builder::source
