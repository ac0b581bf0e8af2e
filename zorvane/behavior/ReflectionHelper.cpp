/*
 * Answers member questions from a set built out of the class registry at the first question and
 * shared by later ones. A class whose members change after that needs resetStatics before the
 * change shows.
 */
#include "zorvane/behavior/ReflectionHelper.h"

#include "zorvane/lang/ClassRegistry.h"
#include "zorvane/lang/Trace.h"

namespace zorvane::behavior {

std::unordered_map<std::string, std::shared_ptr<const ReflectionHelper::FieldSet>>& ReflectionHelper::fieldMaps()
{
    static std::unordered_map<std::string, std::shared_ptr<const FieldSet>> maps;
    return maps;
}

std::shared_ptr<const ReflectionHelper::FieldSet> ReflectionHelper::getFieldMap(const std::string& className)
{
    auto& maps = fieldMaps();
    auto found = maps.find(className);
    if (found != maps.end()) return found->second;
    const lang::ClassInfo* info = lang::ClassRegistry::get().find(className);
    if (!info) {
        lang::trace("Could not load: " + className);
        return nullptr;
    }
    std::vector<std::string> names = info->memberNames();
    auto set = std::make_shared<const FieldSet>(names.begin(), names.end());
    // Stored for known classes alone, so a name registered after a miss is found at the next
    // question; until then each question traces again.
    maps.emplace(className, set);
    return set;
}

bool ReflectionHelper::hasField(const std::string& className, const std::string& member)
{
    auto set = getFieldMap(className);
    // An unknown class reads as having no members.
    return set && set->contains(member);
}

void ReflectionHelper::resetStatics() { fieldMaps().clear(); }

} // namespace zorvane::behavior
