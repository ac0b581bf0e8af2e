#include "zorvane/lang/ValueMap.h"

#include <cassert>
#include <functional>
#include <limits>

namespace zorvane::lang {

namespace {

// Up to this many keys a search key by key beats hashing.
constexpr std::size_t LINEAR_SEARCH_MAX = 8;

std::size_t hashOf(std::string_view key) { return std::hash<std::string_view>{}(key); }

} // namespace

std::size_t ValueMap::find(std::string_view key) const
{
    if (slots.empty()) {
        for (std::size_t place = 0; place < entries.size(); ++place) {
            if (entries[place].first == key) return place;
        }
        return NOT_FOUND;
    }
    const std::size_t mask = slots.size() - 1;
    for (std::size_t slot = hashOf(key) & mask;; slot = (slot + 1) & mask) {
        const uint32_t taken = slots[slot];
        if (taken == 0) return NOT_FOUND;
        if (entries[taken - 1].first == key) return taken - 1;
    }
}

void ValueMap::index(std::size_t place)
{
    const std::size_t mask = slots.size() - 1;
    std::size_t slot = hashOf(entries[place].first) & mask;
    while (slots[slot] != 0) slot = (slot + 1) & mask;
    slots[slot] = static_cast<uint32_t>(place + 1);
}

void ValueMap::rebuildIndex()
{
    // While `slots` is empty every search goes key by key, which is always right.
    slots.clear();
    if (entries.size() <= LINEAR_SEARCH_MAX) {
        slots.shrink_to_fit();
        return;
    }
    assert(entries.size() < std::numeric_limits<uint32_t>::max() / 4);
    std::size_t capacity = 32;
    while (capacity < entries.size() * 2) capacity *= 2;
    slots.assign(capacity, 0);
    for (std::size_t place = 0; place < entries.size(); ++place) index(place);
}

bool ValueMap::has(std::string_view key) const { return find(key) != NOT_FOUND; }

Value ValueMap::get(std::string_view key) const
{
    const std::size_t place = find(key);
    return place == NOT_FOUND ? Value() : entries[place].second;
}

void ValueMap::set(std::string_view key, Value value)
{
    if (const std::size_t place = find(key); place != NOT_FOUND) {
        entries[place].second = std::move(value);
        return;
    }
    entries.emplace_back(std::string(key), std::move(value));
    if (slots.empty()) {
        if (entries.size() > LINEAR_SEARCH_MAX) rebuildIndex();
    } else if (entries.size() * 2 > slots.size()) {
        rebuildIndex(); // a table more than half full slows every search
    } else {
        index(entries.size() - 1);
    }
}

bool ValueMap::remove(std::string_view key)
{
    const std::size_t place = find(key);
    if (place == NOT_FOUND) return false;
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(place));
    // Every later key moved down one place; a removal costs as much as the erase anyway.
    rebuildIndex();
    return true;
}

void ValueMap::clear()
{
    entries.clear();
    slots.clear();
}

std::vector<std::string> ValueMap::keys() const
{
    std::vector<std::string> result;
    result.reserve(entries.size());
    for (const Entry& e : entries) result.push_back(e.first);
    return result;
}

} // namespace zorvane::lang
