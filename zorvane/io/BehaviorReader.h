#pragma once
#include "zorvane/behavior/Attribute.h"
#include "zorvane/behavior/Behavior.h"
#include "zorvane/io/mbs/snippet/MbsAttributeDef.h"
#include "zorvane/io/mbs/snippet/MbsSnippetDef.h"

namespace zorvane::io {

// Turns a behaviour definition of the behaviour file into a template: a Behavior made without
// owner or engine, whose attributes hold the definition's default values.
class BehaviorReader {
public:
    static behavior::BehaviorPtr readBehavior(mbs::snippet::MbsSnippetDef& definition);
    // Every attribute of an event script is hidden, whatever its definition says.
    static behavior::AttributePtr readAttribute(const mbs::snippet::MbsAttributeDef& definition, bool attachedEvent);
};

} // namespace zorvane::io
