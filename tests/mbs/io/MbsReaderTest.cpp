/*
 * Feeds small big-endian files, mostly built by rootFile, to MbsReader and checks what it decodes
 * and what it refuses. The normal path is readData, which checks the version and then the hash,
 * followed by getRoot, which decodes the root slot by its typecode. Reads past the end give zero,
 * while bad indices, typecodes and lengths raise an MbsError. The two flags of the reader ask for
 * a type table stored in the file and for decoding the strings at load time.
 */
#include <gtest/gtest.h>

#include "support/BigEndianBytes.h"
#include "mbs/core/MbsError.h"
#include "mbs/io/MbsReader.h"
#include "zorvane/io/mbs/Typedefs.h"

namespace mbs_reader_test {

namespace {

using mbs::core::MbsError;
using mbs::io::MbsDynamic;
using mbs::io::MbsReader;
using testing_support::BigEndianBytes;
using testing_support::ENGINE_HASH;
using zorvane::io::mbs::Typedefs;

// Header (24 bytes) with the string table right behind it holding no strings.
BigEndianBytes rootFile(int64_t typecode, int64_t payload)
{
    BigEndianBytes file;
    // The integers are the version, the hash, the type table address (0 for none), the string
    // table address, the root's typecode and payload, and at address 24 the string count.
    file.ints({2, ENGINE_HASH, 0, 24, typecode, payload, 0});
    return file;
}

// The reader ends with this function, so callers look at values that stand on their own, such as
// numbers, strings and null, or just at whether an error came.
MbsDynamic rootOf(std::vector<uint8_t> bytes, bool initStringList = true)
{
    MbsReader reader(Typedefs::get(), false, initStringList);
    reader.readData(std::move(bytes));
    return reader.getRoot();
}

// Turns an MbsError into its text so that it can be compared in one line. Exceptions of other
// types pass through and fail the test, so a damaged file has to end in this error type and no
// other.
std::string errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const MbsError& error) {
        return error.what();
    }
    return "no error";
}

TEST(MbsReader, ReadsTheIntegerRootOfTheSmallestFile)
{
    std::vector<uint8_t> bytes = rootFile(1, 7).bytes;
    ASSERT_EQ(bytes.size(), 28u);
    EXPECT_EQ(std::get<int32_t>(rootOf(bytes)), 7);
}

TEST(MbsReader, ReadsTheStringRootOfTheWorkedExample)
{
    BigEndianBytes file;
    // The string table at 0x18 = 24 holds the count 1 and, at 28, the entry address 0x20 = 32.
    // There the length 2 is followed by the two letters at 36, which gives 38 bytes.
    file.ints({2, ENGINE_HASH, 0, 0x18, 3, 0, 1, 0x20, 2}).raw({0x68, 0x69});
    ASSERT_EQ(file.bytes.size(), 38u);
    EXPECT_EQ(std::get<std::string>(rootOf(file.bytes)), "hi");
    EXPECT_EQ(std::get<std::string>(rootOf(file.bytes, false)), "hi");
}

TEST(MbsReader, DecodesRootSlotsByTheirTypecode)
{
    // A null root ignores its payload, here 12345.
    EXPECT_TRUE(mbs::io::isNull(rootOf(rootFile(6, 12345).bytes)));
    // Only the first payload byte carries a boolean.
    EXPECT_TRUE(std::get<bool>(rootOf(rootFile(0, 0x01000000).bytes)));
    EXPECT_FALSE(std::get<bool>(rootOf(rootFile(0, 0x00FFFFFF).bytes)));
    EXPECT_DOUBLE_EQ(std::get<double>(rootOf(rootFile(2, 0x40200000).bytes)), 2.5);
    EXPECT_TRUE(mbs::io::isNull(rootOf(rootFile(4, 0).bytes))) << "a list slot holding 0 is no value";
}

TEST(MbsReader, RefusesAnotherVersionBeforeLookingAtTheHash)
{
    MbsReader reader(Typedefs::get(), false, true);
    EXPECT_EQ(errorOf([&] { reader.readData(BigEndianBytes().ints({3, 0, 0, 24, 6, 0, 0}).bytes); }),
              "Can't read mbs. Wrong version.");
    // An empty buffer reads as zeros, so it is refused as version 0 and needs no length check of
    // its own. The same reader can be given new data after a refusal.
    EXPECT_EQ(errorOf([&] { reader.readData({}); }), "Can't read mbs. Wrong version.");
    EXPECT_EQ(errorOf([&] { reader.readData(BigEndianBytes().ints({2, 1234, 0, 24, 6, 0, 0}).bytes); }),
              "Can't read mbs. Wrong typedef info.");
}

TEST(MbsReader, CanReadNamesTheLastFailingCheck)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool storedTypes;
        std::optional<std::string> result;
    };
    // canRead goes on after a failed check and reports the last failure, unlike readData, which
    // stops at the version. Ten zero bytes fail on both the version and the hash, and so the
    // typetable message wins.
    const Case cases[] = {
        {"version 3, right hash", BigEndianBytes().ints({3, ENGINE_HASH, 0, 24, 6, 0}).bytes, false,
         "Mismatched version -- 3"},
        {"version 3, wrong hash", BigEndianBytes().ints({3, 5, 0, 24, 6, 0}).bytes, false, "Mismatched typetable"},
        {"ten zero bytes", std::vector<uint8_t>(10, 0), false, "Mismatched typetable"},
        {"no stored table", rootFile(6, 0).bytes, true, "Missing required type information"},
        {"good", rootFile(6, 0).bytes, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MbsReader reader(Typedefs::get(), c.storedTypes, true);
        EXPECT_EQ(reader.canRead(&c.bytes), c.result);
    }
    MbsReader reader(Typedefs::get(), false, true);
    EXPECT_EQ(reader.canRead(nullptr), "Missing header");
}

