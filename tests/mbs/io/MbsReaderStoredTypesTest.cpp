/*
 * Reads a hand-built file that carries its own type table and checks two uses of it. readData
 * resolves the stored types: a name the schema knows gives the schema's own type, and an unknown
 * one gives a SubstituteType that describes the layout but cannot be instantiated.
 * reconfigureComposition then moves the fields of a program-side type to the offsets the file
 * uses. The addresses in the file are absolute, so a change in the length of one block shifts the
 * ones behind it.
 */
#include <gtest/gtest.h>

#include "mbs/core/MbsError.h"
#include "mbs/core/reflect/SubstituteType.h"
#include "mbs/io/MbsReader.h"
#include "support/BigEndianBytes.h"
#include "zorvane/io/mbs/Typedefs.h"

namespace mbs_reader_stored_types_test {

namespace {

using testing_support::BigEndianBytes;
using testing_support::ENGINE_HASH;

// Strings: 0 "integer", 1 "Pair", 2 "", 3 "b", 4 "a".
// Type table at 24: two types, "integer" and "Pair" (fields b at 0, a at 4, size 8).
// Root: a Pair record (typecode 1) at 120.
std::vector<uint8_t> fileWithStoredTypes()
{
    BigEndianBytes file;
    file.ints({2, ENGINE_HASH, 24, 128, 1, 120});          // 0..23 header
    // The count, then the address of each type entry.
    file.ints({2, 36, 52});                                // 24..35 table of two types
    file.ints({0, 2, 0, 4});                               // 36..51 "integer", no fields
    // The entry starts with the name's string index, has the address of its field list third and
    // ends with the record size.
    file.ints({1, 2, 68, 8});                              // 52..67 "Pair"
    // After the count, a field takes three integers: name index, type index and offset. So 3, 0, 0
    // is "b" of type 0 at offset 0, and 4, 0, 4 is "a" of type 0 at offset 4.
    file.ints({2, 3, 0, 0, 4, 0, 4});                      // 68..95 two fields: b@0, a@4 (type "integer")
    file.ints({0, 0, 0, 0, 0, 0});                         // 96..119 padding
    file.ints({11, 22});                                   // 120..127 the Pair record
    // A string takes four bytes of length plus its text: 152 + 4 + 7 = 163, 163 + 4 + 4 = 171, 171
    // + 4 + 0 = 175 and 175 + 4 + 1 = 180.
    file.ints({5, 152, 163, 171, 175, 180});               // 128..151 string table
    file.ints({7}).text("integer").ints({4}).text("Pair").ints({0}).ints({1}).text("b").ints({1}).text("a");
    return file.bytes;
}

TEST(MbsReaderStoredTypes, BuildsTheTypeTableFromTheFile)
{
    mbs::io::MbsReader reader(zorvane::io::mbs::Typedefs::get(), true, true);
    reader.readData(fileWithStoredTypes());
    ASSERT_EQ(reader.getTypeTable().size(), 2u);
    EXPECT_EQ(reader.getTypeTable()[0], mbs::core::MbsTypes::INTEGER);
    const auto* pair = dynamic_cast<const mbs::core::reflect::SubstituteType*>(reader.getTypeTable()[1]);
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->getSize(), 8);
    ASSERT_EQ(pair->getSubstituteFields().size(), 2u);
    EXPECT_EQ(pair->getSubstituteFields()[1].getType(), mbs::core::MbsTypes::INTEGER);
    try {
        // The root's typecode 1 counts in the stored table here, so it means Pair and not the
        // schema's integer.
        reader.getRoot();
        FAIL();
    } catch (const mbs::core::MbsError& error) {
        EXPECT_STREQ(error.what(), "Can't create an instance of type Pair");
    }
}

TEST(MbsReaderStoredTypes, ReconfiguresARecordTypeToTheStoredOffsets)
{
    mbs::io::MbsReader reader(zorvane::io::mbs::Typedefs::get(), true, true);
    reader.readData(fileWithStoredTypes());
    mbs::core::ComposedType pair("Pair");
    auto* a = pair.createField("a", mbs::core::MbsTypes::INTEGER);
    auto* b = pair.createField("b", mbs::core::MbsTypes::INTEGER);
    auto* c = pair.createField("c", mbs::core::MbsTypes::INTEGER);
    // Fields are matched by name, not by position. They are declared as a, b, c while the file
    // stores b before a, so a and b trade offsets 0 and 4.
    reader.reconfigureComposition(pair);
    EXPECT_EQ(a->getAddress(), 4);
    EXPECT_EQ(b->getAddress(), 0);
    EXPECT_EQ(c->getAddress(), 8) << "a field the file does not store keeps its offset";
}

} // namespace

} // namespace mbs_reader_stored_types_test
