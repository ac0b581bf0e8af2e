#pragma once
#include <algorithm>
#include <cstdint>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/builder/GameDescription.h"

// The pieces of the sample text format shared by the game and scene sources: one entry per
// line, a keyword and positional words, then key=value options.
namespace tools::builder::source {

// A mistake in a source line; the reader adds the file and line.
struct SourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Line {
    std::vector<std::string> words;
    std::map<std::string, std::string> options;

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

Line split(const std::string& text);
int32_t integer(const std::string& text, const std::string& what);
// Only finite numbers: no source value means "nan" or "inf".
double real(const std::string& text, const std::string& what);
std::vector<int32_t> integers(const std::string& text, const std::string& what);
std::pair<int32_t, int32_t> pairOf(const std::string& text, char separator, const std::string& what);
// "<x>,<y>"; a mistake names the whole text.
Point pointOf(const std::string& text, const std::string& what);
bool flag(const Line& line, const std::string& key, bool fallback);
int32_t intOption(const Line& line, const std::string& key, int32_t fallback);
double realOption(const Line& line, const std::string& key, double fallback);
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

// Runs `handle` on each line of the text; a SourceError becomes "<file>:<line>: <what>".
template <class Handle>
bool readLines(const std::string& text, const std::string& file, std::string& error, Handle handle)
{
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    try {
        while (std::getline(in, raw)) {
            ++number;
            handle(raw);
        }
    } catch (const SourceError& e) {
        error = file + ":" + std::to_string(number) + ": " + e.what();
        return false;
    }
    return true;
}

} // namespace tools::builder::source
