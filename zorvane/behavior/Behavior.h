#pragma once

#include "zorvane/behavior/Attribute.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/behavior/ScriptEngine.h"
#include "zorvane/lang/ClassRegistry.h"
#include "zorvane/lang/Object.h"
#include "zorvane/lang/Value.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace zorvane::behavior {

// Attributes by id as decimal text; written into a script in this map's order.
using AttributeMap = std::map<std::string, AttributePtr>;

// One piece of game logic on an owner (an actor, or the engine for the scene): its script
// class by full name, its typed attributes, and once started, its live script.
class Behavior : public lang::Object {
public:
    // `parent` is the owner (null in templates). With an engine, the class is looked up by
    // `classname`; an unknown name leaves `cls` null without a message.
    Behavior(const lang::Value& parent, const ScriptEnginePtr& engine, int32_t ID, std::string name, std::string classname,
             bool enabled, bool drawable, AttributeMap attributes, std::string type, bool isEvent);

    // The owner holds this behaviour through its manager, so both links back are weak.
    std::weak_ptr<lang::Object> parent;
    std::weak_ptr<ScriptEngine> engine;
    bool enabled;
    bool drawable;
    bool isEvent;
    int32_t ID;
    std::string name;
    std::string type; // "actor", else a scene behaviour
    std::string classname;
    const lang::ClassInfo* cls = nullptr; // owned by the class registry
    ScriptPtr script;
    AttributeMap attributes;

    // Creates a new script, writes the attributes and, unless deferred, runs `init`. Failures
    // are traced and leave a bare scene script; a TextError from `init` is traced.
    void initScript(bool deferInit = false);
    // Writes every visible attribute into the script by field name.
    void initAttributes();

    static void registerClass();

private:
    void standIn();
    lang::Value attributeTarget(Attribute& attribute) const;
};

using BehaviorPtr = std::shared_ptr<Behavior>;

} // namespace zorvane::behavior
