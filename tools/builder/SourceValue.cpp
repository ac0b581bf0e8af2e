/*
 * Reads one written value, from a single number to nested lists and maps, into a Value by
 * recursive descent. A single cursor moves forward through the text and is never set back: next()
 * looks at the character under it and hands over to the function for that form, and plain lists
 * and maps call next() again for what they hold. Unquoted words outside text lists get their type
 * from scalar(). Every mistake leaves as a SourceError, so a partly read value is never returned.
 */
#include "tools/builder/SourceValue.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>

#include "tools/builder/SourceLine.h"
#include "tools/builder/TypedList.h"
#include "zorvane/lang/ValueMap.h"

namespace tools::builder::source {

namespace {

// As deep as the engine reads nested lists back; deeper ones would read as null.
constexpr int MAX_NESTING = 32;

// The cast keeps isspace() defined for bytes above 127. strchr() also finds the terminating zero
// of its set, so a zero byte ends a word too.
bool endsBareWord(char c) { return std::isspace(static_cast<unsigned char>(c)) || std::strchr(",:[]{}\"", c) != nullptr; }

// A scalar word: a boolean, a number, or else a text.
Value scalar(const std::string& word, const std::string& what)
{
    if (word == "true") return Value(true);
    if (word == "false") return Value(false);
    const char* end = word.data() + word.size();
    int32_t whole = 0;
    // Both number attempts must use up the word: 12ab stops early and stays a text. 3000000000
    // overflows int32_t here and becomes a double below.
    if (auto [ptr, ec] = std::from_chars(word.data(), end, whole); ec == std::errc() && ptr == end) return Value(whole);
    double real = 0;
    if (auto [ptr, ec] = std::from_chars(word.data(), end, real); ec != std::errc::invalid_argument && ptr == end) {
        // from_chars() accepts nan and inf as numbers, so those bare words arrive here and are
        // refused; in quotes they never reach scalar().
        if (!std::isfinite(real)) throw SourceError("bad " + what + " \"" + word + "\" (numbers are finite)");
        return Value(real);
    }
    return Value(word);
}

class Parser {
public:
    Parser(const std::string& text, const std::string& what) : text(text), what(what) {}

    Value whole()
    {
        Value value = next(0);
        skipSpace();
        // Only one value is allowed: for "1 2" the 1 is read and the remaining 2 is reported, cut
        // to 12 characters.
        if (at != text.size()) fail("unexpected \"" + text.substr(at, 12) + "\"");
        return value;
    }

private:
    [[noreturn]] void fail(const std::string& why) const { throw SourceError("bad " + what + ": " + why); }

    void skipSpace()
    {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    }
    bool take(char c)
    {
        skipSpace();
        if (at < text.size() && text[at] == c) {
            ++at;
            return true;
        }
        return false;
    }

    // Starts with the cursor on the opening quote and leaves it after the closing one. A backslash
    // passes the next character through as it is, so \n gives the letter n, not a line break.
    std::string quoted()
    {
        std::string out;
        for (++at; at < text.size(); ++at) {
            if (text[at] == '"') {
                ++at;
                return out;
            }
            if (text[at] == '\\' && at + 1 < text.size()) ++at;
            out += text[at];
        }
        fail("a quoted text is not closed");
    }

    std::string bareWord()
    {
        const std::size_t start = at;
        while (at < text.size() && !endsBareWord(text[at])) ++at;
        // An empty word means a separator stands where a value belongs, as at the second comma of
        // [1,,2].
        if (at == start) fail(at < text.size() ? std::string("unexpected \"") + text[at] + "\"" : "a value is missing");
        return text.substr(start, at - start);
    }

    // Calls `item` for each element up to `close`, with commas between and one allowed after the last.
    template <class Item>
    void elements(char close, Item item)
    {
        if (take(close)) return;
        do {
            // Looking for the bracket again after each comma is what lets [1, 2,] end normally.
            if (take(close)) return;
            item();
        } while (take(','));
        if (!take(close)) fail(std::string("expected \",\" or \"") + close + "\"");
    }

    Value next(int depth)
    {
        skipSpace();
        if (at >= text.size()) fail("a value is missing");
        const char c = text[at];
        if (c == '"') return Value(quoted());
        if (c == '[' || c == '{') {
            // The outermost bracket is read at depth 0, so 32 nested ones pass and the 33rd is
            // refused. This also bounds the recursion.
            if (depth >= MAX_NESTING) fail("lists and maps nest at most " + std::to_string(MAX_NESTING) + " deep");
            ++at;
            return c == '[' ? list(depth + 1) : map(depth + 1);
        }
        const std::string word = bareWord();
        // The bracket must touch the kind's name. In "ints [1]" the word ends at the space and is
        // taken as a text, and whole() then fails on the rest.
        if (at < text.size() && text[at] == '[') {
            static const std::pair<const char*, TypedList::Kind> kinds[] = {
                {"ints", TypedList::Kind::Int}, {"floats", TypedList::Kind::Float},
                {"bools", TypedList::Kind::Bool}, {"texts", TypedList::Kind::Text}};
            for (const auto& [name, kind] : kinds) {
                if (word != name) continue;
                ++at;
                return typed(kind);
            }
            fail("\"" + word + "[\" is no list kind (ints, floats, bools or texts)");
        }
        return scalar(word, what);
    }

    Value list(int depth)
    {
        auto items = zorvane::lang::makeList();
        elements(']', [&] { items->push_back(next(depth)); });
        return Value(items);
    }

    Value map(int depth)
    {
        auto entries = zorvane::lang::makeMap();
        elements('}', [&] {
            skipSpace();
            // Keys skip scalar(), so 007 or true as a key stays the text that was written.
            const std::string key = at < text.size() && text[at] == '"' ? quoted() : bareWord();
            if (entries->has(key)) fail("the key \"" + key + "\" is given twice");
            if (!take(':')) fail("expected \":\" after the key \"" + key + "\"");
            entries->set(key, next(depth));
        });
        return Value(entries);
    }

    Value typed(TypedList::Kind kind)
    {
        using Kind = TypedList::Kind;
        std::vector<Value> items;
        elements(']', [&] {
            skipSpace();
            if (kind == Kind::Text) {
                // A text list keeps what was written: 007 stays "007", not the number 7.
                items.push_back(Value(at < text.size() && text[at] == '"' ? quoted() : bareWord()));
                return;
            }
            // Elements are bare words only, so a quoted number or a nested list fails here.
            const std::string word = bareWord();
            const Value item = scalar(word, what);
            // A list of floats takes whole numbers too and stores them as doubles, so floats[1,
            // 2.5] holds 1.0 and 2.5. A whole number too large for 32 bits comes back from
            // scalar() as a double and does not fit ints.
            const bool fits = kind == Kind::Bool ? item.isBool() : kind == Kind::Int ? item.isInt() : item.isNumber();
            if (!fits) fail("\"" + word + "\" does not fit a list of " + (kind == Kind::Bool ? "booleans" : kind == Kind::Int ? "ints" : "floats"));
            items.push_back(kind == Kind::Float ? Value(item.asDouble()) : item);
        });
        return typedList(kind, std::move(items));
    }

    // Both are references to the caller's strings, so a Parser must not outlive them; literal()
    // uses it up within one expression.
    const std::string& text;
    const std::string& what;
    std::size_t at = 0;
};

} // namespace

Value literal(const std::string& text, const std::string& what) { return Parser(text, what).whole(); }

} // namespace tools::builder::source
