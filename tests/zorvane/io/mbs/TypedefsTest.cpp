/*
 * Checks the built-in type schema of the mbs format: its size, hash and type codes, and that
 * setting a type up again is harmless. Typedefs::get() hands out one shared object, and the static
 * descriptors such as MBS_SLIDING_JOINT are read after it has been called. The last test feeds the
 * same hash to MbsReader, tying the schema to the files it accepts.
 */
#include <gtest/gtest.h>

#include "mbs/core/header/MbsFieldInfo.h"
#include "mbs/io/MbsReader.h"
#include "support/BigEndianBytes.h"
#include "zorvane/io/mbs/AllViews.h"

namespace typedefs_test {

namespace {

using namespace zorvane::io::mbs;

TEST(Typedefs, IsOneSchemaOfFiftySixTypesWithTheFixedHash)
{
    const Typedefs& schema = Typedefs::get();
    EXPECT_EQ(&schema, &Typedefs::get());
    EXPECT_EQ(schema.getTypes().size(), 56u);
    EXPECT_EQ(schema.getHash(), -1349349184);
    // The same 32 bits read as unsigned: 4294967296 - 1349349184 = 2945618112, which is
    // 0xAF9290C0.
    EXPECT_EQ(static_cast<uint32_t>(schema.getHash()), 0xAF9290C0u);
    EXPECT_EQ(schema.getTypecode(mbs::core::MbsTypes::BOOLEAN), 0);
    EXPECT_EQ(schema.getTypecode(::mbs::core::header::MbsFieldInfo::MBS_FIELD_INFO), 9);
    EXPECT_EQ(schema.getTypecode(MbsResource::MBS_RESOURCE), 10);
    EXPECT_EQ(schema.getTypecode(actortype::MbsActorType::MBS_ACTOR_TYPE), 16);
    EXPECT_EQ(schema.getTypecode(game::autotile::MbsCorners::MBS_CORNERS), 55);
    EXPECT_EQ(schema.getType(55), game::autotile::MbsCorners::MBS_CORNERS);
    // Codes run from 0 to 55, so 56 is the first one past the end and yields null.
    EXPECT_EQ(schema.getType(56), nullptr);
}

TEST(Typedefs, InitializingAgainChangesNoDescriptor)
{
    Typedefs::get();
    const auto* before = scene::physics::MbsSlidingJoint::MBS_SLIDING_JOINT;
    const auto* speed = scene::physics::MbsSlidingJoint::speed;
    scene::physics::MbsSlidingJoint::initializeType();
    EXPECT_EQ(scene::physics::MbsSlidingJoint::MBS_SLIDING_JOINT, before);
    EXPECT_EQ(scene::physics::MbsSlidingJoint::speed, speed);
    EXPECT_EQ(speed->getAddress(), 31);
    EXPECT_EQ(before->getFields().size(), 8u) << "inherited fields stay with the parent";
    EXPECT_EQ(before->getParent(), scene::physics::MbsJoint::MBS_JOINT);
}

TEST(Typedefs, AFileCarryingTheHashPassesTheReader)
{
    mbs::io::MbsReader reader(Typedefs::get(), false, true);
    // The second int is the schema's own hash.
    std::vector<uint8_t> bytes = testing_support::BigEndianBytes().ints({2, -1349349184, 0, 24, 6, 0, 0}).bytes;
    EXPECT_EQ(reader.canRead(&bytes), std::nullopt);
}

} // namespace

} // namespace typedefs_test
