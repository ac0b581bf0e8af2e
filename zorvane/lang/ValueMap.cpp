#include "zorvane/lang/ValueMap.h"

namespace zorvane::lang {

bool ValueMap::has(std::string_view key) const { return index.find(key) != index.end(); }

Value ValueMap::get(std::string_view key) const
{
    auto found = index.find(key);
    return found == index.end() ? Value() : entries[found->second].second;
}

void ValueMap::set(std::string_view key, Value value)
{
    if (auto found = index.find(key); found != index.end()) {
        entries[found->second].second = std::move(value);
        return;
    }
    index.emplace(std::string(key), entries.size());
    entries.emplace_back(std::string(key), std::move(value));
}

bool ValueMap::remove(std::string_view key)
{
    auto found = index.find(key);
    if (found == index.end()) return false;
    std::size_t at = found->second;
    index.erase(found);
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(at));
    for (auto& [name, position] : index) {
        if (position > at) --position;
    }
    return true;
}

void ValueMap::clear()
{
    entries.clear();
    index.clear();
}

std::vector<std::string> ValueMap::keys() const
{
    std::vector<std::string> result;
    result.reserve(entries.size());
    for (const Entry& e : entries) result.push_back(e.first);
    return result;
}

} // namespace zorvane::lang
