#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "mbs/io/MbsListBase.h"
#include "mbs/io/MbsReader.h"
#include "zorvane/io/mbs/Typedefs.h"

// Reading written data files back in tests, the way the engine opens them.
namespace testing_support {

inline std::unique_ptr<mbs::io::MbsReader> openMbs(std::vector<uint8_t> bytes)
{
    auto reader = std::make_unique<mbs::io::MbsReader>(zorvane::io::mbs::Typedefs::get(), false, true);
    reader->readData(std::move(bytes));
    return reader;
}

// The root list of records (scenes.mbs, behaviors.mbs) as a typed list view. The root slot's
// payload, after its typecode at 16, is the list block's address.
template <class View>
std::unique_ptr<mbs::io::MbsListOf<View>> rootList(mbs::io::MbsReader& reader)
{
    auto list = std::make_unique<mbs::io::MbsListOf<View>>(reader);
    list->setAddress(reader.readInt(20));
    return list;
}

} // namespace testing_support
