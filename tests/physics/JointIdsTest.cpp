/*
 * Checks how script joints get their ids and how World creates, drives and removes joints.
 * JointTable only maps ids to joints, while the world owns them, so taking a joint out of the
 * table and destroying it are separate steps. Sliding joints are built by createSlidingJoint,
 * which picks the library's joint type by whether the body may rotate. World also keeps a line
 * motor for a sliding wheel joint and reports joints that go, whether destroyed directly or along
 * with a body.
 */
#include "physics/JointIds.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "physics/Joints.h"
#include "physics/World.h"
#include "support/physics/OwnerDouble.h"

namespace joint_ids_test {

using namespace physics;
using testing_support::makeBox;
using testing_support::stepWorld;

namespace {

class JointIdsTest : public ::testing::Test {
protected:
    World world{b2Vec2(0.0f, 10.0f)};

    // The anchor is the body's own centre, so the hinge pins that point in place and leaves the
    // body free only to turn.
    b2Joint* hingeToGround(b2Body* body) {
        b2RevoluteJointDef def;
        def.Initialize(world.groundBody(), body, body->GetPosition());
        return world.createJoint(def);
    }
};

// The highest of 0, 1 and 5 is 5, so the new joint gets 6; the gap from 2 to 4 is not filled. Once
// 6 is removed, the same number is given out again.
TEST_F(JointIdsTest, AScriptJointWithIdMinusOneTakesOneMoreThanTheHighestId) {
    JointTable joints;
    EXPECT_EQ(joints.nextJointID(), 0);
    b2Body* body = makeBox(world, nullptr, {0.0f, 0.0f}, {0.5f, 0.5f});
    for (int id : {0, 1, 5}) joints.add(*hingeToGround(body), id);
    b2Joint* fresh = hingeToGround(body);
    // A joint not yet in a table already reads as id 0, which is also a valid id, so 0 does not
    // tell whether it was added.
    EXPECT_EQ(jointID(*fresh), 0);
    EXPECT_EQ(joints.add(*fresh, -1), 6);
    EXPECT_EQ(jointID(*fresh), 6);
    EXPECT_EQ(joints.get(6), fresh);
    // The table hands the joint back without freeing it, and the world then destroys it.
    world.destroyJoint(joints.remove(6));
    EXPECT_EQ(joints.nextJointID(), 6);
}

TEST_F(JointIdsTest, ASecondJointWithTheSameIdReplacesTheFirstInTheTableButBothStayInTheWorld) {
    JointTable joints;
    b2Body* body = makeBox(world, nullptr, {0.0f, 0.0f}, {0.5f, 0.5f});
    b2Joint* first = hingeToGround(body);
    b2Joint* second = hingeToGround(body);
    joints.add(*first, 3);
    joints.add(*second, 3);
    EXPECT_EQ(joints.get(3), second);
    EXPECT_EQ(world.box2d().GetJointCount(), 2);
    EXPECT_EQ(JointIds().ID, 0);
    EXPECT_EQ(JointIds().actor2, 0);
}

TEST_F(JointIdsTest, AHingeWithNoSecondActorHoldsItsBodyToTheGround) {
    b2Body* body = makeBox(world, nullptr, {2.0f, 0.0f}, {0.5f, 0.5f});
    ASSERT_NE(hingeToGround(body), nullptr);
    stepWorld(world, 50);
    // Gravity would have pulled a free body well below this tolerance in 50 steps.
    EXPECT_NEAR(body->GetPosition().y, 0.0f, 0.05f);
}

// The library only asserts against a joint from a body to itself, so World has to refuse such a
// definition before passing it on.
TEST_F(JointIdsTest, RefusesAJointWithoutTwoDistinctBodies) {
    b2Body* body = makeBox(world, nullptr, {0.0f, 0.0f}, {0.5f, 0.5f});
    b2DistanceJointDef def;
    def.bodyA = body;
    def.bodyB = body;
    EXPECT_EQ(world.createJoint(def), nullptr);
    def.bodyB = nullptr;
    EXPECT_EQ(world.createJoint(def), nullptr);
}

TEST_F(JointIdsTest, ASlidingJointKeepsItsBodyOnTheLineWhetherItMayRotateOrNot) {
    for (bool fixedRotation : {true, false}) {
        SCOPED_TRACE(fixedRotation);
        b2Body* body = makeBox(world, nullptr, {0.0f, 0.0f}, {0.5f, 0.5f});
        body->SetFixedRotation(fixedRotation);
        SlidingJointSetup setup;
        setup.anchor = body->GetPosition();
        setup.axis = {0.0f, 1.0f};
        b2Joint* joint = createSlidingJoint(world, world.groundBody(), body, setup);
        ASSERT_NE(joint, nullptr);
        EXPECT_EQ(joint->GetType(), fixedRotation ? e_prismaticJoint : e_wheelJoint);
        // A sideways push that would carry a free body away from x 0; the joint has to cancel it
        // while leaving the fall along y alone.
        body->SetLinearVelocity({3.0f, 0.0f});
        stepWorld(world, 30);
        EXPECT_NEAR(body->GetPosition().x, 0.0f, 0.05f);
        EXPECT_GT(body->GetPosition().y, 0.4f); // falls freely along the line
        // The joint goes first, because destroying the body would free it and leave this pointer
        // dangling. Both must go, since the next round uses the same world.
        world.destroyJoint(joint);
        world.destroyBody(body);
    }
}

TEST_F(JointIdsTest, ASlidingJointMotorDrivesTheBodyAlongTheLine) {
    for (bool fixedRotation : {true, false}) {
        SCOPED_TRACE(fixedRotation);
        // No gravity here, so the motor alone moves the body.
        World flat{b2Vec2(0.0f, 0.0f)};
        b2Body* body = makeBox(flat, nullptr, {0.0f, 0.0f}, {0.5f, 0.5f});
        body->SetFixedRotation(fixedRotation);
        SlidingJointSetup setup;
        setup.axis = {1.0f, 0.0f};
        setup.enableMotor = true;
        setup.motorSpeed = 2.0f;
        setup.maxMotorForce = 1000.0f;
        setup.enableLimit = true;
        setup.lowerTranslation = -1.0f;
        setup.upperTranslation = 1.0f;
        b2Joint* joint = createSlidingJoint(flat, flat.groundBody(), body, setup);
        ASSERT_NE(joint, nullptr);
        stepWorld(flat, 20);
        // Speed 2 over 20 steps gives about 0.4, which is 0.01 time units a step. Without the
        // limit, the 220 steps in all would carry the body to about 4.4 instead of 1.
        EXPECT_NEAR(body->GetPosition().x, 0.4f, 0.1f);
        stepWorld(flat, 200);
        EXPECT_NEAR(body->GetPosition().x, 1.0f, 0.05f); // held at the upper limit
    }
}

TEST_F(JointIdsTest, EveryJointThatGoesIsReportedOnceAndTakesItsLineMotor) {
    std::vector<b2Joint*> gone;
    world.setJointGone([&gone](b2Joint& joint) { gone.push_back(&joint); });
    b2Body* a = makeBox(world, nullptr, {0.0f, 0.0f}, {0.5f, 0.5f});
    b2Body* b = makeBox(world, nullptr, {2.0f, 0.0f}, {0.5f, 0.5f});
    b2Joint* hinge = hingeToGround(a);
    // Designated initialisers have to follow the order in which the struct declares its fields.
    // The body may rotate, so this becomes a wheel joint, whose built-in motor turns the body
    // rather than pushing it along the line; World's line motor does the pushing.
    b2Joint* slide = createSlidingJoint(world, a, b, {.enableMotor = true, .maxMotorForce = 30.0f, .motorSpeed = 2.0f});
    ASSERT_NE(slide, nullptr);
    ASSERT_EQ(slide->GetType(), e_wheelJoint);
    const auto motor = world.lineMotorOf(*slide);
    ASSERT_TRUE(motor);
    EXPECT_EQ(motor->speed, 2.0f);
    EXPECT_EQ(motor->maxForce, 30.0f);
    EXPECT_FALSE(world.lineMotorOf(*hinge));

    // The library takes a body's joints with it: both are reported before they are freed.
    world.destroyBody(a);
    EXPECT_EQ(world.box2d().GetJointCount(), 0);
    // Compared as sets because the order in which the joints go does not matter; the size check
    // below catches a joint reported twice.
    EXPECT_EQ(std::set<b2Joint*>(gone.begin(), gone.end()), (std::set<b2Joint*>{hinge, slide}));
    EXPECT_EQ(gone.size(), 2u);
    stepWorld(world, 5); // no motor left to drive a freed joint

    b2Joint* again = hingeToGround(b);
    EXPECT_TRUE(world.destroyJoint(again));
    // The joint is already freed here, so only its address is compared.
    EXPECT_EQ(gone.back(), again);
    EXPECT_EQ(gone.size(), 3u);
}

} // namespace

} // namespace joint_ids_test
