/*
 * Loads scenes with one to three crates and checks the engine's regions and joints against the
 * Box2D world beneath them. The region tests let a crate fall through a box and ask about regions
 * that are registered, removed or null. The joint tests describe joints in scene data or make them
 * by call, then compare the engine's table of joints by id with the joints the world really holds.
 * Both have to change together, since a joint freed by the library but left in the table would be
 * a dangling pointer. Scene data is in pixels and the world in metres, at ten pixels to the metre.
 */
#include "support/EngineGames.h"
#include "support/EngineHarness.h"
#include "physics/World.h"
#include "zorvane/Engine.h"
#include "zorvane/lang/Function.h"
#include "zorvane/models/Actor.h"
#include "zorvane/models/Region.h"

#include <gtest/gtest.h>

namespace engine_regions_test {

namespace {

using zorvane::Engine;
using zorvane::lang::Args;
using zorvane::lang::Function;
using zorvane::lang::Value;
using zorvane::testsupport::EngineHarness;
using Joint = tools::builder::Joint;

// The region reports crossings and not presence: one call on the way in and one on the way out,
// however many steps the crate spends inside.
TEST(EngineRegions, ARegionHearsACrateFallIntoItAndOutOfItOnceEach)
{
    auto description = zorvane::testsupport::crateGame();
    zorvane::testsupport::placeCrate(description, 7, 100, 60);
    EngineHarness game(description, {.sceneID = 1});
    Engine& engine = game.engine();
    auto region = engine.createBoxRegion(0, 150, 320, 40);
    ASSERT_TRUE(region);
    EXPECT_EQ(engine.getRegion(region->ID), region);
    std::vector<std::string> heard;
    auto note = [&heard](const char* what) {
        return Value(Function::closure([&heard, what](const Args& args) {
            auto actor = args.at(0).as<zorvane::models::Actor>();
            // Shows -1 if the argument is not an actor, so a wrong argument appears in the
            // comparison instead of crashing the test.
            heard.push_back(std::string(what) + " " + std::to_string(actor ? actor->ID : -1));
            return Value();
        }));
    };
    region->whenActorEntered->add(note("entered"));
    region->whenActorExited->add(note("exited"));

    game.steps(60); // still above the region
    EXPECT_TRUE(heard.empty());
    game.steps(240); // through it and below
    EXPECT_GT(engine.getActor(7)->getY(), 200);
    EXPECT_EQ(heard, (std::vector<std::string>{"entered 7", "exited 7"}));
    // The exit must also clear the membership, not only call the listener.
    EXPECT_FALSE(engine.isInRegion(engine.getActor(7), region));
}

TEST(EngineRegions, JointsWithATakenIdOrAMissingActorAreTracedAndLeaveOneJointPerId)
{
    auto description = zorvane::testsupport::crateGame();
    zorvane::testsupport::placeCrate(description, 7, 100, 60);
    zorvane::testsupport::placeCrate(description, 8, 160, 60);
    auto& joints = description.scenes.front().joints;
    joints.push_back({.id = 1, .name = "first", .actor1 = 7, .actor2 = 8});
    // The same id with the actors swapped, so that the first body of the surviving joint tells
    // which of the two was kept.
    joints.push_back({.id = 1, .name = "again", .actor1 = 8, .actor2 = 7});
    joints.push_back({.id = 2, .name = "dangling", .actor1 = 7, .actor2 = 99});
    EngineHarness game(description, {.sceneID = 1});
    Engine& engine = game.engine();
    EXPECT_TRUE(game.traces.contains("Error: joint 1 is defined twice; the later one is kept."));
    EXPECT_TRUE(game.traces.contains("Error: joint 2 joins actor 99, which is not in the scene; it is left out."));
    ASSERT_EQ(engine.joints.size(), 1u);
    // The world is counted as well as the table: a replaced joint that only lost its table entry
    // would still act on the crates, and this would be 2.
    EXPECT_EQ(engine.world->box2d().GetJointCount(), 1);
    b2Joint* kept = engine.getJoint(1);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetBodyA(), engine.getActor(8)->body); // the later joint of the two

