#include "support/EngineHarness.h"
#include "zorvane/Engine.h"
#include "zorvane/models/Actor.h"
#include "zorvane/models/Region.h"
#include "zorvane/models/actor/Group.h"
#include "zorvane/models/Scene.h"

#include <gtest/gtest.h>

namespace {

using zorvane::Engine;
using zorvane::testsupport::EngineHarness;

// The sample pack's playground (scene 23): a ground row at y 448, a hero and two crates (joined by a
// stick) that fall onto it, two coins, a region around the right crate.
TEST(EngineSamplePack, ThePhysicsActorsOfThePlaygroundComeToRestOnTheGround)
{
    std::string skip;
    auto game = EngineHarness::samplePack({.sceneID = 23}, &skip);
    if (!game) GTEST_SKIP() << skip;
    Engine& engine = game->engine();
    ASSERT_TRUE(engine.scene);
    EXPECT_EQ(engine.scene->ID, 23);
    EXPECT_EQ(engine.joints.size(), 1u);
    EXPECT_TRUE(engine.getRegion(0));

    ASSERT_EQ(engine.scene->wireframes.size(), 3u);
    // The three outlines and the tile layer's collision grid.
    auto terrain = engine.getGroup(1)->list;
    ASSERT_EQ(terrain.size(), 4u);
    game->steps(120);

    for (int id : {0, 3, 4}) {
        SCOPED_TRACE(id);
        auto actor = engine.getActor(id);
        ASSERT_TRUE(actor);
        const double bottom = actor->getY() + actor->getHeight();
        EXPECT_LE(bottom, 448.5);
        EXPECT_GE(bottom, 447.0);
    }
}

} // namespace
