#pragma once

#include "zorvane/lang/TextError.h"
#include "zorvane/lang/Value.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace zorvane::utils {

using IntValueMap = std::map<int32_t, lang::Value>;

// A map whose values a loader makes on the first get of a key, kept for later gets. The
// backing map is shared with whoever passed it in: the owner may put values there directly
// and walk it. A loader answering null runs again at the next get of that key.
class LazyIntMap {
public:
    using Loader = std::function<lang::Value(int32_t)>;

    LazyIntMap(std::shared_ptr<IntValueMap> map, Loader initializer)
        : map(std::move(map)), initializer(std::move(initializer))
    {
    }

    // An error raised by the loader leaves with nothing stored; without a loader a key with
    // no value raises a TextError.
    lang::Value get(int32_t key)
    {
        if (auto found = map->find(key); found != map->end() && !found->second.isNull()) return found->second;
        if (!initializer) throw lang::TextError("Lazy map has no loader for key " + std::to_string(key));
        lang::Value made = initializer(key);
        (*map)[key] = made;
        return made;
    }
    void set(int32_t key, lang::Value value) { (*map)[key] = std::move(value); }
    bool exists(int32_t key) const { return map->count(key) > 0; }
    bool remove(int32_t key) { return map->erase(key) > 0; }
    std::vector<int32_t> keys() const
    {
        std::vector<int32_t> out;
        for (const auto& entry : *map) out.push_back(entry.first);
        return out;
    }
    // The values stored so far, in the backing map's order.
    std::vector<lang::Value> iterator() const
    {
        std::vector<lang::Value> out;
        for (const auto& entry : *map) out.push_back(entry.second);
        return out;
    }

    std::shared_ptr<IntValueMap> map;
    Loader initializer;
};

} // namespace zorvane::utils
