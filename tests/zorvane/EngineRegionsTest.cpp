#include "support/EngineGames.h"
#include "support/EngineHarness.h"
#include "physics/World.h"
#include "zorvane/Engine.h"
#include "zorvane/lang/Function.h"
#include "zorvane/models/Actor.h"
#include "zorvane/models/Region.h"

#include <gtest/gtest.h>

namespace {

using zorvane::Engine;
using zorvane::lang::Args;
using zorvane::lang::Function;
using zorvane::lang::Value;
using zorvane::testsupport::EngineHarness;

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
    EXPECT_FALSE(engine.isInRegion(engine.getActor(7), region));
}

TEST(EngineRegions, JointsWithATakenIdOrAMissingActorAreTracedAndLeaveOneJointPerId)
{
    auto description = zorvane::testsupport::crateGame();
    zorvane::testsupport::placeCrate(description, 7, 100, 60);
    zorvane::testsupport::placeCrate(description, 8, 160, 60);
    auto& joints = description.scenes.front().joints;
    joints.push_back({.id = 1, .name = "first", .actor1 = 7, .actor2 = 8});
    joints.push_back({.id = 1, .name = "again", .actor1 = 8, .actor2 = 7});
    joints.push_back({.id = 2, .name = "dangling", .actor1 = 7, .actor2 = 99});
    EngineHarness game(description, {.sceneID = 1});
    Engine& engine = game.engine();
    EXPECT_TRUE(game.traces.contains("Error: joint 1 is defined twice; the later one is kept."));
    EXPECT_TRUE(game.traces.contains("Error: joint 2 joins actor 99, which is not in the scene; it is left out."));
    ASSERT_EQ(engine.joints.size(), 1u);
    EXPECT_EQ(engine.world->box2d().GetJointCount(), 1);
    b2Joint* kept = engine.getJoint(1);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetBodyA(), engine.getActor(8)->body); // the later joint of the two

    // A script asking for a taken id.
    b2Joint* made = engine.createStickJoint(engine.getActor(7)->body, engine.getActor(8)->body, 1);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(game.traces.contains("Joint ID 1 is already taken; the joint that had it is destroyed."));
    EXPECT_EQ(engine.getJoint(1), made);
    EXPECT_EQ(engine.world->box2d().GetJointCount(), 1);
    game.steps(5);
}

} // namespace
