#pragma once
#include <map>
#include <memory>
#include <string>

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

// Behaviour placements keyed by the decimal text of the behaviour id.
using BehaviorValues = std::map<std::string, std::shared_ptr<behavior::BehaviorInstance>>;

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
    // A dynamic value as an engine value: lists become lists, lists of map elements maps,
    // other records null.
    static lang::Value toValue(const ::mbs::io::MbsDynamic& value, int depth = 0);
};

} // namespace zorvane::io
