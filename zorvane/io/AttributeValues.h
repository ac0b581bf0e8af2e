#pragma once
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "mbs/io/MbsDynamic.h"
#include "mbs/io/MbsListBase.h"
#include "zorvane/behavior/BehaviorInstance.h"
#include "zorvane/io/mbs/snippet/MbsAttribute.h"
#include "zorvane/io/mbs/snippet/MbsAttributeDef.h"
#include "zorvane/io/mbs/snippet/MbsMapElement.h"
#include "zorvane/io/mbs/snippet/MbsSnippet.h"
#include "zorvane/lang/Value.h"
#include "zorvane/lang/ValueMap.h"

namespace zorvane::io {

// Behaviour placements keyed by the decimal text of the behaviour id, in the order the data
// lists them: behaviours start in that order, and game logic relies on it (one scene
// behaviour's init prepares what the next one reads). A key written again keeps its place.
class BehaviorValues {
public:
    using InstancePtr = std::shared_ptr<behavior::BehaviorInstance>;
    using Entry = std::pair<std::string, InstancePtr>;

    InstancePtr& operator[](const std::string& key)
    {
        for (Entry& entry : entries)
            if (entry.first == key) return entry.second;
        return entries.emplace_back(key, nullptr).second;
    }
    // Throws std::out_of_range for a missing key, like a map.
    const InstancePtr& at(const std::string& key) const
    {
        for (const Entry& entry : entries)
            if (entry.first == key) return entry.second;
        throw std::out_of_range("no behaviour " + key);
    }
    std::vector<Entry>::const_iterator find(const std::string& key) const
    {
        auto it = entries.begin();
        while (it != entries.end() && it->first != key) ++it;
        return it;
    }
    std::size_t count(const std::string& key) const
    {
        for (const Entry& entry : entries)
            if (entry.first == key) return 1;
        return 0;
    }
    std::size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    void clear() { entries.clear(); }
    std::vector<Entry>::const_iterator begin() const { return entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries.end(); }
    std::vector<Entry>::iterator begin() { return entries.begin(); }
    std::vector<Entry>::iterator end() { return entries.end(); }

private:
    std::vector<Entry> entries;
};

// Reads behaviour placements and attribute values of every kind out of the data files.
// Values become engine values at once: the data file's reader may go away afterwards.
class AttributeValues {
public:
    // Lists nested deeper than this read as null: a list slot may point back at its own block.
    static constexpr int MAX_DEPTH = 32;

    static BehaviorValues readBehaviors(::mbs::io::MbsListOf<mbs::snippet::MbsSnippet>& snippets);
    static lang::MapPtr readBehaviorProperties(::mbs::io::MbsListOf<mbs::snippet::MbsAttribute>& properties);
    static lang::Value readAttribute(const std::string& type, const mbs::snippet::MbsAttribute& attribute);
    static lang::Value readAttributeDef(const std::string& type, const mbs::snippet::MbsAttributeDef& definition);
    // Null for no list.
    static lang::ListPtr readList(::mbs::io::MbsDynamicList* list, int depth = 0);
    // Null for no list, or a list whose records are not map elements.
    static lang::MapPtr readMap(::mbs::io::MbsList* list, int depth = 0);
    // A dynamic value as an engine value: scalars as they are, list blocks and records as copies
    // that stay lists and records (DataList, DataRecord), not arrays or maps.
    static lang::Value toValue(const ::mbs::io::MbsDynamic& value, int depth = 0);
    // The value of a map element: a list of dynamic values becomes an array of its elements
    // (each as toValue reads it), a list of map elements a nested map, anything else toValue.
    static lang::Value mapValue(const ::mbs::io::MbsDynamic& value, int depth);
};

} // namespace zorvane::io
