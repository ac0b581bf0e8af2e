/*
 * Creates the script object of a behaviour, fills its fields and starts it. The constructor finds
 * the script class by name; initScript makes the instance, links it back to the behaviour, calls
 * initAttributes and then, unless deferred, the script's init. initAttributes writes the
 * attributes into the script, using attributeTarget to find the object or copy to write. When
 * initScript cannot get a usable script, a plain SceneScript takes its place, so the behaviour
 * still has one.
 */
#include "zorvane/behavior/Behavior.h"

#include "zorvane/behavior/ActorScript.h"
#include "zorvane/behavior/SceneScript.h"
#include "zorvane/lang/TextError.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/lang/ValueMap.h"

namespace zorvane::behavior {

Behavior::Behavior(const lang::Value& parent, const ScriptEnginePtr& engine, int32_t ID, std::string name,
                   std::string classname, bool enabled, bool drawable, AttributeMap attributes, std::string type, bool isEvent)
    : parent(parent.object()), engine(engine), enabled(enabled), drawable(drawable), isEvent(isEvent), ID(ID),
      name(std::move(name)), type(std::move(type)), classname(std::move(classname)), attributes(std::move(attributes))
{
    // The lookup happens once, here, so the class must be registered before the behaviour is
    // built. The member is named through this-> because the parameter has been moved from.
    if (engine) cls = lang::ClassRegistry::get().find(this->classname);
}

void Behavior::standIn() { script = std::make_shared<SceneScript>(); }

void Behavior::initScript(bool deferInit)
{
    if (!cls) {
        lang::trace("Could not init Behavior: " + name + " with " + classname);
        standIn();
        return;
    }
    lang::ObjectPtr owner = parent.lock();
    lang::ObjectPtr instance;
    if (type == "actor") {
        if (std::dynamic_pointer_cast<ScriptEngine>(owner)) {
            lang::trace("Actor behavior " + name +
                        " failed to init because parent is scene.  Open and save the scene to resolve this error.");
            standIn();
            return;
        }
        // The owner may already be gone, in which case the script is created with null for its
        // actor.
        instance = cls->create({0, owner ? lang::Value(owner) : lang::Value(), lang::Value()});
    } else {
        // Only a plain actor is refused here; with another kind of owner, or none, the script is
        // still created.
        auto actor = std::dynamic_pointer_cast<ScriptActor>(owner);
        if (actor && actor->isPlainActor()) {
            lang::trace("Scene behavior " + name +
                        " failed to init because parent is actor.  Open and save the actor to resolve this error.");
            standIn();
            return;
        }
        instance = cls->create({0, lang::Value()});
    }
    auto created = std::dynamic_pointer_cast<Script>(instance);
    if (!created) {
        // A class without a factory, or one that is no script: treated as a missing class.
        lang::trace("Could not init Behavior: " + name + " with " + classname);
        standIn();
        return;
    }
    script = created;
    // shared_from_this needs a shared_ptr that already owns this behaviour, so initScript cannot
    // be called from the constructor.
    created->wrapper = std::dynamic_pointer_cast<Behavior>(shared_from_this());
    // Fields are filled before init runs, so the script's start code can read them.
    initAttributes();
    // A deferred script has its fields, but its init has not run and scriptInit is not set here.
    if (deferInit) return;
    try {
        created->init();
        created->scriptInit = true;
    } catch (...) {
        // After a failed init the script stays in place, but scriptInit is not set.
        lang::traceException("Error in when created for behavior: " + name + "\n" + lang::currentErrorText());
    }
}

lang::Value Behavior::attributeTarget(Attribute& attribute) const
{
    ScriptEnginePtr scene = engine.lock();
    // The behaviour's own engine comes first; the running one serves when that is gone.
    if (!scene) scene = Script::engine;
    const lang::Value real = attribute.getRealValue();
    const std::string& kind = attribute.type;
    if (kind == "actor") return scene ? scene->findActor(real.asInt()) : lang::Value();
    if (kind == "region") return scene ? scene->findRegion(real.asInt()) : lang::Value();
    if (kind == "actorgroup") return scene ? scene->findGroup(real.asInt()) : lang::Value();
    if (kind == "list") {
        // Every script gets a list of its own; the attribute keeps the original.
        auto copy = lang::makeList();
        // Without a list to copy from, the script gets an empty one.
        if (lang::ListPtr items = real.list()) *copy = *items;
        return copy;
    }
    if (kind == "map") {
        auto copy = lang::makeMap();
        if (lang::MapPtr entries = real.map()) {
            for (const auto& [key, value] : *entries) copy->set(key, value);
        }
        return copy;
    }
    return real;
}

void Behavior::initAttributes()
{
    // Held for the loop: a field write may run script code.
    ScriptPtr target = script;
    if (!target) return;
    const bool actorScript = std::dynamic_pointer_cast<ActorScript>(target) != nullptr;
    for (const auto& [key, attribute] : attributes) {
        if (!attribute || attribute->hidden) continue;
        if (attribute->type == "joint") continue;
        // Caught for each attribute separately, so one failed write does not keep the rest from
        // being set.
        try {
            // An actor script got its own actor through its constructor, and this attribute must
            // not replace it.
            if (attribute->type == "actor" && attribute->fieldName == "actor" && actorScript) continue;
            lang::setMember(*target, target->toInternalName(attribute->fieldName), attributeTarget(*attribute));
        } catch (...) {
            lang::traceException("Could not init attribute: " + attribute->fieldName + " - " + lang::currentErrorText());
        }
    }
}

void Behavior::registerClass()
{
    lang::ClassBuilder<Behavior>("com.zorvane.behavior.Behavior")
        .property<lang::Value>("parent", [](Behavior& b) { return lang::Value(b.parent.lock()); })
        ZV_FIELD(Behavior, enabled)
        ZV_FIELD(Behavior, drawable)
        ZV_FIELD(Behavior, isEvent)
        ZV_FIELD(Behavior, ID)
        ZV_FIELD(Behavior, name)
        ZV_FIELD(Behavior, type)
        ZV_FIELD(Behavior, classname)
        ZV_FIELD(Behavior, script)
        .method("initScript", &Behavior::initScript)
        .method("initAttributes", &Behavior::initAttributes);
}

} // namespace zorvane::behavior
