// Reads arbitrary bytes as a data file and walks everything reachable from the root: every
// field of every record (inherited ones included), every list element and every dynamic slot.
// Damage may raise MbsError; anything else (a crash, a sanitizer report, a hang) is a finding.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "mbs/core/ComposedType.h"
#include "mbs/core/MbsError.h"
#include "mbs/io/MbsDynamicHelper.h"
#include "mbs/io/MbsReader.h"
#include "zorvane/io/mbs/Typedefs.h"

namespace {

using mbs::core::MbsTypes;

// Lists may nest records holding lists; a budget keeps one input's walk short.
struct Walk {
    mbs::io::MbsReader& reader;
    int budget = 20000;

    void value(const mbs::core::MbsType* type, int32_t address, int depth)
    {
        if (--budget < 0 || depth > 12 || !type) return;
        if (type == MbsTypes::BOOLEAN) reader.readBool(address);
        else if (type == MbsTypes::INTEGER) reader.readInt(address);
        else if (type == MbsTypes::FLOAT) reader.readFloat(address);
        else if (type == MbsTypes::STRING) reader.readString(address);
        else if (type == MbsTypes::LIST) list(reader.readInt(address), depth);
        else if (type == MbsTypes::DYNAMIC) dynamic(address, depth);
        else if (const auto* record = dynamic_cast<const mbs::core::ComposedType*>(type)) fields(*record, address, depth);
    }

    void fields(const mbs::core::ComposedType& record, int32_t address, int depth)
    {
        if (record.getParent()) fields(*record.getParent(), address, depth);
        for (const mbs::core::MbsField* field : record.getFields()) {
            value(field->getType(), mbs::io::addressPlus(address, field->getAddress()), depth + 1);
        }
    }

    void list(int32_t listAddress, int depth)
    {
        if (listAddress == 0) return;
        auto view = mbs::io::MbsDynamicHelper::createListView(reader, listAddress);
        for (int32_t i = 0; i < view->length() && budget > 0; ++i) {
            value(view->type, view->elementAddress, depth + 1);
            view->elementAddress = mbs::io::addressPlus(view->elementAddress, view->elementSize);
        }
    }

    void dynamic(int32_t address, int depth)
    {
        mbs::io::MbsDynamic slot = mbs::io::MbsDynamicHelper::readDynamic(reader, address);
        auto object = mbs::io::viewOf<mbs::core::MbsObject>(slot);
        if (!object) return;
        if (auto listView = std::dynamic_pointer_cast<mbs::io::MbsListBase>(object)) {
            list(listView->getAddress(), depth);
        } else {
            value(object->getMbsType(), object->getAddress(), depth);
        }
    }
};

void readAll(const uint8_t* data, size_t size, bool initStringList)
{
    mbs::io::MbsReader reader(zorvane::io::mbs::Typedefs::get(), false, initStringList);
    try {
        std::vector<uint8_t> bytes(data, data + size);
        reader.canRead(&bytes);
        reader.readData(std::move(bytes));
        Walk{reader}.value(MbsTypes::DYNAMIC, 16, 0);
    } catch (const mbs::core::MbsError&) {
        // A refused file is a correct answer to damaged input.
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    readAll(data, size, false);
    readAll(data, size, true);
    return 0;
}
