#include "support/EngineHarness.h"
#include "support/TemporaryFolder.h"
#include "zorvane/Engine.h"
#include "zorvane/models/Actor.h"
#include "zorvane/models/Region.h"
#include "zorvane/models/actor/Group.h"
#include "zorvane/models/Scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine_sample_pack_test {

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

    // The frame shows them standing on the ground row, not sunk into it: under each actor the
    // top of the ground row looks like the middle of its tiles.
    auto frame = game->render();
    ASSERT_TRUE(frame);
    const uint32_t sky = frame->getPixel32(160, 100);
    for (int id : {0, 3, 4}) {
        SCOPED_TRACE(id);
        auto actor = engine.getActor(id);
        const int x = static_cast<int>(actor->getX() + actor->getWidth() / 2);
        const int y = static_cast<int>(actor->getY() + actor->getHeight() / 2);
        EXPECT_NE(frame->getPixel32(x, y), sky);
        EXPECT_NE(frame->getPixel32(x, 464), sky);
        EXPECT_EQ(frame->getPixel32(x, 452), frame->getPixel32(x, 464));
    }
}

// A build that makes the sample pack fails a test that needs it when the pack is not there or
// cannot be read, where a build that makes none skips the test.
TEST(EngineSamplePack, AMissingPackFailsTheTestsThatNeedItWhereTheBuildMakesOne)
{
    zorvane::testsupport::TemporaryFolder folder;
    const std::filesystem::path missing = folder.path() / "assets";
    const std::filesystem::path empty = folder.path() / "empty/assets";
    const std::filesystem::path folderAsData = folder.path() / "folder/assets";
    std::filesystem::create_directories(empty);
    std::filesystem::create_directories(folderAsData / "data/game.mbs");
    for (const auto& assets : {missing, empty, folderAsData}) {
        SCOPED_TRACE(assets.string());
        std::string skip;
        try {
            EngineHarness::samplePackIn(assets, {.sceneID = 23}, &skip);
            ADD_FAILURE() << "no failure";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("the sample pack is missing or unreadable"), std::string::npos)
                << error.what();
        }
        EXPECT_TRUE(skip.empty());
    }
    std::string skip;
    EXPECT_EQ(EngineHarness::samplePackIn({}, {.sceneID = 23}, &skip), nullptr);
    EXPECT_NE(skip.find("makes no sample pack"), std::string::npos);
}

} // namespace

} // namespace engine_sample_pack_test
