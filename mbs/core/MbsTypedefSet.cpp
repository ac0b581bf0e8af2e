/*
 * Numbers the types a reader and a writer share by their position in one list, and keeps the
 * reverse map so that lookups work in both directions.
 */
#include "mbs/core/MbsTypedefSet.h"

#include "mbs/core/header/MbsFieldInfo.h"
#include "mbs/core/header/MbsHeader.h"
#include "mbs/core/header/MbsTypeInfo.h"

namespace mbs::core {

const std::vector<const MbsType*>& MbsTypedefSet::basicTypes()
{
    // The header types are initialised before their pointers are copied into the list. The static
    // runs this once, on the first call.
    static const std::vector<const MbsType*> list = [] {
        header::MbsHeader::initializeType();
        header::MbsTypeInfo::initializeType();
        header::MbsFieldInfo::initializeType();
        return std::vector<const MbsType*>{MbsTypes::BOOLEAN, MbsTypes::INTEGER, MbsTypes::FLOAT,
                                           MbsTypes::STRING,  MbsTypes::LIST,    MbsTypes::DYNAMIC,
                                           MbsTypes::NULL_,   header::MbsHeader::MBS_HEADER,
                                           header::MbsTypeInfo::MBS_TYPE_INFO,
                                           header::MbsFieldInfo::MBS_FIELD_INFO};
    }();
    return list;
}

MbsTypedefSet::MbsTypedefSet()
{
    // Here addTypes still resolves to the empty base version, so a subclass with types of its own
    // calls build again; build starts from the basic types each time, so nothing is listed twice
    // by that.
    build();
}

void MbsTypedefSet::build()
{
    types = basicTypes();
    addTypes();
    typecodes.clear();
    for (size_t i = 0; i < types.size(); ++i) typecodes[types[i]] = static_cast<int32_t>(i);
}

int32_t MbsTypedefSet::getTypecode(const MbsType* type) const
{
    auto found = typecodes.find(type);
    // 0 is also the first entry's own typecode, so the answer alone does not show that a type is
    // missing.
    return found == typecodes.end() ? 0 : found->second;
}

const MbsType* MbsTypedefSet::getType(int32_t typecode) const
{
    if (typecode < 0 || static_cast<size_t>(typecode) >= types.size()) return nullptr;
    return types[static_cast<size_t>(typecode)];
}

} // namespace mbs::core
