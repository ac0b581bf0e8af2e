/*
 * Cuts the text of an entry into positional words and key=value options, and turns these strings
 * into numbers, points, colours and choices. EntryJoiner first gathers the lines of an entry whose
 * brackets span several of them; it asks leavesOpen, which relies on the same token scan as split,
 * so both agree on where a token ends. split keeps option values as written, quotes included, and
 * readers such as textOption unquote them when needed. Malformed input is reported by throwing
 * SourceError, with the offending text in the message where a value is at fault.
 */
#include "tools/builder/SourceLine.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <type_traits>

namespace tools::builder::source {

namespace {

// Yields a number just when the whole text is one: for "12px" the parser stops at "p", short of
// the end, and nothing is returned. Leading blanks, a leading "+" and values out of range fail
// too.
template <class T>
std::optional<T> parsed(const std::string& text)
{
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars accepts "inf" and "nan", which no coordinate or factor may be.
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

// An empty text gives no pieces, and a separator at the very end adds none: "1,2," gives two. An
// empty piece in the middle is kept, so "1,,2" gives three and the number readers then refuse the
// blank one.
std::vector<std::string> pieces(const std::string& text, char separator)
{
    std::vector<std::string> out;
    std::string piece;
    std::istringstream in(text);
    while (std::getline(in, piece, separator)) out.push_back(piece);
    return out;
}

// Where the token starting at `at` ends, and whether a bracket was still open there. A quote
// closes on its own line; one left open ends the token with `badQuote` set.
struct Scan {
    std::size_t end = 0;
    int depth = 0;
    bool badQuote = false;
};

// Expects `at` on the first character of a token. Blanks and line breaks end the token just
// outside quotes and brackets, so "[1, 2]" is a single token. Both bracket kinds share one counter
// and are not matched against each other; a closing one with nothing open is an ordinary
// character.
Scan scanToken(const std::string& text, std::size_t at)
{
    Scan scan;
    bool quoted = false;
    std::size_t i = at;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // A backslash hides the next character, so \" does not close the quote. A line break
            // is excepted, as skipping it would let the quote run on into the next line.
            if (c == '\\' && i + 1 < text.size() && text[i + 1] != '\n') ++i;
            else if (c == '"') quoted = false;
            else if (c == '\n') break;
            continue;
        }
        if (c == '"') quoted = true;
        else if (c == '[' || c == '{') ++scan.depth;
        else if ((c == ']' || c == '}') && scan.depth > 0) --scan.depth;
        else if (scan.depth == 0 && std::isspace(static_cast<unsigned char>(c))) break;
    }
    scan.end = i;
    // Still quoted here means the scan stopped at a line break or at the end of the text without a
    // closing quote.
    scan.badQuote = quoted;
    return scan;
}

// The first "=" outside quotes and brackets, or npos.
std::size_t topLevelEquals(const std::string& token)
{
    bool quoted = false;
    int depth = 0;
    for (std::size_t i = 0; i < token.size(); ++i) {
        const char c = token[i];
        if (quoted) {
            if (c == '\\') ++i;
            else if (c == '"') quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == '[' || c == '{') {
            ++depth;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        } else if (c == '=' && depth == 0) {
            return i;
        }
    }
    return std::string::npos;
}

// Blank lines count as comments too, so callers get a line without words for both.
bool isComment(const std::string& text)
{
    // Only whole lines are comments: "#" also starts colours and may be a legend symbol.
    const auto first = text.find_first_not_of(" \t\r");
    return first == std::string::npos || text[first] == '#';
}

} // namespace

Line split(const std::string& text)
{
    Line line;
    if (isComment(text)) return line;
    std::size_t at = 0;
    while (true) {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
        if (at >= text.size()) break;
        const Scan scan = scanToken(text, at);
        if (scan.badQuote) throw SourceError("a quoted text is not closed on its line");
        if (scan.depth > 0) throw SourceError("a bracket is not closed");
        const std::string token = text.substr(at, scan.end - at);
        at = scan.end;
        const auto equals = topLevelEquals(token);
        // A token is an option if something stands before its "=" and a word came earlier. The
        // first token is thus a word in any case, and so is "=5".
        if (equals != std::string::npos && equals > 0 && !line.words.empty()) {
            std::string key = unquoted(token.substr(0, equals));
            std::string value = token.substr(equals + 1);
            // A repeated key overwrites the earlier value in options, while fields keeps every
            // occurrence in order. The strings are moved into fields afterwards, so this copy has
            // to come first.
            line.options[key] = value;
            line.fields.emplace_back(std::move(key), std::move(value));
        } else {
            line.words.push_back(unquoted(token));
        }
    }
    return line;
}

// Splits at blanks alone, with no meaning for quotes or brackets, so a lone quote or bracket can
// be a legend symbol. A lone "=" works as well, since it has nothing before it and stays a word.
Line plainSplit(const std::string& text)
{
    Line line;
    if (isComment(text)) return line;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        const auto equals = token.find('=');
        if (equals != std::string::npos && equals > 0 && !line.words.empty()) {
            line.options[token.substr(0, equals)] = token.substr(equals + 1);
            line.fields.emplace_back(token.substr(0, equals), token.substr(equals + 1));
        } else {
            line.words.push_back(token);
        }
    }
    return line;
}

