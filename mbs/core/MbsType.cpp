/*
 * Builds the type descriptions that lay out MBS records: built-ins of fixed size, and record types
 * whose size grows with each field. Static stores own both kinds and hand out plain pointers. A
 * record is made, given its parent if any, then its fields, in that order.
 */
#include "mbs/core/MbsType.h"

#include "mbs/core/ComposedType.h"
#include "mbs/core/MbsError.h"
#include "mbs/core/MbsObject.h"
#include "mbs/io/MbsListBase.h"

namespace mbs::core {

namespace {

MbsType* builtIn(const char* name, int32_t size)
{
    // Constants of the format: made once, reachable for the whole run.
    static std::vector<std::unique_ptr<MbsType>> store;
    store.push_back(std::make_unique<MbsType>(name, size));
    return store.back().get();
}

std::vector<std::unique_ptr<ComposedType>>& recordTypeStore()
{
    // Built on the first call, so static initialisers elsewhere can make types; growth moves only
    // the unique_ptrs, leaving earlier pointers valid.
    static std::vector<std::unique_ptr<ComposedType>> store;
    return store;
}

} // namespace

MbsType* const MbsTypes::BOOLEAN = builtIn("boolean", 1);
MbsType* const MbsTypes::INTEGER = builtIn("integer", 4);
MbsType* const MbsTypes::FLOAT = builtIn("float", 4);
MbsType* const MbsTypes::STRING = builtIn("string", 4);
MbsType* const MbsTypes::LIST = builtIn("list", 4);
MbsType* const MbsTypes::DYNAMIC = builtIn("dynamic", 8);
MbsType* const MbsTypes::NULL_ = builtIn("null", 0);

std::unique_ptr<MbsObject> MbsType::createInstance(io::MbsIO&) const
{
    throw MbsError("Can't create an instance of type " + name);
}

ComposedType* ComposedType::make(std::string name)
{
    recordTypeStore().push_back(std::make_unique<ComposedType>(std::move(name)));
    return recordTypeStore().back().get();
}

void ComposedType::inherit(const ComposedType* parentType)
{
    parent = parentType;
    // Replaces the size, so a field created earlier would overlap the parent's.
    size = parentType->getSize();
}

MbsField* ComposedType::createField(std::string fieldName, const MbsType* fieldType)
{
    // The size so far is the offset: after an 8-byte parent, a boolean lands at 8 and an integer
    // at 9, making 13.
    fields.push_back(std::make_unique<MbsField>(std::move(fieldName), fieldType, size));
    size += fieldType->getSize();
    return fields.back().get();
}

std::vector<MbsField*> ComposedType::getFields() const
{
    // Leaves out the parent's fields; reach those through getParent.
    std::vector<MbsField*> result;
    for (const auto& field : fields) result.push_back(field.get());
    return result;
}

std::unique_ptr<MbsObject> ComposedType::createInstance(io::MbsIO& data) const
{
    if (!instantiator) return MbsType::createInstance(data);
    return instantiator(data);
}

std::unique_ptr<io::MbsList> ComposedType::createList(io::MbsIO& data) const
{
    auto element = createInstance(data);
    // Only an instantiator returning null gets here; a missing one has already thrown.
    if (!element) return nullptr;
    return std::make_unique<io::MbsList>(data, this, std::move(element));
}

} // namespace mbs::core
