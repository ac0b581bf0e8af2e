// The scrolling levels' camera against numbers written into the level controller from outside.
#include "scripts/level/LevelRun.h"

#include <gtest/gtest.h>

#include <cmath>

namespace level_camera_test {

using zorvane::Engine;
using zorvane::lang::Value;

namespace {

using levelrun::LevelRun;

} // namespace

// A text written by name into the controller's camera place reads as no number; the view then
// keeps its last place (traced once) instead of reaching the tile layers as NaN.
TEST(LevelCamera, AControllersCameraPlaceWrittenAsTextLeavesTheViewWhereItWas)
{
    for (const char* field : {"_cameraY", "_cameraX"}) {
        SCOPED_TRACE(field);
        LevelRun run(25);
        if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
        ASSERT_TRUE(run.until([&] { return run.hero() && run.heroValue("_Moving").asBool(); }, 400));
        zorvane::behavior::Script::setValueForScene("LevelBehavior", field, Value("not a place"));
        run.frame();
        const double keptX = Engine::cameraX, keptY = Engine::cameraY;
        for (int i = 0; i < 50; ++i) {
            run.frame();
            ASSERT_TRUE(std::isfinite(Engine::cameraX) && std::isfinite(Engine::cameraY));
        }
        EXPECT_EQ(Engine::cameraX, keptX);
        EXPECT_EQ(Engine::cameraY, keptY);
        EXPECT_EQ(run.tracesWith("moveCamera refused"), 1);
    }
}

} // namespace level_camera_test
