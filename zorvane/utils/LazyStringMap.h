/*
 * Keeps values that a loader makes on the first get of a text key. The map is shared, so a
 * non-null value that its supplier puts there also spares the loader.
 */
#pragma once

#include "zorvane/lang/TextError.h"
#include "zorvane/lang/Value.h"
#include "zorvane/lang/ValueMap.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zorvane::utils {

// LazyIntMap with text keys, over a shared insertion-ordered map.
class LazyStringMap {
public:
    using Loader = std::function<lang::Value(const std::string&)>;

    LazyStringMap(lang::MapPtr map, Loader initializer) : map(std::move(map)), initializer(std::move(initializer)) {}

    lang::Value get(const std::string& key)
    {
        lang::Value stored = map->get(key);
        // A stored null counts as missing, so a loader that answered null runs again on the next
        // get.
        if (!stored.isNull()) return stored;
        if (!initializer) throw lang::TextError("Lazy map has no loader for key " + key);
        lang::Value made = initializer(key);
        // Reached only when the loader returns, so one that throws stores nothing here.
        map->set(key, made);
        return made;
    }
    void set(const std::string& key, lang::Value value) { map->set(key, std::move(value)); }
    bool exists(const std::string& key) const { return map->has(key); }
    bool remove(const std::string& key) { return map->remove(key); }
    std::vector<std::string> keys() const { return map->keys(); }
    // A snapshot of what is stored; it runs no loader.
    std::vector<lang::Value> iterator() const
    {
        std::vector<lang::Value> out;
        for (const auto& entry : *map) out.push_back(entry.second);
        return out;
    }

    lang::MapPtr map;
    Loader initializer;
};

} // namespace zorvane::utils
