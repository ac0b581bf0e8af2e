/*
 * Builds a behaviour template from its definition: the plain fields are read first, then each
 * attribute definition becomes an Attribute whose default value comes from AttributeValues.
 */
#include "zorvane/io/BehaviorReader.h"

#include "zorvane/io/AttributeValues.h"

namespace zorvane::io {

behavior::BehaviorPtr BehaviorReader::readBehavior(mbs::snippet::MbsSnippetDef& definition)
{
    int32_t id = definition.getId();
    std::string name = definition.getName();
    std::string classname = definition.getClassname();
    // Needed before the loop, because it decides whether every attribute is hidden.
    bool attachedEvent = definition.getAttachedEvent();
    std::string type = definition.getType();

    behavior::AttributeMap attributes;
    auto& list = definition.getAttributes();
    for (int32_t i = 0; i < list.length(); ++i) {
        auto& attributeDef = list.getNextObject();
        // Keyed by the decimal text of the id, as placement properties are; a repeated id
        // overwrites the earlier attribute.
        attributes[std::to_string(attributeDef.getId())] = readAttribute(attributeDef, attachedEvent);
    }
    return std::make_shared<behavior::Behavior>(lang::Value(), nullptr, id, name, classname, true, true,
                                                std::move(attributes), type, attachedEvent);
}

behavior::AttributePtr BehaviorReader::readAttribute(const mbs::snippet::MbsAttributeDef& definition, bool attachedEvent)
{
    std::string type = definition.getType();
    bool hidden = attachedEvent || definition.getHidden();
    // The type text both selects how the default is converted and is stored with the attribute.
    return std::make_shared<behavior::Attribute>(definition.getId(), definition.getName(), definition.getFullname(),
                                                 AttributeValues::readAttributeDef(type, definition), type, hidden);
}

} // namespace zorvane::io