    // A script asking for a taken id.
    b2Joint* made = engine.createStickJoint(engine.getActor(7)->body, engine.getActor(8)->body, 1);
    // A call that names a taken id succeeds and displaces the old joint, so from here on the
    // pointer in kept must not be used.
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(game.traces.contains("Joint ID 1 is already taken; the joint that had it is destroyed."));
    EXPECT_EQ(engine.getJoint(1), made);
    EXPECT_EQ(engine.world->box2d().GetJointCount(), 1);
    // Stepping makes the solver visit what is left, which would trip over a joint that was freed
    // but still linked.
    game.steps(5);
}

TEST(EngineRegions, AJointLeavesTheTableWithTheActorWhoseBodyItHeld)
{
    auto description = zorvane::testsupport::crateGame();
    zorvane::testsupport::placeCrate(description, 7, 100, 60);
    zorvane::testsupport::placeCrate(description, 8, 160, 60);
    zorvane::testsupport::placeCrate(description, 9, 220, 60);
    auto& joints = description.scenes.front().joints;
    // All three joints involve crate 8, as first body in the hinge, as second in the other two.
    // The cleanup therefore has to look at both ends of a joint.
    joints.push_back({.kind = Joint::Kind::Stick, .id = 1, .actor1 = 7, .actor2 = 8});
    joints.push_back({.kind = Joint::Kind::Hinge, .id = 2, .actor1 = 8, .actor2 = -1});
    joints.push_back({.kind = Joint::Kind::Sliding, .id = 3, .actor1 = 9, .actor2 = 8, .motor = true,
                      .force = 10, .speed = 20, .x = 1});
    EngineHarness game(description, {.sceneID = 1});
    Engine& engine = game.engine();
    ASSERT_EQ(engine.joints.size(), 3u);
    game.steps(3);

    // The library frees the three joints with the body of crate 8.
    engine.removeActor(engine.getActor(8));
    EXPECT_EQ(engine.world->box2d().GetJointCount(), 0);
    // Box2D destroys the joints attached to a body along with it, so the engine has to drop its
    // own entries at that time or getJoint would return freed memory.
    EXPECT_TRUE(engine.joints.empty());
    for (int id : {1, 2, 3}) EXPECT_EQ(engine.getJoint(id), nullptr) << id;
    // With an empty table the numbering starts at 0 again.
    EXPECT_EQ(engine.nextJointID(), 0);

    // Their ids are free again: no freed joint is destroyed for them.
    b2Joint* made = engine.createHingeJoint(engine.getActor(7)->body, nullptr, std::nullopt, 1);
    ASSERT_NE(made, nullptr);
    // A stale entry under id 1 would be reported as taken, and the engine would then destroy a
    // joint that no longer exists.
    EXPECT_FALSE(game.traces.contains("is already taken"));
    EXPECT_EQ(engine.getJoint(1), made);
    game.steps(3);
    // Destroying a joint by call has to clear both sides too, the table entry and the joint in the
    // world.
    engine.destroyJoint(made);
    EXPECT_EQ(engine.getJoint(1), nullptr);
    EXPECT_EQ(engine.world->box2d().GetJointCount(), 0);
    game.steps(3);
}

// Crates 7 and 8 of the crate game, 32 x 32 pixels centred on (100, 60) and (160, 60).
class SceneJoints : public ::testing::Test {
protected:
    // Has to be called first in a test, since the harness does not exist before it and the helpers
    // below go through it.
    void load(const std::vector<Joint>& joints)
    {
        auto description = zorvane::testsupport::crateGame();
        zorvane::testsupport::placeCrate(description, 7, 100, 60);
        zorvane::testsupport::placeCrate(description, 8, 160, 60);
        description.scenes.front().joints = joints;
        game = std::make_unique<EngineHarness>(description, zorvane::testsupport::HarnessOptions{.sceneID = 1});
    }
    Engine& engine() { return game->engine(); }
    // Looks the body up anew on each call, so no pointer is kept from one scene to another.
    b2Body* body(int id) { return engine().getActor(id)->body; }

