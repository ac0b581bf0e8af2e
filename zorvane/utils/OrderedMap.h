#pragma once

#include <cassert>
#include <cstddef>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zorvane::utils {

// A map that iterates in insertion order (a key written again keeps its place) with constant-time
// look-ups. The engine's tables of actors, regions, groups and layers are walked while the walk
// itself removes and adds entries (an actor dies, a listener creates another), so `forEach`
// tolerates both: a removed entry is skipped if not yet reached, an added one is visited at the
// end, and no entry is visited twice. Removed slots are reclaimed once no walk is running.
template <class K, class V>
class OrderedMap {
public:
    bool contains(const K& key) const { return index.count(key) != 0; }
    std::size_t size() const { return live; }
    bool empty() const { return live == 0; }

    // The value under the key, or null.
    V* find(const K& key)
    {
        auto it = index.find(key);
        return it == index.end() ? nullptr : &slots[it->second]->second;
    }
    const V* find(const K& key) const
    {
        auto it = index.find(key);
        return it == index.end() ? nullptr : &slots[it->second]->second;
    }
    // The value under the key, or a default-made V (a null pointer for pointer values).
    V get(const K& key) const
    {
        const V* v = find(key);
        return v ? *v : V{};
    }

    void set(const K& key, V value)
    {
        if (V* v = find(key)) {
            *v = std::move(value);
            return;
        }
        index.emplace(key, slots.size());
        slots.emplace_back(std::in_place, key, std::move(value));
        ++live;
    }

    // True when the key was there.
    bool erase(const K& key)
    {
        auto it = index.find(key);
        if (it == index.end()) return false;
        slots[it->second].reset();
        index.erase(it);
        --live;
        compactIfIdle();
        return true;
    }

    void clear()
    {
        assert(walkers == 0);
        slots.clear();
        index.clear();
        live = 0;
    }

    // Calls fn(key, value) for every entry in insertion order; fn may add and remove entries.
    // The value is passed as a copy, so a shared value outlives its own removal during fn.
    template <class F>
    void forEach(F&& fn)
    {
        ++walkers;
        struct Done {
            OrderedMap& map;
            ~Done()
            {
                --map.walkers;
                map.compactIfIdle();
            }
        } done{*this};
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (!slots[i]) continue;
            K key = slots[i]->first;
            V value = slots[i]->second;
            fn(key, value);
        }
    }

    std::vector<K> keys() const
    {
        std::vector<K> out;
        out.reserve(live);
        for (const auto& s : slots)
            if (s) out.push_back(s->first);
        return out;
    }
    std::vector<V> values() const
    {
        std::vector<V> out;
        out.reserve(live);
        for (const auto& s : slots)
            if (s) out.push_back(s->second);
        return out;
    }

private:
    std::vector<std::optional<std::pair<K, V>>> slots;
    std::unordered_map<K, std::size_t> index;
    std::size_t live = 0;
    int walkers = 0;

    // Closes the gaps once they make up half the slots, keeping the order.
    void compactIfIdle()
    {
        if (walkers != 0 || slots.size() < 16 || live * 2 > slots.size()) return;
        std::size_t out = 0;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (!slots[i]) continue;
            if (out != i) slots[out] = std::move(slots[i]);
            index[slots[out]->first] = out;
            ++out;
        }
        slots.resize(out);
    }
};

} // namespace zorvane::utils
