/*
 * Holds a record type as a file describes it: the parent and the fields start as bare names and
 * gain type pointers in mapTypes.
 */
#include "mbs/core/reflect/SubstituteType.h"

namespace mbs::core::reflect {

SubstituteType::SubstituteType(std::string name, std::string parentName, std::vector<SubstituteField> storedFields,
                               int32_t storedSize)
    : ComposedType(std::move(name)), parentName(std::move(parentName)), substituteFields(std::move(storedFields))
{
    // The size comes from the file and is not summed from the fields.
    size = storedSize;
}

void SubstituteType::mapTypes(const std::unordered_map<std::string, const MbsType*>& typesByName)
{
    auto found = typesByName.find(parentName);
    // A name that belongs to something other than a ComposedType gives a null parent, just as an
    // unknown name does.
    parent = found == typesByName.end() ? nullptr : dynamic_cast<const ComposedType*>(found->second);
    for (SubstituteField& field : substituteFields) {
        auto fieldType = typesByName.find(field.getTypeName());
        field.setType(fieldType == typesByName.end() ? nullptr : fieldType->second);
    }
}

} // namespace mbs::core::reflect
