/*
 * Checks a list of Hitbox members that collides as one mask, together with the Pixelmask and the
 * pool of CollisionInfo records. The fixture installs a collision matrix first, because lists read
 * their partner groups from it. Building a list sets its members' actor, list and group and works
 * out the bounds that enclose them; removing members undoes part of this. In a collision the
 * groups decide which members are tried, and the list then records the group and the member that
 * hit.
 */
#include "zorvane/models/collision/Masklist.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <typeinfo>

#include "physics/CollisionMatrix.h"
#include "support/collision/BoxOwner.h"
#include "zorvane/lang/TextError.h"
#include "zorvane/models/collision/Grid.h"
#include "zorvane/models/collision/Pixelmask.h"

namespace zorvane::models::collision {
namespace {

using testing_support::BoxOwner;

// A picture that has only a size, which is enough here because pixel masks never report an
// overlap.
class SizedPicture : public MaskImage {
public:
    SizedPicture(int w, int h) : w(w), h(h) {}
    int width() const override { return w; }
    int height() const override { return h; }
    int w;
    int h;
};

class MasklistTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 0 meets 1 and 3; 4 meets 3 only.
        const std::pair<int, int> pairs[] = {{0, 1}, {0, 3}, {4, 3}};
        // The matrix is shared static state and has to be in place before a list is built, since
        // the partner groups are gathered from it.
        physics::CollisionMatrix::install(physics::CollisionMatrix(5, pairs, true));
    }
    // Takes the matrix away again, so that later tests do not run with these pairs.
    void TearDown() override { physics::CollisionMatrix::resetStatics(); }

    static std::shared_ptr<Hitbox> box(int w, int h, int x = 0, int y = 0, bool solid = true, int group = 0) {
        return std::make_shared<Hitbox>(w, h, x, y, solid, group);
    }

    // The actor's group 4 may meet only group 3, so against terrain, group 1, the result depends
    // on the group given to the member.
    BoxOwner actor{0, 0, 32, 32, 4};
    BoxOwner terrain{0, 0, 320, 320, 1};
};

TEST_F(MasklistTest, AMemberOfTheInheritGroupTakesItsActorsGroupAndPartnersAreGatheredOnce) {
    // The placeholder group is replaced by the actor's 4 when the list takes the member in.
    auto inherit = box(10, 10, 0, 0, true, physics::INHERIT_ID);
    Masklist list({inherit}, &actor);
    EXPECT_EQ(inherit->groupID, 4);
    EXPECT_EQ(inherit->parent, &actor);
    EXPECT_EQ(inherit->list, &list);

    Masklist players({box(5, 5, 0, 0, true, 0), box(5, 5, 0, 0, true, 0)}, &actor);
    // Both members have group 0 and would each bring partners 1 and 3. These appear once, followed
    // by the region group, which the matrix pairs above do not mention.
    EXPECT_EQ(players.collideTypes, (std::vector<int>{1, 3, physics::REGION_ID}));
}

TEST_F(MasklistTest, IsSolidWhenAnyMemberIs) {
    // One solid member is enough, and an empty list is not solid.
    EXPECT_TRUE(Masklist({box(1, 1, 0, 0, false), box(1, 1)}, &actor).solid);
    EXPECT_FALSE(Masklist({box(1, 1, 0, 0, false)}, &actor).solid);
    EXPECT_FALSE(Masklist({}, &actor).solid);
}

TEST_F(MasklistTest, CoversItsMembersWithTheRightAndBottomEdgesAtLeastZero) {
    Masklist empty({box(1, 1)}, &actor);
    empty.removeAll();
    // The left and top edges start at 100000 and are lowered by members; the right and bottom
    // edges start at 0. With no member the width is 0 - 100000, so the bounds of an empty list
    // must not be taken for a real box.
    EXPECT_EQ(empty.x(), 100000);
    EXPECT_EQ(empty.y(), 100000);
    EXPECT_EQ(empty.width(), -100000);
    EXPECT_EQ(empty.height(), -100000);
    // The box reaches from -20 to -10, but the right edge does not go below 0, so the width is 0 -
    // (-20) = 20 and not 10.
    Masklist left({box(10, 5, -20, 0)}, &actor);
    EXPECT_EQ(left.x(), -20);
    EXPECT_EQ(left.y(), 0);
    EXPECT_EQ(left.width(), 20);
    EXPECT_EQ(left.height(), 5);
}

