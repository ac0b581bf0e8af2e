#pragma once
#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tools/builder/GameDescription.h"

// The pieces of the sample text format shared by the game and scene sources: one entry per
// line, a keyword and positional words, then key=value options.
//
// A word or an option value may be written in double quotes to hold spaces ("Main Menu?",
// \" and \\ inside), and a value in [ ] or { } may hold spaces and run on over the next lines
// until its brackets close.
namespace tools::builder::source {

// A mistake in a source line; the reader adds the file and line. `line`, when set, names the
// line the entry started on (an entry may run over several lines).
struct SourceError : std::runtime_error {
    explicit SourceError(const std::string& what, int line = 0) : std::runtime_error(what), line(line) {}
    int line = 0;
};

struct Line {
    std::vector<std::string> words; // quotes removed
    std::map<std::string, std::string> options; // the last of a repeated key; values as written
    std::vector<std::pair<std::string, std::string>> fields; // every option in line order, as written

    const std::string& word(std::size_t i, const char* what) const
    {
        if (i >= words.size()) throw SourceError("missing " + std::string(what));
        return words[i];
    }
    const std::string* option(const std::string& key) const
    {
        auto found = options.find(key);
        return found == options.end() ? nullptr : &found->second;
    }
};

// A blank or comment line gives no words. Quotes and brackets must close on the line.
Line split(const std::string& text);
// Whitespace-separated words only, for entries whose words may be any character (legend symbols).
Line plainSplit(const std::string& text);
// Whether the text leaves a bracket or a quote open at its end, so the entry goes on.
bool leavesOpen(const std::string& text);
// The text of a word as written: a quoted word without its quotes and escapes, anything else unchanged.
std::string unquoted(const std::string& text);
bool isQuoted(const std::string& text);

int32_t integer(const std::string& text, const std::string& what);
// Only finite numbers: no source value means "nan" or "inf".
double real(const std::string& text, const std::string& what);
std::vector<int32_t> integers(const std::string& text, const std::string& what);
std::vector<double> reals(const std::string& text, const std::string& what);
std::pair<int32_t, int32_t> pairOf(const std::string& text, char separator, const std::string& what);
// "<x>,<y>"; a mistake names the whole text.
Point pointOf(const std::string& text, const std::string& what);
bool flag(const Line& line, const std::string& key, bool fallback);
int32_t intOption(const Line& line, const std::string& key, int32_t fallback);
double realOption(const Line& line, const std::string& key, double fallback);
std::string textOption(const Line& line, const std::string& key, const std::string& fallback);
// One of `choices`, or `fallback` when the option is not given.
std::string choiceOption(const Line& line, const std::string& key, const std::vector<std::string>& choices,
                         const std::string& fallback);
// "#rrggbb" (opaque) or "#aarrggbb", as 0xAARRGGBB.
uint32_t colourOf(const std::string& text);
uint32_t colourOption(const Line& line, const std::string& key, uint32_t fallback);

template <class T>
auto findId(std::vector<T>& items, int32_t id, int32_t T::*key = &T::id)
{
    return std::find_if(items.begin(), items.end(), [&](const T& item) { return item.*key == id; });
}

template <class T>
T& byId(std::vector<T>& items, int32_t id, const std::string& what)
{
    auto found = findId(items, id);
    if (found == items.end()) throw SourceError("unknown " + what + " " + std::to_string(id));
    return *found;
}

// Refuses an id one of the items already has: the engine keeps only one of them.
template <class T>
void freshId(std::vector<T>& items, int32_t id, const std::string& what, int32_t T::*key = &T::id)
{
    if (findId(items, id, key) != items.end()) throw SourceError("duplicate " + what + " " + std::to_string(id));
}

// Two entries of one name, as `duplicate name "<name>" (<first> at <file>:<line> and <second>)`;
// "at ..." is left out when the first entry was not read from a text.
std::string twinNameFault(const std::string& name, const std::string& first, const SourcePlace& place,
                          const std::string& second);

// Refuses a name that one of the items already has, where the engine or the scripts find them
// by name: the later would hide the earlier. The message points at the first one's line.
template <class T>
void freshName(const std::vector<T>& items, const std::string& name, const std::string& what, int32_t id)
{
    auto first = std::find_if(items.begin(), items.end(), [&](const T& item) { return item.name == name; });
    if (first != items.end()) {
        throw SourceError(twinNameFault(name, what + " " + std::to_string(first->id), first->source, what + " " + std::to_string(id)));
    }
}

// Runs `handle` on each line of the text with its number; a SourceError becomes
// "<file>:<line>: <what>".
template <class Handle>
bool readLines(const std::string& text, const std::string& file, std::string& error, Handle handle)
{
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    try {
        while (std::getline(in, raw)) {
            ++number;
            handle(raw, number);
        }
    } catch (const SourceError& e) {
        error = file + ":" + std::to_string(e.line > 0 ? e.line : number) + ": " + e.what();
        return false;
    }
    return true;
}

// Gathers an entry that runs over several lines: add() each line; it answers the whole entry
// with the number of its first line once its brackets have closed, and nothing while they are open.
class EntryJoiner {
public:
    struct Entry {
        std::string text;
        int line = 0;
    };
    std::optional<Entry> add(const std::string& raw, int number);
    bool open() const { return !pending.empty(); }
    int startLine() const { return start; }

private:
    std::string pending;
    int start = 0;
};

// How readEntries takes a line that no entry is running over.
enum class LineUse {
    Entry,    // split() it; its brackets may carry it over the next lines
    Plain,    // plainSplit() it alone, whatever characters it holds
    Consumed, // the reader has used the raw line itself
};

// Reads the text entry by entry: `use(raw)` says how each line outside a running entry is taken,
// then `handle(line, number)` gets each entry with words, and the number of its first line.
// Errors name that line; a bracket still open at the end is an error too.
template <class Use, class Handle>
bool readEntries(const std::string& text, const std::string& file, std::string& error, Use use, Handle handle)
{
    EntryJoiner joiner;
    const bool ok = readLines(text, file, error, [&](const std::string& raw, int number) {
        const LineUse how = joiner.open() ? LineUse::Entry : use(raw);
        if (how == LineUse::Consumed) return;
        const auto entry = how == LineUse::Plain ? EntryJoiner::Entry{raw, number} : joiner.add(raw, number);
        if (!entry) return;
        try {
            const Line line = how == LineUse::Plain ? plainSplit(entry->text) : split(entry->text);
            if (!line.words.empty()) handle(line, entry->line);
        } catch (const SourceError& e) {
            throw SourceError(e.what(), e.line ? e.line : entry->line);
        }
    });
    if (ok && joiner.open()) {
        error = file + ":" + std::to_string(joiner.startLine()) + ": a bracket is not closed";
        return false;
    }
    return ok;
}

} // namespace tools::builder::source