TEST(MbsReader, ReadsBytesPastTheEndAsZero)
{
    MbsReader reader(Typedefs::get(), false, true);
    std::vector<uint8_t> bytes = rootFile(6, 0).bytes;
    bytes.push_back(0xAB);
    bytes.push_back(0xCD);
    auto length = static_cast<int32_t>(bytes.size());
    reader.readData(bytes);
    EXPECT_FALSE(reader.readBool(length));
    // The integer starts two bytes before the end: 0xAB and 0xCD come from the file and the other
    // two bytes count as zero.
    EXPECT_EQ(reader.readInt(length - 2), static_cast<int32_t>(0xABCD0000));
    // The two bytes before address 0 count as zero, and the next two are the high bytes of version
    // 2, which are zero too.
    EXPECT_EQ(reader.readInt(-2), 0);
}

TEST(MbsReader, RefusesEveryWriteAndChangesNothing)
{
    MbsReader reader(Typedefs::get(), false, true);
    reader.readData(rootFile(1, 7).bytes);
    EXPECT_EQ(errorOf([&] { reader.writeInt(0, 2); }), "Can't write on an MBS reader");
    EXPECT_EQ(errorOf([&] { reader.writeTypecode(0, mbs::core::MbsTypes::INTEGER); }), "Can't write on an MBS reader");
    EXPECT_EQ(errorOf([&] { reader.allocate(8); }), "Can't allocate on an MBS reader");
    EXPECT_EQ(reader.readInt(0), 2);
}

TEST(MbsReader, DecodesAStringOnlyWhenItIsFirstRead)
{
    // Entry 0 is fine, entry 1 claims 1000 bytes that the file does not have.
    BigEndianBytes file;
    // The string table at 24 lists entries at 36 and 42. The first takes 4 + 2 bytes up to 42,
    // where the second has nothing but its length of 1000.
    file.ints({2, ENGINE_HASH, 0, 24, 3, 0, 2, 36, 42, 2}).text("ok").ints({1000});
    MbsReader lazy(Typedefs::get(), false, false);
    lazy.readData(file.bytes);
    EXPECT_EQ(std::get<std::string>(lazy.getRoot()), "ok");

    MbsReader eager(Typedefs::get(), false, true);
    // Decoding at load time touches all strings, so a broken entry that nothing refers to is
    // enough to refuse the file.
    EXPECT_NE(errorOf([&] { eager.readData(file.bytes); }), "no error");
}

TEST(MbsReader, GivesAFormatErrorForDamageInsteadOfReadingOutside)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // The list cases put their block at 28, right behind the empty string table. The count
    // 0x7FFFFFFF is there for the arithmetic too: times four it wraps to -4 in 32 bits, which
    // would slip under a plain size limit.
    const Case cases[] = {
        {"string index past the table", rootFile(3, 5).bytes},
        {"negative string index", rootFile(3, -1).bytes},
        {"typecode past the schema", rootFile(56, 0).bytes},
        {"negative typecode", rootFile(-3, 0).bytes},
        {"dynamic is no value type", rootFile(5, 0).bytes},
        {"negative string count", BigEndianBytes().ints({2, ENGINE_HASH, 0, 24, 6, 0, -1}).bytes},
        {"string count past the file", BigEndianBytes().ints({2, ENGINE_HASH, 0, 24, 6, 0, 0x7FFFFFFF}).bytes},
        {"list block with unknown element type", BigEndianBytes().ints({2, ENGINE_HASH, 0, 24, 4, 28, 0, 1, 99, 0}).bytes},
        {"list block with negative length", BigEndianBytes().ints({2, ENGINE_HASH, 0, 24, 4, 28, 0, -1, 1}).bytes},
        {"list block longer than the file", BigEndianBytes().ints({2, ENGINE_HASH, 0, 24, 4, 28, 0, 1000000, 1}).bytes},
        {"empty records without end", BigEndianBytes().ints({2, ENGINE_HASH, 0, 24, 4, 28, 0, 0x7FFFFFFF, 42}).bytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An error may come from readData or from getRoot, since both run inside rootOf. The text
        // is left open; what counts is that an MbsError is raised.
        EXPECT_NE(errorOf([&] { rootOf(c.bytes, false); }), "no error");
    }
}

TEST(MbsReader, ReadsAFileCutOffInsideItsRootAsZeros)
{
    std::vector<uint8_t> bytes = rootFile(1, 0x01020304).bytes;
    // The payload lies at 20 to 23, so 0x01 and 0x02 remain and the rest reads as zero. The string
    // table address 24 is past the end as well, which gives a count of zero and lets the load
    // succeed.
    bytes.resize(22); // the payload keeps its first two bytes
    MbsReader reader(Typedefs::get(), false, true);
    reader.readData(bytes);
    EXPECT_EQ(std::get<int32_t>(reader.getRoot()), 0x01020000);
}

} // namespace

} // namespace mbs_reader_test
