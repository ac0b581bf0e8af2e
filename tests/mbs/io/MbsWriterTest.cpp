/*
 * Checks the bytes MbsWriter produces, its guards on addresses and types, and its way of replacing
 * a file. Values go into allocated room or the root slot, and toBytes or writeFile then yields the
 * whole file with the string table behind the data. The file test reads the result back through
 * MbsReader.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "mbs/core/MbsError.h"
#include "mbs/io/MbsReader.h"
#include "mbs/io/MbsWriter.h"
#include "support/BigEndianBytes.h"
#include "support/FileSizeLimit.h"
#include "zorvane/io/mbs/Typedefs.h"

namespace mbs_writer_test {

namespace {

using mbs::io::MbsWriter;
using zorvane::io::mbs::Typedefs;

TEST(MbsWriter, ProducesTheWorkedExampleByteForByte)
{
    MbsWriter writer(Typedefs::get());
    writer.setRoot(std::string("hi"));
    testing_support::BigEndianBytes expected;
    expected.ints({2, testing_support::ENGINE_HASH, 0, 0x18, 3, 0, 1, 0x20, 2}).raw({0x68, 0x69});
    EXPECT_EQ(writer.toBytes(), expected.bytes);
}

TEST(MbsWriter, SharesOneStringEntryBetweenEqualTexts)
{
    MbsWriter writer(Typedefs::get());
    int32_t fields = writer.allocate(12);
    writer.writeString(fields, "same");
    writer.writeString(fields + 4, "other");
    writer.writeString(fields + 8, "same");
    // A string field stores a reference to its entry, so equal texts must give equal integers in
    // the two fields.
    EXPECT_EQ(writer.readInt(fields), writer.readInt(fields + 8));
    EXPECT_EQ(writer.readString(fields + 4), "other");
}

TEST(MbsWriter, RefusesWritesOutsideAllocatedRoomAndTypesOutsideTheSchema)
{
    MbsWriter writer(Typedefs::get());
    // The header takes the first 24 bytes and nothing else is allocated yet, so an integer at 22
    // would reach two bytes beyond the room.
    EXPECT_THROW(writer.writeInt(22, 1), mbs::core::MbsError);
    EXPECT_THROW(writer.writeInt(-1, 1), mbs::core::MbsError);
    mbs::core::ComposedType stranger("Stranger");
    int32_t slot = writer.allocate(8);
    // The slot is properly allocated, so the refusal can come just from the type, which has no
    // typecode in the schema.
    EXPECT_THROW(writer.writeTypecode(slot, &stranger), mbs::core::MbsError);
}

TEST(MbsWriter, WritesAFileThatReadsBackAndKeepsTheOldOneWhenItCannotWrite)
{
    // The process id in the name keeps test runs at the same time from sharing a folder.
    auto folder = std::filesystem::temp_directory_path() / ("mbs-writer-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::string path = (folder / "game.mbs").string();
    MbsWriter writer(Typedefs::get());
    writer.setRoot(int32_t{7});
    ASSERT_EQ(writer.writeFile(path), std::nullopt);

    mbs::io::MbsReader reader(Typedefs::get(), false, true);
    EXPECT_EQ(reader.canReadFile(path), std::nullopt);
    std::ifstream in(path, std::ios::binary);
    reader.readData(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
    EXPECT_EQ(std::get<int32_t>(reader.getRoot()), 7);

    // A write that runs out of room (as on a full disk) fails and leaves the previous file.
    MbsWriter other(Typedefs::get());
    other.setRoot(int32_t{8});
    {
        // The file needs 28 bytes, so the limit of 16 stops the write partway. The inner scope
        // lifts the limit before the checks and the cleanup.
        zorvane::testsupport::FileSizeLimit limit(16);
        EXPECT_NE(other.writeFile(path), std::nullopt);
    }
    EXPECT_EQ(std::filesystem::file_size(path), 28u);
    std::filesystem::remove_all(folder);
}

} // namespace

} // namespace mbs_writer_test
