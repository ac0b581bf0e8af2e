/*
 * Checks what a typedef set holds when a subclass adds nothing, and how a substitute type,
 * described by names alone, ties them to real types. In both, a failed lookup gives null or 0
 * instead of throwing.
 */
#include <gtest/gtest.h>

#include "mbs/core/MbsTypedefSet.h"
#include "mbs/core/reflect/SubstituteType.h"

namespace mbs_typedef_set_test {

namespace {

using mbs::core::MbsTypedefSet;
using mbs::core::MbsTypes;

class BareSet : public MbsTypedefSet {};

TEST(MbsTypedefSet, ABareSetHoldsTheTenBasicTypesAndNoHash)
{
    BareSet set;
    ASSERT_EQ(set.getTypes().size(), 10u);
    EXPECT_EQ(set.getHash(), 0);
    EXPECT_EQ(set.getTypes()[6], MbsTypes::NULL_);
    EXPECT_EQ(set.getType(7)->getName(), "MbsHeader");
    EXPECT_EQ(set.getType(7)->getSize(), 24);
    EXPECT_EQ(set.getType(8)->getSize(), 16);
    EXPECT_EQ(set.getType(9)->getSize(), 12);
    // Ten types fill positions 0 to 9, so 10 and -1 are the nearest values outside on either side.
    EXPECT_EQ(set.getType(10), nullptr);
    EXPECT_EQ(set.getType(-1), nullptr);
    mbs::core::ComposedType stranger("Stranger");
    EXPECT_EQ(set.getTypecode(&stranger), 0);
}

TEST(SubstituteType, PrintsItsFieldsAndResolvesTheNamesItCan)
{
    using mbs::core::reflect::SubstituteField;
    using mbs::core::reflect::SubstituteType;
    EXPECT_EQ(SubstituteField("x", "float", 4).toString(), "MbsField [name=x, typeName=float, address=4]");

    SubstituteType type("Thing", "MissingParent", {SubstituteField("x", "float", 0), SubstituteField("o", "Other", 4)}, 12);
    // Only "float" is in the map, so the parent and the field o stay null. The size is still 12,
    // as given to the constructor, and needs no resolved types.
    type.mapTypes({{"float", MbsTypes::FLOAT}});
    EXPECT_EQ(type.getParent(), nullptr);
    EXPECT_EQ(type.getSize(), 12);
    EXPECT_EQ(type.getSubstituteFields()[0].getType(), MbsTypes::FLOAT);
    EXPECT_EQ(type.getSubstituteFields()[1].getType(), nullptr);
}

} // namespace

} // namespace mbs_typedef_set_test
