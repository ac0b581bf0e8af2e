/*
 * Turns the stored value of a behaviour attribute into the form its type calls for. getRealValue
 * runs convert when no result is kept yet; convert picks the rule by type name and asks the
 * running engine for resources and scenes. Behavior::attributeTarget builds on that result,
 * turning ids into scene objects and copying lists and maps.
 */
#include "zorvane/behavior/Attribute.h"

#include "zorvane/behavior/Script.h"
#include "zorvane/lang/ClassRegistry.h"
#include "zorvane/lang/ValueMap.h"

namespace zorvane::behavior {

namespace {

lang::Value resourceOf(const lang::Value& value, ResourceKind kind)
{
    // A stored -1 stands for no resource, so the engine is not asked.
    if (!value.isNull() && value.asInt() == -1) return lang::Value();
    if (!Script::engine) return lang::Value();
    return Script::engine->findResource(value.asInt(), kind);
}

lang::Value convert(const lang::Value& value, const std::string& type)
{
    if (type == "int" || type == "color" || type == "actorgroup") return value.asInt();
    if (type == "float" || type == "number") return value.asDouble();
    if (type == "bool" || type == "boolean") return value.asInt() != 0;
    if (type == "sound") return resourceOf(value, ResourceKind::Sound);
    if (type == "actortype") return resourceOf(value, ResourceKind::ActorType);
    if (type == "font") return resourceOf(value, ResourceKind::Font);
    if (type == "control" || type == "animation" || type == "game-attribute" || type == "text") {
        return value.isNull() ? lang::Value() : lang::Value(value.toString());
    }
    if (type == "scene") return Script::engine ? Script::engine->findScene(value.asInt()) : lang::Value();
    if (type == "list") {
        // A null value becomes an empty list, while a value of another kind gives null; maps
        // follow the same rule.
        if (value.isNull()) return lang::makeList();
        return value.isList() ? value : lang::Value();
    }
    if (type == "map") {
        if (value.isNull()) return lang::makeMap();
        return value.isMap() ? value : lang::Value();
    }
    // These stay ids: attributeTarget looks actors and regions up in the scene when a script is
    // filled, and initAttributes skips joints.
    if (type == "actor" || type == "joint" || type == "region") {
        return value.isNull() ? lang::Value() : lang::Value(value.asInt());
    }
    return lang::Value();
}

} // namespace

Attribute::Attribute(int32_t ID, std::string fieldName, std::string fullName, lang::Value value, std::string type, bool hidden)
    : ID(ID), fieldName(std::move(fieldName)), fullName(std::move(fullName)), type(std::move(type)), value(std::move(value)),
      hidden(hidden)
{
}

lang::Value Attribute::getRealValue()
{
    // Once a conversion is kept, later changes to value or type no longer show in the result.
    if (!realValue.isNull()) return realValue;
    realValue = convert(value, type);
    return realValue;
}

std::shared_ptr<Attribute> Attribute::withValue(lang::Value newValue) const
{
    // The copy starts without a kept conversion, so it converts newValue for itself; defaultValue
    // is not carried over.
    return std::make_shared<Attribute>(ID, fieldName, fullName, std::move(newValue), type, hidden);
}

void Attribute::registerClass()
{
    lang::ClassBuilder<Attribute>("com.zorvane.behavior.Attribute")
        ZV_FIELD(Attribute, ID)
        ZV_FIELD(Attribute, fieldName)
        ZV_FIELD(Attribute, fullName)
        ZV_FIELD(Attribute, type)
        ZV_FIELD(Attribute, defaultValue)
        ZV_FIELD(Attribute, value)
        ZV_FIELD(Attribute, realValue)
        ZV_FIELD(Attribute, hidden)
        .method("getRealValue", &Attribute::getRealValue);
}

} // namespace zorvane::behavior
