#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace zorvane::behavior {

// The member names of script classes, collected once per class name: every attribute read
// and write by name asks whether the behaviour's class has the member.
class ReflectionHelper {
public:
    using FieldSet = std::unordered_set<std::string>;

    // The instance members (data and operations, bases included) of the class; null, with the
    // trace "Could not load: " + name, when no class has that name. Misses are not kept.
    static std::shared_ptr<const FieldSet> getFieldMap(const std::string& className);
    static bool hasField(const std::string& className, const std::string& member);

    // Forgets the collected names (classes registered again in tests).
    static void resetStatics();

private:
    static std::unordered_map<std::string, std::shared_ptr<const FieldSet>>& fieldMaps();
};

} // namespace zorvane::behavior
