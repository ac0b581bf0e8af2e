/*
 * Checks how a list view relates to the block it stands on: a length, an element typecode, and
 * then the packed elements. Over a reader, setAddress loads the length, type, element size and
 * cursor from the block head; over a writer, allocateNew sets them and setAddress changes nothing
 * but the address. The reader tests place a hand-made block at address 28 with readerWith, and the
 * writer tests measure how much room a new block takes.
 */
#include <gtest/gtest.h>

#include "mbs/core/MbsError.h"
#include "mbs/core/header/MbsFieldInfo.h"
#include "mbs/io/MbsListBase.h"
#include "mbs/io/MbsReader.h"
#include "mbs/io/MbsWriter.h"
#include "support/BigEndianBytes.h"
#include "zorvane/io/mbs/Typedefs.h"
#include "zorvane/io/mbs/shape/MbsPoint.h"

namespace mbs_list_base_test {

namespace {

using mbs::core::MbsTypes;
using mbs::io::MbsIntList;
using mbs::io::MbsReader;
using testing_support::BigEndianBytes;
using testing_support::ENGINE_HASH;
using zorvane::io::mbs::Typedefs;

// A reader over a header whose root is null, followed by `tail` starting at address 28.
std::unique_ptr<MbsReader> readerWith(const BigEndianBytes& tail)
{
    BigEndianBytes file;
    // Seven integers of four bytes make 28 bytes, which is why the tail starts at address 28. The
    // last one, at address 24, is the string count of zero.
    file.ints({2, ENGINE_HASH, 0, 24, 6, 0, 0});
    file.bytes.insert(file.bytes.end(), tail.bytes.begin(), tail.bytes.end());
    auto reader = std::make_unique<MbsReader>(Typedefs::get(), false, true);
    reader->readData(file.bytes);
    return reader;
}

TEST(MbsListBase, AddressZeroIsAnEmptyListWithoutElementType)
{
    auto reader = readerWith({});
    MbsIntList list(*reader);
    // Address 0 must not be read as a block head: the file's version number 2 stands there and
    // would pass for a length of two.
    list.setAddress(0);
    EXPECT_EQ(list.length(), 0);
    EXPECT_EQ(list.type, nullptr);
    EXPECT_EQ(list.elementSize, 0);
}

TEST(MbsListBase, TakesElementTypeAndSizeFromTheBlockHead)
{
    // A float block (typecode 2) read through an int list view: the head decides.
    auto reader = readerWith(BigEndianBytes().ints({2, 2, 0x3F800000, 0x40000000}));
    MbsIntList list(*reader);
    // The length is at 28 and the typecode at 32, so the elements start at 28 + 8 = 36.
    list.setAddress(28);
    EXPECT_EQ(list.type, MbsTypes::FLOAT);
    EXPECT_EQ(list.elementSize, 4);
    EXPECT_EQ(list.length(), 2);
    EXPECT_EQ(list.elementAddress, 36);
}

TEST(MbsListBase, PacksElementsByTheirTypeSize)
{
    // Three booleans take 8 + 3 bytes; two field-info records 8 + 24.
    mbs::io::MbsWriter writer(Typedefs::get());
    mbs::io::MbsBoolList flags(writer);
    // allocate(0) claims nothing and returns the current end, so the difference between two such
    // calls is the room taken in between. A result of 11 also shows that no padding follows the
    // booleans.
    int32_t start = writer.allocate(0);
    flags.allocateNew(3);
    EXPECT_EQ(writer.allocate(0) - start, 11);
    auto infos = mbs::core::header::MbsFieldInfo::new_MbsFieldInfo_list(writer);
    // Measured afresh, because the flags block has moved the end.
    start = writer.allocate(0);
    infos->allocateNew(2);
    EXPECT_EQ(writer.allocate(0) - start, 32);
}

TEST(MbsListBase, RefusesToAllocateOverAReaderAndStaysAsItWas)
{
    auto reader = readerWith(BigEndianBytes().ints({1, 1, 9}));
    MbsIntList list(*reader);
    list.setAddress(28);
    try {
        // The refusal has to come before the view changes its own state; otherwise it would report
        // length 4 over a block that holds one element.
        list.allocateNew(4);
        FAIL();
    } catch (const mbs::core::MbsError& error) {
        EXPECT_STREQ(error.what(), "Can't allocate new objects when reading");
    }
    EXPECT_EQ(list.length(), 1);
    EXPECT_EQ(list.getAddress(), 28);
}

TEST(MbsListBase, OverAWriterSetAddressOnlyMovesTheAddress)
{
    mbs::io::MbsWriter writer(Typedefs::get());
    MbsIntList list(writer);
    list.allocateNew(2);
    int32_t cursor = list.elementAddress;
    // Address 4 lies in the file header. Reading a head there would replace the length of 2, so
    // the unchanged length and cursor show that nothing was loaded.
    list.setAddress(4);
    EXPECT_EQ(list.getAddress(), 4);
    EXPECT_EQ(list.length(), 2);
    EXPECT_EQ(list.elementAddress, cursor);
}

TEST(MbsList, HandsOutOneElementViewThatFollowsTheCursor)
{
    using zorvane::io::mbs::shape::MbsPoint;
    // Two points of two floats each, (1, 2) and (3, 4), eight bytes apart.
    auto reader = readerWith(BigEndianBytes().ints({2, 41, 0x3F800000, 0x40000000, 0x40400000, 0x40800000}));
    mbs::io::MbsListOf<MbsPoint> list(*reader);
    list.setAddress(28);
    MbsPoint& first = list.getNextObject();
    EXPECT_DOUBLE_EQ(first.getY(), 2.0);
    // The call moves the one shared view to the next element, so a caller who needs values of the
    // first must copy them before this.
    MbsPoint& second = list.getNextObject();
    EXPECT_EQ(&first, &second);
    EXPECT_DOUBLE_EQ(first.getX(), 3.0) << "the earlier result now shows the second element";
}

} // namespace

} // namespace mbs_list_base_test
