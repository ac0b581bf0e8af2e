#pragma once

#include "zorvane/lang/Value.h"

#include <cstdint>
#include <string>
#include <string_view>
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
    static constexpr std::size_t NOT_FOUND = static_cast<std::size_t>(-1);

    // The place of the key in `entries`, or NOT_FOUND.
    std::size_t find(std::string_view key) const;
    void rebuildIndex();
    void index(std::size_t place);

    std::vector<Entry> entries;
    // Small maps (most of a save's, most of an actor's) are searched key by key. Larger ones
    // keep an open-addressing table of places in `entries`, plus one (0 is a free slot), at
    // most half full: the keys are not stored twice and adding one allocates nothing.
    std::vector<uint32_t> slots;
};

} // namespace zorvane::lang
