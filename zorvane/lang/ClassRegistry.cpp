/*
 * Keeps class records by full name and by C++ type, and serves member access on live objects from
 * them. An object finds its record through its dynamic type, and the record searches its own
 * members before walking up its bases. getMember and setMember rest on that walk, while
 * createInstance goes from a name to the record's factory. A base must be registered before the
 * classes that name it, because add resolves it at once.
 */
#include "zorvane/lang/ClassRegistry.h"

#include "zorvane/lang/TextError.h"
#include "zorvane/lang/Trace.h"

#include <unordered_set>

namespace zorvane::lang {

// typeid sees the most derived type, so an object of an unregistered C++ subclass finds no record
// even when its C++ base has one.
const ClassInfo* Object::classInfo() const { return ClassRegistry::get().find(std::type_index(typeid(*this))); }

std::string Object::textForm() const
{
    const ClassInfo* info = classInfo();
    return info ? "[object " + info->name() + "]" : "[object]";
}

// A class counts as a subclass of itself, since the walk starts at this.
bool ClassInfo::isSubclassOf(std::string_view fullName) const
{
    for (const ClassInfo* c = this; c; c = c->baseClass) {
        if (c->className == fullName) return true;
    }
    return false;
}

// The result points into the class's member vector, so a later addMember on that class can
// invalidate it.
const MemberInfo* ClassInfo::findMember(std::string_view member) const
{
    const std::string key(member);
    for (const ClassInfo* c = this; c; c = c->baseClass) {
        auto found = c->memberIndex.find(key);
        if (found != c->memberIndex.end()) return &c->members[found->second];
    }
    return nullptr;
}

// Own members come first in registration order, then those of each base. A name that a derived
// class redefines is listed once, at the derived class's place.
std::vector<std::string> ClassInfo::memberNames() const
{
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    for (const ClassInfo* c = this; c; c = c->baseClass) {
        for (const MemberInfo& m : c->members) {
            if (seen.insert(m.name).second) names.push_back(m.name);
        }
    }
    return names;
}

ObjectPtr ClassInfo::create(const Args& args) const { return factory ? factory(args) : nullptr; }

void ClassInfo::addMember(MemberInfo member)
{
    auto found = memberIndex.find(member.name);
    if (found != memberIndex.end()) {
        // Replacing in place keeps the positions in memberIndex valid and the member's place in
        // memberNames.
        members[found->second] = std::move(member);
        return;
    }
    memberIndex.emplace(member.name, members.size());
    members.push_back(std::move(member));
}

ClassRegistry& ClassRegistry::get()
{
    static ClassRegistry registry;
    return registry;
}

ClassInfo& ClassRegistry::add(std::string fullName, std::type_index type, std::string_view base)
{
    // An unknown base name gives null just as an empty one does, and the class then inherits no
    // members.
    const ClassInfo* baseInfo = base.empty() ? nullptr : find(base);
    auto info = std::make_unique<ClassInfo>(fullName, baseInfo);
    ClassInfo& ref = *info;
    auto old = byName.find(fullName);
    if (old != byName.end()) {
        // The replaced record stays alive: classes registered on it still point at it as their base.
        for (auto& [key, value] : byType) {
            if (value == old->second.get()) value = &ref;
        }
        // This has to follow the loop, which compares against old->second; the move leaves that
        // pointer null.
        retired.push_back(std::move(old->second));
        old->second = std::move(info);
    } else {
        byName.emplace(std::move(fullName), std::move(info));
    }
    // When one C++ type is registered under two names, lookup by type gives the later record,
    // while both names still work.
    byType[type] = &ref;
    return ref;
}

const ClassInfo* ClassRegistry::find(std::string_view fullName) const
{
    auto found = byName.find(std::string(fullName));
    return found == byName.end() ? nullptr : found->second.get();
}

const ClassInfo* ClassRegistry::find(std::type_index type) const
{
    auto found = byType.find(type);
    return found == byType.end() ? nullptr : found->second;
}

Value getMember(const ObjectPtr& object, std::string_view member)
{
    if (!object) return Value();
    const ClassInfo* info = object->classInfo();
    const MemberInfo* m = info ? info->findMember(member) : nullptr;
    if (!m) return Value();
    if (m->kind == MemberInfo::Kind::Data) return m->get ? m->get(*object) : Value();
    // The Function takes its own copies of the name and the callable, so it does not depend on the
    // MemberInfo staying where it is.
    return Function::bound(object, m->name, m->invoke);
}

void setMember(Object& object, std::string_view member, const Value& value)
{
    const ClassInfo* info = object.classInfo();
    const MemberInfo* m = info ? info->findMember(member) : nullptr;
    if (!m || m->kind != MemberInfo::Kind::Data || !m->set) throw TextError("Invalid field:" + std::string(member));
    m->set(object, value);
}

void traceRefusal(std::string_view operation, const RefusedArgument& refusal)
{
    traceWarning(std::string(operation) + " refused: " + refusal.text());
}

ObjectPtr createInstance(std::string_view fullName, const Args& args)
{
    const ClassInfo* info = ClassRegistry::get().find(fullName);
    return info ? info->create(args) : nullptr;
}

std::vector<std::string> classMemberNames(std::string_view fullName)
{
    const ClassInfo* info = ClassRegistry::get().find(fullName);
    return info ? info->memberNames() : std::vector<std::string>{};
}

} // namespace zorvane::lang
