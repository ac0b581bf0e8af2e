#include "platform/render/software/SoftwareRenderer.h"
#include "support/platform/FixedScene.h"
#include "support/platform/GlFixture.h"
#include "support/scene/SampleScene.h"
#include "zorvane/Config.h"
#include "zorvane/Engine.h"

#include <gtest/gtest.h>

#include <string>

namespace scene_drawing_test {

using zorvane::Engine;

class SceneDrawing : public testsupport::GlFixture, public testing::WithParamInterface<double> {
protected:
    void TearDown() override
    {
        GlFixture::TearDown();
        Engine::SCALE = 1;
        Engine::cameraX = Engine::cameraY = 0;
        zorvane::Config::antialias = false;
    }
};

// The sample scene after 11 steps (the animated tile and the animated autotile's variants on
// their second frame) with the camera 20 logical pixels into the scene, and at asset scale 2
// (a view of 64 x 64 logical pixels) 56 down as well.
TEST_P(SceneDrawing, BothRenderersDrawTheSampleSceneAsItsGoldenFrameShows)
{
    const double scale = GetParam();
    testsupport::SampleScene sample(scale);
    sample.run(11, 20, scale == 1 ? 0 : 56);
    const std::string golden = scale == 1 ? "scene_drawing_1x.png" : "scene_drawing_2x.png";

    platform::render::software::SoftwareRenderer software;
    software.render(*sample.root, testsupport::sampleSceneFrame());
    auto onCpu = software.capture();
    ASSERT_TRUE(onCpu);
    EXPECT_EQ(testsupport::compareWithGolden(*onCpu, golden, 2), "");

    renderer->render(*sample.root, testsupport::sampleSceneFrame());
    auto onGpu = renderer->capture();
    ASSERT_TRUE(onGpu);
    EXPECT_LE(testsupport::largestChannelDifference(*onCpu, *onGpu), 2);
}

INSTANTIATE_TEST_SUITE_P(AssetScales, SceneDrawing, testing::Values(1.0, 2.0),
                         [](const testing::TestParamInfo<double>& info) { return "Scale" + std::to_string(static_cast<int>(info.param)) + "x"; });

} // namespace scene_drawing_test