// Tells whether more lines are needed to close a bracket. Outside a bad quote, a token that ends
// before the end of the text has no open bracket, so the depth matters for the last token alone.
bool leavesOpen(const std::string& text)
{
    if (isComment(text)) return false;
    std::size_t at = 0;
    while (true) {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
        if (at >= text.size()) return false;
        const Scan scan = scanToken(text, at);
        if (scan.badQuote) return false; // split() says so on this line
        if (scan.end >= text.size()) return scan.depth > 0;
        at = scan.end;
    }
}

// The quote opened at the start must close at the very last character: "a" in quotes passes, but
// text going on after the closing quote does not, nor does a last quote hidden by a backslash.
bool isQuoted(const std::string& text)
{
    if (text.size() < 2 || text.front() != '"') return false;
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (text[i] == '\\') ++i;
        else if (text[i] == '"') return i + 1 == text.size();
    }
    return false;
}

// Text that is not fully quoted comes back unchanged. Inside quotes a backslash is dropped and the
// character after it is taken literally, so \" becomes a quote and \n becomes the letter n, not a
// line break.
std::string unquoted(const std::string& text)
{
    if (!isQuoted(text)) return text;
    std::string out;
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        if (text[i] == '\\' && i + 2 < text.size()) ++i;
        out += text[i];
    }
    return out;
}

// Returns an entry once it is complete, and nothing while a bracket is open. Lines are gathered in
// pending, which is empty exactly when no entry is open; the entry carries the number of its first
// line.
std::optional<EntryJoiner::Entry> EntryJoiner::add(const std::string& raw, int number)
{
    if (pending.empty()) {
        if (!leavesOpen(raw)) return Entry{raw, number};
        pending = raw;
        start = number;
        return std::nullopt;
    }
    // The line break is kept so that the scan can still tell when a quote runs past its line.
    pending += "\n" + raw;
    if (leavesOpen(pending)) return std::nullopt;
    Entry whole{std::move(pending), start};
    // A moved-from string has no guaranteed content, and the next call depends on pending being
    // empty.
    pending.clear();
    return whole;
}

int32_t integer(const std::string& text, const std::string& what) { return number<int32_t>(text, what); }
double real(const std::string& text, const std::string& what) { return number<double>(text, what); }


// An empty text gives an empty list, not an error.
std::vector<int32_t> integers(const std::string& text, const std::string& what)
{
    std::vector<int32_t> out;
    for (const std::string& piece : pieces(text, ',')) out.push_back(integer(piece, what));
    return out;
}

std::vector<double> reals(const std::string& text, const std::string& what)
{
    std::vector<double> out;
    for (const std::string& piece : pieces(text, ',')) out.push_back(real(piece, what));
    return out;
}

// Needs exactly two whole numbers: with separator "x", "640x480" gives 640 and 480, while "640" is
// refused.
std::pair<int32_t, int32_t> pairOf(const std::string& text, char separator, const std::string& what)
{
    const auto parts = pieces(text, separator);
    if (parts.size() != 2) throw SourceError("bad " + what + " \"" + text + "\"");
    return {integer(parts[0], what), integer(parts[1], what)};
}

Point pointOf(const std::string& text, const std::string& what)
{
    const auto parts = pieces(text, ',');
    // With a wrong number of parts both coordinates stay empty, so the one test below handles a
    // bad count and a bad number alike and quotes the whole text.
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

// The fallback is for an absent option; one that is present but malformed throws.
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

std::string textOption(const Line& line, const std::string& key, const std::string& fallback)
{
    const std::string* value = line.option(key);
    return value ? unquoted(*value) : fallback;
}

std::string choiceOption(const Line& line, const std::string& key, const std::vector<std::string>& choices,
                         const std::string& fallback)
{
    const std::string* value = line.option(key);
    if (!value) return fallback;
    // Compares the value as written, so a quoted choice does not match.
    if (std::find(choices.begin(), choices.end(), *value) != choices.end()) return *value;
    std::string list;
    // Joins the choices for the message: three of them read "a, b or c".
    for (std::size_t i = 0; i < choices.size(); ++i) list += (i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ") + choices[i];
    throw SourceError("bad " + key + " \"" + *value + "\" (" + list + ")");
}

// "#rrggbb" (opaque) or "#aarrggbb", as 0xAARRGGBB.
uint32_t colourOf(const std::string& text)
{
    const bool hex = text.size() > 1 && std::all_of(text.begin() + 1, text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
    if (text.empty() || text[0] != '#' || !hex || (text.size() != 7 && text.size() != 9)) {
        throw SourceError("bad colour \"" + text + "\" (#rrggbb or #aarrggbb)");
    }
    // At most eight hex digits get this far, so the value fits 32 bits.
    const uint32_t value = static_cast<uint32_t>(std::stoul(text.substr(1), nullptr, 16));
    // Six digits get full opacity added: "#ff8000" becomes 0xFFFF8000, while "#80ff8000" stays
    // 0x80FF8000.
    return text.size() == 7 ? (0xFF000000u | value) : value;
}

// Builds the message and leaves raising it to the caller. The place of the first holder is left
// out when its file name is empty.
std::string twinNameFault(const std::string& name, const std::string& first, const SourcePlace& place,
                          const std::string& second)
{
    const std::string at = place.file.empty() ? "" : " at " + place.file + ":" + std::to_string(place.line);
    return "duplicate name \"" + name + "\" (" + first + at + " and " + second + ")";
}

uint32_t colourOption(const Line& line, const std::string& key, uint32_t fallback)
{
    const std::string* value = line.option(key);
    return value ? colourOf(*value) : fallback;
}

} // namespace tools::builder::source
