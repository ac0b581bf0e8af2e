/*
 * Checks how a composed type places its fields and how it makes views over a writer. The layout
 * tests build types by hand and compare field addresses with the sizes of what was declared
 * before. The view tests take the circle type, which can make record and list views, and set it
 * against built-in and bare types, which throw MbsError instead.
 */
#include <gtest/gtest.h>

#include "mbs/core/ComposedType.h"
#include "mbs/core/MbsError.h"
#include "mbs/core/MbsObject.h"
#include "mbs/io/MbsListBase.h"
#include "mbs/io/MbsWriter.h"
#include "zorvane/io/mbs/Typedefs.h"
#include "zorvane/io/mbs/shape/MbsCircle.h"

namespace composed_type_test {

namespace {

using mbs::core::ComposedType;
using mbs::core::MbsError;
using mbs::core::MbsTypes;

TEST(ComposedType, PacksFieldsBehindTheParentWithoutPadding)
{
    ComposedType parent("Parent");
    parent.createField("p", MbsTypes::DYNAMIC);
    parent.createField("q", MbsTypes::DYNAMIC);
    ASSERT_EQ(parent.getSize(), 16);

    ComposedType x("X");
    // The parent's 16 bytes come first, so a starts at 16, b at 16 + 4 = 20 and c at 20 + 1 = 21.
    // The dynamic takes 8 bytes, giving 29. Rounding c up to an aligned address would break this
    // layout.
    x.inherit(&parent);
    auto* a = x.createField("a", MbsTypes::FLOAT);
    auto* b = x.createField("b", MbsTypes::BOOLEAN);
    auto* c = x.createField("c", MbsTypes::DYNAMIC);
    EXPECT_EQ(a->getAddress(), 16);
    EXPECT_EQ(b->getAddress(), 20);
    EXPECT_EQ(c->getAddress(), 21);
    EXPECT_EQ(x.getSize(), 29);
    EXPECT_EQ(x.getParent(), &parent);
    EXPECT_EQ(x.getFields().size(), 3u) << "the parent's fields are not repeated";

    EXPECT_EQ(ComposedType("Empty").getSize(), 0);
}

TEST(ComposedType, AnInlineRecordFieldAdvancesByTheRecordSize)
{
    ComposedType point("Point");
    point.createField("x", MbsTypes::FLOAT);
    point.createField("y", MbsTypes::FLOAT);
    ComposedType holder("Holder");
    // The record lies inside the holder itself, not behind a reference: its two floats take 8
    // bytes, so the next field starts at 8.
    holder.createField("at", &point);
    EXPECT_EQ(holder.createField("after", MbsTypes::INTEGER)->getAddress(), 8);
}

TEST(ComposedType, BuiltInTypesAndTypesWithoutInstantiatorMakeNoViews)
{
    mbs::io::MbsWriter writer(zorvane::io::mbs::Typedefs::get());
    try {
        MbsTypes::INTEGER->createInstance(writer);
        // Reached only when nothing was thrown; without it a missing exception would pass
        // unnoticed.
        FAIL();
    } catch (const MbsError& error) {
        EXPECT_STREQ(error.what(), "Can't create an instance of type integer");
    }
    EXPECT_THROW(ComposedType("Bare").createInstance(writer), MbsError);
    EXPECT_EQ(MbsTypes::LIST->toString(), "MbsType [name=list]");
    try {
        mbs::core::MbsObject(writer).getMbsType();
        FAIL();
    } catch (const MbsError& error) {
        EXPECT_STREQ(error.what(), "Must override getMbsType in MbsObject subclasses");
    }
}

TEST(ComposedType, InstantiatorMakesANewViewAtAddressZeroEachCall)
{
    using zorvane::io::mbs::shape::MbsCircle;
    mbs::io::MbsWriter writer(zorvane::io::mbs::Typedefs::get());
    auto first = MbsCircle::MBS_CIRCLE->createInstance(writer);
    auto second = MbsCircle::MBS_CIRCLE->createInstance(writer);
    // Both views are still held here, so different pointers prove two separate objects.
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->getAddress(), 0);
    EXPECT_NE(dynamic_cast<MbsCircle*>(first.get()), nullptr);
}

TEST(ComposedType, MakesListViewsWhoseElementsAreViewsOfTheType)
{
    using zorvane::io::mbs::shape::MbsCircle;
    mbs::io::MbsWriter writer(zorvane::io::mbs::Typedefs::get());
    auto list = MbsCircle::MBS_CIRCLE->createList(writer);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->type, MbsCircle::MBS_CIRCLE);
    const int32_t at = list->allocateNew(2);
    EXPECT_EQ(list->getAddress(), at);
    EXPECT_EQ(list->length(), 2);
    auto& first = list->getNextObject();
    EXPECT_NE(dynamic_cast<MbsCircle*>(&first), nullptr);
    // Copied before the next call, so the comparison holds even if the list moves one view along
    // its elements.
    const int32_t firstAddress = first.getAddress();
    EXPECT_EQ(list->getNextObject().getAddress(), firstAddress + MbsCircle::MBS_CIRCLE->getSize());
    EXPECT_THROW(ComposedType::make("NoViews")->createList(writer), MbsError);
}

} // namespace

} // namespace composed_type_test