TEST_F(MasklistTest, RemovesByPositionModuloTheCountAndKeepsTheOrder) {
    auto a = box(1, 1, 1);
    auto b = box(1, 1, 2);
    auto c = box(1, 1, 3);
    Masklist list({a, b, c}, &actor);
    // 4 modulo 3 is 1, so the middle member goes and the last one moves up.
    list.removeAt(4);
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.getMask(0), a);
    EXPECT_EQ(list.getMask(1), c);
    EXPECT_EQ(b->list, nullptr);
    EXPECT_EQ(b->parent, &actor); // removal by position keeps the parent
    // In C++ -1 % 2 is -1, which matches no member: nothing is removed, and getMask gives null for
    // it.
    list.removeAt(-1);
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.getMask(-1), nullptr);

    auto stranger = box(1, 1);
    // Removing a mask that is not in the list hands it back and changes nothing.
    EXPECT_EQ(list.remove(stranger), stranger);
    EXPECT_EQ(list.count(), 2);
    list.remove(a);
    EXPECT_EQ(list.count(), 1);
    // Removal by mask also clears the actor, unlike removeAt and removeAll, which leave it set.
    EXPECT_EQ(a->parent, nullptr);
    list.removeAll();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(c->parent, &actor);
    // With no members the modulo would divide by zero, so both calls throw instead.
    EXPECT_THROW(list.removeAt(0), std::domain_error);
    EXPECT_THROW(list.getMask(0), std::domain_error);
}

TEST_F(MasklistTest, RefusesAMemberThatIsNoRectangle) {
    Masklist list({}, &actor);
    // The list works with rectangles only, so even the base class Mask fails the cast.
    EXPECT_THROW(list.add(std::make_shared<Mask>()), std::bad_cast);
}

TEST_F(MasklistTest, SkipsMembersWhoseGroupTheMatrixKeepsApartButNeverAgainstRegionsOrLists) {
    auto member = box(32, 32, 0, 0, true, 4); // 4 does not meet terrain
    Masklist list({member}, &actor);
    Grid grid(320, 320, 32, 32);
    grid.assignTo(&terrain);
    grid.setTile(0, 0);
    // The member covers the solid cell completely; only the groups 4 and 1, which are not paired,
    // prevent the hit.
    EXPECT_FALSE(list.collide(grid));

    BoxOwner regionActor(0, 0, 32, 32, -2);
    Hitbox region(32, 32, 0, 0, false, physics::REGION_ID);
    region.assignTo(&regionActor);
    // Same list and same position as before, but a region is tested although the matrix pairs do
    // not name its group.
    ASSERT_TRUE(list.collide(region));
    EXPECT_EQ(list.lastColID, physics::REGION_ID);
    EXPECT_EQ(list.lastCheckedMask, member.get());
    EXPECT_EQ(list.lastBounds, (Rect{0, 0, 32, 32}));

    // The list's own group (0) is not tested against the member; the other list's member is.
    BoxOwner otherActor(10, 10, 32, 32, 3);
    Masklist other({box(32, 32, 0, 0, true, 3)}, &otherActor);
    // The two members have groups 4 and 3, which may meet, and their boxes overlap from 10 to 32.
    EXPECT_TRUE(list.collide(other));
}

TEST_F(MasklistTest, AMemberThatMayMeetTerrainFindsTheGridsCell) {
    // The actor is still group 4, but the member's own group 0 may meet terrain. Its group
    // decides, not the actor's.
    Masklist list({box(10, 10, 0, 0, true, 0)}, &actor);
    Grid grid(320, 320, 32, 32);
    grid.assignTo(&terrain);
    grid.setTile(0, 0);
    ASSERT_TRUE(list.collide(grid));
    EXPECT_EQ(list.lastColID, 1);
    EXPECT_EQ(grid.lastBounds, (Rect{0, 0, 32, 32}));
}

