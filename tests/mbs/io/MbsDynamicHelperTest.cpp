/*
 * Round-trip tests for dynamic slots, which are eight bytes long and hold a typecode followed by a
 * four-byte payload. A test lays out slots, and the blocks or records they point to, in an
 * MbsWriter, keeps the addresses that allocate returned, and turns the writer's bytes into an
 * MbsReader through readBack. The addresses mean the same place in the reader, so MbsDynamicHelper
 * can decode the same slots there. viewOf then narrows a decoded value to a concrete view, and a
 * null result means that the value is of another kind.
 */
#include <gtest/gtest.h>

#include "mbs/core/MbsError.h"
#include "mbs/io/MbsDynamicHelper.h"
#include "mbs/io/MbsReader.h"
#include "mbs/io/MbsWriter.h"
#include "zorvane/io/mbs/AllViews.h"

namespace mbs_dynamic_helper_test {

namespace {

using mbs::io::MbsDynamic;
using mbs::io::MbsDynamicHelper;
using mbs::io::MbsReader;
using mbs::io::MbsWriter;
using mbs::io::viewOf;
using zorvane::io::mbs::Typedefs;
using zorvane::io::mbs::scene::MbsSceneHeader;
using zorvane::io::mbs::shape::MbsPoint;

// Takes a snapshot of the writer's bytes, so whatever a test wants to read must be written before
// this call. With the last flag false, strings stay undecoded until they are first read.
std::unique_ptr<MbsReader> readBack(const MbsWriter& writer)
{
    auto reader = std::make_unique<MbsReader>(Typedefs::get(), false, false);
    reader->readData(writer.toBytes());
    return reader;
}

TEST(MbsDynamicHelper, ReadsAListOfDynamicSlotsInOrder)
{
    MbsWriter writer(Typedefs::get());
    mbs::io::MbsDynamicList slots(writer);
    // allocateNew fixes the length at four and sets the cursor on the first slot; the four
    // writeObject calls then fill the slots in turn.
    int32_t list = slots.allocateNew(4);
    slots.writeObject(int32_t{7});
    slots.writeObject(2.5);
    slots.writeObject(std::string("seven"));
    slots.writeObject(MbsDynamic{});
    writer.setRootList(list);

    auto reader = readBack(writer);
    auto root = viewOf<mbs::io::MbsDynamicList>(reader->getRoot());
    ASSERT_TRUE(root);
    ASSERT_EQ(root->length(), 4);
    // readObject moves the cursor on by one slot per call, so these lines must keep the order of
    // the writes. std::get throws if the slot decodes to another type, which fails the test as
    // well.
    EXPECT_EQ(std::get<int32_t>(root->readObject()), 7);
    EXPECT_DOUBLE_EQ(std::get<double>(root->readObject()), 2.5);
    EXPECT_EQ(std::get<std::string>(root->readObject()), "seven");
    EXPECT_TRUE(mbs::io::isNull(root->readObject()));
}

TEST(MbsDynamicHelper, ChoosesTheListViewByTheElementType)
{
    MbsWriter writer(Typedefs::get());
    struct Case {
        const mbs::core::MbsType* element;
        std::function<bool(const MbsDynamic&)> isExpectedKind;
    };
    const Case cases[] = {
        {mbs::core::MbsTypes::BOOLEAN, [](const MbsDynamic& v) { return viewOf<mbs::io::MbsBoolList>(v) != nullptr; }},
        {mbs::core::MbsTypes::FLOAT, [](const MbsDynamic& v) { return viewOf<mbs::io::MbsFloatList>(v) != nullptr; }},
        {mbs::core::MbsTypes::INTEGER, [](const MbsDynamic& v) { return viewOf<mbs::io::MbsIntList>(v) != nullptr; }},
        {mbs::core::MbsTypes::STRING, [](const MbsDynamic& v) { return viewOf<mbs::io::MbsStringList>(v) != nullptr; }},
        {MbsPoint::MBS_POINT, [](const MbsDynamic& v) {
             // A record list has the same view class whatever its records are, so the element view
             // it hands out has to prove the type. The block has one element, so a single
             // getNextObject stays inside it.
             auto list = viewOf<mbs::io::MbsList>(v);
             return list && dynamic_cast<MbsPoint*>(&list->getNextObject()) != nullptr;
         }},
    };
    std::vector<int32_t> slots;
    for (const Case& c : cases) {
        // The list view may end with the loop pass, because the block itself lives in the writer
        // and the slot refers to it by address.
        mbs::io::MbsListBase list(writer, c.element);
        int32_t block = list.allocateNew(1);
        int32_t slot = writer.allocate(8);
        MbsDynamicHelper::writeListSlot(writer, slot, block);
        slots.push_back(slot);
    }
    auto reader = readBack(writer);
    for (size_t i = 0; i < slots.size(); ++i) {
        SCOPED_TRACE(cases[i].element->getName());
        EXPECT_TRUE(cases[i].isExpectedKind(MbsDynamicHelper::readDynamic(*reader, slots[i])));
    }
}

TEST(MbsDynamicHelper, MakesANewRecordViewPerReadAndOnePerTypeFromAPool)
{
    MbsWriter writer(Typedefs::get());
    auto first = std::make_shared<MbsSceneHeader>(writer);
    first->allocateNew();
    first->setId(1);
    auto second = std::make_shared<MbsSceneHeader>(writer);
    second->allocateNew();
    second->setId(2);
    auto point = std::make_shared<MbsPoint>(writer);
    point->allocateNew();
    // Room for three slots of eight bytes, at offsets 0, 8 and 16.
    int32_t slots = writer.allocate(24);
    MbsDynamicHelper::writeDynamic(writer, slots, std::shared_ptr<mbs::core::MbsObject>(first));
    MbsDynamicHelper::writeDynamic(writer, slots + 8, std::shared_ptr<mbs::core::MbsObject>(second));
    MbsDynamicHelper::writeDynamic(writer, slots + 16, std::shared_ptr<mbs::core::MbsObject>(point));

    auto reader = readBack(writer);
    auto once = viewOf<MbsSceneHeader>(MbsDynamicHelper::readDynamic(*reader, slots));
    auto twice = viewOf<MbsSceneHeader>(MbsDynamicHelper::readDynamic(*reader, slots));
    ASSERT_TRUE(once && twice);
    // Without a pool, two reads of one slot give two view objects over the same record, so moving
    // one of them does not disturb the other.
    EXPECT_NE(once, twice);
    EXPECT_EQ(once->getAddress(), twice->getAddress());

    mbs::io::MbsObjectPool pool = MbsDynamicHelper::createObjectPool(*reader);
    auto pooledFirst = viewOf<MbsSceneHeader>(MbsDynamicHelper::readDynamicUsingPool(*reader, slots, pool));
    auto pooledSecond = viewOf<MbsSceneHeader>(MbsDynamicHelper::readDynamicUsingPool(*reader, slots + 8, pool));
    auto pooledPoint = viewOf<MbsPoint>(MbsDynamicHelper::readDynamicUsingPool(*reader, slots + 16, pool));
    // The pool keeps one view per record type and moves it to the address of the latest read. That
    // is why pooledFirst now shows id 2: a pooled view has to be used before the next record of
    // its type is read.
    EXPECT_EQ(pooledFirst, pooledSecond);
    EXPECT_EQ(pooledFirst->getId(), 2);
    EXPECT_TRUE(pooledPoint);
}

TEST(MbsDynamicHelper, ARecordSlotHoldingZeroStillGivesAView)
{
    MbsWriter writer(Typedefs::get());
    int32_t slot = writer.allocate(8);
    // Just the typecode is written, so the payload keeps the zero it was allocated with. A list
    // slot with payload 0 reads as null, while a record slot gives a view at address 0.
    writer.writeTypecode(slot, MbsSceneHeader::MBS_SCENE_HEADER);
    auto reader = readBack(writer);
    auto view = viewOf<MbsSceneHeader>(MbsDynamicHelper::readDynamic(*reader, slot));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->getAddress(), 0);
}

TEST(MbsDynamicHelper, WritesTheTypecodeAndThePayloadOfEachKind)
{
    MbsWriter writer(Typedefs::get());
    int32_t slot = writer.allocate(8);
    MbsDynamicHelper::writeDynamic(writer, slot, int32_t{7});
    // The typecode sits in the first four bytes and the payload in the next four: 1 is an integer,
    // 2 a float and 6 null. The value 2.5 has an exact four-byte float form, so it comes back
    // unchanged as a double.
    EXPECT_EQ(writer.readInt(slot), 1);
    EXPECT_EQ(writer.readInt(slot + 4), 7);
    MbsDynamicHelper::writeDynamic(writer, slot, 2.5);
    EXPECT_EQ(writer.readInt(slot), 2);
    EXPECT_DOUBLE_EQ(writer.readFloat(slot + 4), 2.5);
    MbsDynamicHelper::writeDynamic(writer, slot, MbsDynamic{});
    EXPECT_EQ(writer.readInt(slot), 6);
    // A list view has no record type to put in a slot.
    auto list = std::make_shared<mbs::io::MbsIntList>(writer);
    EXPECT_THROW(MbsDynamicHelper::writeDynamic(writer, slot, std::shared_ptr<mbs::core::MbsObject>(list)),
                 mbs::core::MbsError);
}

TEST(MbsDynamicHelper, ListBlocksOfListsOrNullsCannotBeViewed)
{
    MbsWriter writer(Typedefs::get());
    mbs::io::MbsListBase nested(writer, mbs::core::MbsTypes::LIST);
    int32_t block = nested.allocateNew(0);
    int32_t slot = writer.allocate(8);
    MbsDynamicHelper::writeListSlot(writer, slot, block);
    auto reader = readBack(writer);
    // The writer accepts a list block whose elements are lists; the refusal comes when the reader
    // has to pick a view for it, even though the block is empty. FAIL returns from the test, so a
    // missing error cannot end up in the catch block.
    try {
        MbsDynamicHelper::readDynamic(*reader, slot);
        FAIL();
    } catch (const mbs::core::MbsError& error) {
        EXPECT_STREQ(error.what(), "Can't create an instance of type list");
    }
}

} // namespace

} // namespace mbs_dynamic_helper_test
