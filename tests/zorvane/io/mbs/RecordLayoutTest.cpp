/*
 * Pins down where fields lie inside the packed records of the binary format. One test compares
 * field addresses with a table of offsets; the other lays out a file byte by byte and reads it
 * through a view, so reader and layout are checked without help from the writer. A shifted offset
 * would make existing data files read as different values.
 */
#include <gtest/gtest.h>

#include "mbs/io/MbsReader.h"
#include "support/BigEndianBytes.h"
#include "zorvane/io/mbs/AllViews.h"

namespace record_layout_test {

namespace {

using namespace zorvane::io::mbs;

TEST(RecordLayout, FieldsSitAtTheirPackedUnalignedOffsets)
{
    // Called for its effect alone, since the result is dropped, and before the table copies the
    // field pointers and their addresses are asked for.
    Typedefs::get();
    struct Case {
        const char* name;
        const ::mbs::core::MbsField* field;
        int32_t offset;
    };
    const Case cases[] = {
        {"snippet id", snippet::MbsSnippet::id, 1},
        {"snippet properties", snippet::MbsSnippet::properties, 5},
        {"actor type snippets", actortype::MbsActorType::snippets, 66},
        {"actor type restitution", actortype::MbsActorType::restitution, 57},
        {"animation shapes", actortype::MbsAnimation::shapes, 46},
        {"scene terrain regions", scene::MbsScene::terrainRegions, 109},
        {"scene layers", scene::MbsScene::layers, 89},
        {"sliding joint y", scene::physics::MbsSlidingJoint::y, 39},
        {"region shape", scene::physics::MbsRegion::shape, 12},
        {"region x", scene::physics::MbsRegion::x, 20},
        {"terrain region group", scene::physics::MbsTerrainRegion::groupID, 28},
        {"corners bottom right", game::autotile::MbsCorners::bottomRight, 24},
        {"wireframe position", shape::MbsWireframe::position, 4},
        {"poly region height", shape::MbsPolyRegion::height, 8},
        {"attribute definition order", snippet::MbsAttributeDef::order, 33},
        {"background y velocity", MbsBackground::yVelocity, 47},
        {"custom block blanks", MbsCustomBlock::blanks, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.field->getAddress(), c.offset);
    }
}

TEST(RecordLayout, ASnippetReadsItsUnalignedFieldsFromHandMadeBytes)
{
    // Header with a snippet record root at 24: enabled, id 0x01020304, no properties.
    testing_support::BigEndianBytes file;
    // Six ints put the record at 24. Its 9 bytes are one for enabled, four for the id and four for
    // the properties; three filler bytes then bring the last int to 36, the value of the fourth
    // header int.
    file.ints({2, testing_support::ENGINE_HASH, 0, 36, 51, 24}).raw({1, 1, 2, 3, 4, 0, 0, 0, 0}).raw({0, 0, 0}).ints({0});
    ::mbs::io::MbsReader reader(Typedefs::get(), false, true);
    reader.readData(file.bytes);
    auto snippetView = ::mbs::io::viewOf<snippet::MbsSnippet>(reader.getRoot());
    ASSERT_TRUE(snippetView);
    EXPECT_TRUE(snippetView->getEnabled());
    EXPECT_EQ(snippetView->getId(), 0x01020304);
    EXPECT_EQ(snippetView->getProperties().length(), 0);

    snippet::MbsSnippet unpointed(reader);
    // The id lies at offset 1, so from address 0 it takes bytes 1 to 4: the last three bytes of
    // the leading 2 and the first byte of the engine hash, 0xAF.
    EXPECT_EQ(unpointed.getId(), 0x000002AF) << "an unpointed view reads the first bytes of the file";
}

} // namespace

} // namespace record_layout_test
