#pragma once

#include "zorvane/lang/Value.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zorvane::lang {

// A text-keyed map that iterates in insertion order (a key keeps its place when it is
// written again). Shared by reference through MapPtr.
class ValueMap {
public:
    using Entry = std::pair<std::string, Value>;

    bool has(std::string_view key) const;
    // Null when the key is absent.
    Value get(std::string_view key) const;
    void set(std::string_view key, Value value);
    // True when the key was there.
    bool remove(std::string_view key);
    void clear();

    std::size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    std::vector<std::string> keys() const;

    std::vector<Entry>::const_iterator begin() const { return entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries.end(); }

private:
    // Looks keys up by string_view without making a std::string of each one.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    std::vector<Entry> entries;
    std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> index; // key -> place in entries
};

} // namespace zorvane::lang
