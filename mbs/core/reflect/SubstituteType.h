#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "mbs/core/ComposedType.h"

namespace mbs::core::reflect {

// A field known only from a file's stored type table.
class SubstituteField : public MbsField {
public:
    SubstituteField(std::string name, std::string typeName, int32_t address)
        : MbsField(std::move(name), nullptr, address), typeName(std::move(typeName)) {}

    const std::string& getTypeName() const { return typeName; }
    void setType(const MbsType* resolved) { type = resolved; }
    std::string toString() const
    {
        return "MbsField [name=" + name + ", typeName=" + typeName + ", address=" + std::to_string(address) + "]";
    }

private:
    std::string typeName;
};

// A record type known only from a file's stored type table. It has no instantiator, so records
// of it cannot be viewed; it serves to re-lay out the schema's own types.
class SubstituteType : public ComposedType {
public:
    SubstituteType(std::string name, std::string parentName, std::vector<SubstituteField> storedFields, int32_t storedSize);

    // Resolves the parent and field types by name; names not found stay unresolved.
    void mapTypes(const std::unordered_map<std::string, const MbsType*>& typesByName);
    const std::string& getParentName() const { return parentName; }
    const std::vector<SubstituteField>& getSubstituteFields() const { return substituteFields; }

private:
    std::string parentName;
    std::vector<SubstituteField> substituteFields;
};

} // namespace mbs::core::reflect