    std::unique_ptr<EngineHarness> game;
};

TEST_F(SceneJoints, AHingeIsPinnedAtItsActorsCentreOfMassWithItsMotorTurnedRound)
{
    // An actor2 of -1 stands for no second actor, and the joint is then tied to the world's ground
    // body.
    load({{.kind = Joint::Kind::Hinge, .id = 4, .actor1 = 7, .actor2 = -1, .limit = true, .motor = true,
           .lower = -0.5, .upper = 1, .torque = 40, .speed = 2}});
    auto* hinge = dynamic_cast<b2RevoluteJoint*>(engine().getJoint(4));
    ASSERT_NE(hinge, nullptr);
    EXPECT_EQ(hinge->GetBodyA(), body(7));
    EXPECT_EQ(hinge->GetBodyB(), engine().world->groundBody());
    // The crate's centre, (100, 60) pixels, in metres, on both bodies.
    EXPECT_NEAR(hinge->GetAnchorA().x, 10.0f, 1e-4);
    EXPECT_NEAR(hinge->GetAnchorA().y, 6.0f, 1e-4);
    EXPECT_NEAR(hinge->GetAnchorB().x, 10.0f, 1e-4);
    EXPECT_NEAR(hinge->GetAnchorB().y, 6.0f, 1e-4);
    EXPECT_TRUE(hinge->IsLimitEnabled());
    EXPECT_FLOAT_EQ(hinge->GetLowerLimit(), -0.5f);
    EXPECT_FLOAT_EQ(hinge->GetUpperLimit(), 1.0f);
    EXPECT_TRUE(hinge->IsMotorEnabled());
    EXPECT_FLOAT_EQ(hinge->GetMaxMotorTorque(), 40.0f);
    // The motor speed changes its sign on the way into Box2D, from 2 to -2, while the limits and
    // the torque are passed on as given.
    EXPECT_FLOAT_EQ(hinge->GetMotorSpeed(), -2.0f);
    // Held to the ground at its centre, the crate does not fall.
    game->steps(30);
    EXPECT_NEAR(body(7)->GetWorldCenter().y, 6.0f, 0.05f);
}

TEST_F(SceneJoints, ASlidingJointTakesItsAxisLimitsAndLineMotorInMetres)
{
    // The axis (3, 4) has length 5 and is normalised to (0.6, 0.8). Limits of -50 and 100 pixels
    // become -5 and 10 metres, and a speed of 20 becomes 2, but the force of 30 is not scaled.
    load({{.kind = Joint::Kind::Sliding, .id = 5, .actor1 = 8, .actor2 = -1, .limit = true, .motor = true,
           .lower = -50, .upper = 100, .force = 30, .speed = 20, .x = 3, .y = 4}});
    auto* slide = dynamic_cast<b2WheelJoint*>(engine().getJoint(5));
    ASSERT_NE(slide, nullptr);
    EXPECT_EQ(slide->GetBodyA(), body(8));
    EXPECT_FLOAT_EQ(slide->GetLocalAxisA().x, 0.6f);
    EXPECT_FLOAT_EQ(slide->GetLocalAxisA().y, 0.8f);
    EXPECT_NEAR(slide->GetAnchorA().x, 16.0f, 1e-4);
    EXPECT_NEAR(slide->GetAnchorA().y, 6.0f, 1e-4);
    EXPECT_TRUE(slide->IsLimitEnabled());
    EXPECT_FLOAT_EQ(slide->GetLowerLimit(), -5.0f);
    EXPECT_FLOAT_EQ(slide->GetUpperLimit(), 10.0f);
    // The motor is asked of the world and not of the joint, because a Box2D wheel joint's own
    // motor turns the wheel and does not push along the axis.
    const auto motor = engine().world->lineMotorOf(*slide);
    ASSERT_TRUE(motor);
    EXPECT_FLOAT_EQ(motor->speed, 2.0f);
    EXPECT_FLOAT_EQ(motor->maxForce, 30.0f);
}

TEST_F(SceneJoints, AStickJointIsRigidWhateverDampingAndFrequencyTheDataGives)
{
    load({{.kind = Joint::Kind::Stick, .id = 6, .actor1 = 7, .actor2 = 8, .damping = 0.5, .frequency = 4}});
    auto* stick = dynamic_cast<b2DistanceJoint*>(engine().getJoint(6));
    ASSERT_NE(stick, nullptr);
    // Zero stiffness and damping mean that the joint has no spring, so the 0.5 and 4 from the
    // scene data have no effect.
    EXPECT_EQ(stick->GetStiffness(), 0.0f);
    EXPECT_EQ(stick->GetDamping(), 0.0f);
    EXPECT_NEAR(stick->GetLength(), 6.0f, 1e-4); // the centres' distance, 60 pixels
    // Pulled apart by a push on one crate, a rigid stick keeps the length.
    body(8)->ApplyLinearImpulseToCenter({50.0f, 0.0f}, true);
    // The push is along the line between the crates, the direction in which a springy joint would
    // give way most visibly.
    game->steps(20);
    EXPECT_NEAR(b2Distance(body(7)->GetWorldCenter(), body(8)->GetWorldCenter()), 6.0f, 0.05f);
}

TEST(EngineRegions, AskingAboutARegionThatIsNotRegisteredTracesThatItDoesNotExist)
{
    auto description = zorvane::testsupport::crateGame();
    zorvane::testsupport::placeCrate(description, 7, 100, 60);
    EngineHarness game(description, {.sceneID = 1});
    Engine& engine = game.engine();
    const auto crate = engine.getActor(7);
    const auto kept = engine.createBoxRegion(90, 50, 60, 60);
    const auto removed = engine.createBoxRegion(0, 0, 10, 10);
    // The test still holds a pointer to the removed region, so it is not null and only the
    // engine's own register can show that it is gone.
    engine.removeRegion(removed->ID);
    // The steps let the physics find the crate inside the region that was kept, which is what
    // makes the first case true.
    game.steps(2);
    struct Case {
        const char* what;
        std::shared_ptr<zorvane::models::Region> region;
        bool traced;
    };
    const Case cases[] = {{"registered", kept, false}, {"null", nullptr, true}, {"removed", removed, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case, so that a trace from one does not count for the next.
        zorvane::lang::TraceCapture trace;
        const bool inside = engine.isInRegion(crate, c.region);
        EXPECT_EQ(trace.contains("Region does not exist."), c.traced);
        // The two results go together: the registered region contains the crate and traces
        // nothing, the other two trace and answer false.
        EXPECT_EQ(inside, !c.traced);
    }
}

} // namespace

} // namespace engine_regions_test