TEST_F(MasklistTest, TwoListsWithoutAnOverlappingPairDoNotCollide) {
    BoxOwner far(100, 100, 10, 10);
    Masklist mine({box(10, 10), box(10, 10, 20, 0)}, &actor);
    Masklist theirs({box(10, 10)}, &far);
    EXPECT_FALSE(mine.collideMasklist(theirs));
    // At x 25 the other box overlaps only my second member, which covers 20 to 30, so the search
    // has to go on past the first.
    far.x = 25;
    far.y = 0;
    // Called directly, this finds the hit although the pairs above do not list group 0 with
    // itself.
    ASSERT_TRUE(mine.collideMasklist(theirs));
    EXPECT_EQ(theirs.lastColID, 0);
    EXPECT_EQ(theirs.lastCheckedMask, theirs.getMask(0).get());
}

TEST(Pixelmask, IsMadeOnlyFromAnImageAndNeverOverlaps) {
    try {
        Pixelmask fromNumber(lang::Value(3));
        FAIL() << "no error raised";
    } catch (const lang::TextError& error) {
        EXPECT_EQ(error.text(), "Invalid Pixelmask source image.");
    }
    BoxOwner owner(0, 0, 40, 30);
    BoxOwner other(0, 0, 40, 30);
    Pixelmask pixels(lang::Value(std::make_shared<SizedPicture>(40, 30)), 2, 3);
    EXPECT_EQ(pixels.width(), 40);
    EXPECT_EQ(pixels.height(), 30);
    pixels.assignTo(&owner);
    Pixelmask second(lang::Value(std::make_shared<SizedPicture>(10, 10)));
    second.assignTo(&other);
    Mask plain;
    plain.assignTo(&other);
    Hitbox rectangle(40, 30);
    rectangle.assignTo(&other);
    // The actors lie exactly on top of each other, so these misses come from the kind of mask and
    // not from the positions.
    EXPECT_FALSE(pixels.collide(rectangle));
    EXPECT_FALSE(rectangle.collide(pixels));
    EXPECT_FALSE(pixels.collide(plain));
    EXPECT_FALSE(plain.collide(pixels));
    EXPECT_FALSE(pixels.collide(second));
    // The two extra constructor arguments are kept as the mask's offset.
    EXPECT_EQ(pixels._point.x, 2);
    EXPECT_EQ(pixels._point.y, 3);
    // A new picture replaces the size as well, from 40 to 8 wide.
    pixels.setData(std::make_shared<SizedPicture>(8, 9));
    EXPECT_EQ(pixels.width(), 8);
}

TEST(CollisionInfo, ThePoolIsLastInFirstOutAndKeepsValues) {
    auto fresh = CollisionInfo::getCollisionInfo();
    EXPECT_EQ(fresh->max, 0);
    EXPECT_EQ(fresh->maskA, nullptr);
    EXPECT_TRUE(fresh->solidCollision);
    auto second = CollisionInfo::getCollisionInfo();
    // Marks this record, so that it can be recognised by value when it comes back from the pool.
    fresh->max = 5;
    CollisionInfo* r1 = fresh.get();
    CollisionInfo* r2 = second.get();
    // Recycling moves ownership into the pool, which is why the plain pointers were taken before.
    CollisionInfo::recycle(std::move(fresh));
    CollisionInfo::recycle(std::move(second));
    auto a = CollisionInfo::getCollisionInfo();
    auto b = CollisionInfo::getCollisionInfo();
    // The record recycled last comes out first.
    EXPECT_EQ(a.get(), r2);
    EXPECT_EQ(b.get(), r1);
    // A record comes back with its old values, so whoever takes one has to call reset if it needs
    // the defaults.
    EXPECT_EQ(b->max, 5);
    b->reset();
    EXPECT_EQ(b->max, 0);
    // resetStatics empties the pool: the next record is a new one with the default values, not
    // the one recycled with a value. (The allocator may well give the new record the freed one's
    // address, so the address tells nothing.)
    a->max = 7;
    CollisionInfo::recycle(std::move(a));
    CollisionInfo::resetStatics();
    EXPECT_TRUE(CollisionInfo::infoArray.empty());
    EXPECT_EQ(CollisionInfo::getCollisionInfo()->max, 0);
}

} // namespace
} // namespace zorvane::models::collision
