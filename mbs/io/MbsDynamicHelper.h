#pragma once
#include <cstdint>

#include "mbs/io/MbsDynamic.h"
#include "mbs/io/MbsIO.h"
#include "mbs/io/MbsListBase.h"

namespace mbs::io {

// Reads and writes 8-byte dynamic slots: an int32 typecode, then a 4-byte payload.
struct MbsDynamicHelper {
    // A new view on every call for lists and records; a list slot holding 0 gives null.
    static MbsDynamic readDynamic(MbsIO& data, int32_t address);
    // As readDynamic, but a record reuses the pool's one view of its type.
    static MbsDynamic readDynamicUsingPool(MbsIO& data, int32_t address, MbsObjectPool& pool);
    static MbsObjectPool createObjectPool(MbsIO&) { return {}; }
    // Writer side. A list view has no record type, so it fails in getMbsType; write lists with
    // writeListSlot instead.
    static void writeDynamic(MbsIO& data, int32_t address, const MbsDynamic& value);
    // Writer side: a slot holding the list block at listAddress (0 reads back as null).
    static void writeListSlot(MbsIO& data, int32_t address, int32_t listAddress);
    // A new list view for the block at the address, chosen by its element typecode.
    static std::shared_ptr<MbsListBase> createListView(MbsIO& data, int32_t listAddress);
};

} // namespace mbs::io
