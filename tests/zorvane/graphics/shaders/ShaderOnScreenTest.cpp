/*
 * Shows that enabling an effect reaches the screen: an engine running one red scene hands its
 * stage to a renderer, and a pixel of the captured frame tells which passes ran. A frame is
 * stepped, then rendered, then captured. The last test uses the software renderer instead, which
 * draws without the passes, and sets up no GL fixture.
 */
#include "support/EngineHarness.h"
#include "platform/render/software/SoftwareRenderer.h"
#include "support/platform/GlFixture.h"
#include "zorvane/Engine.h"
#include "zorvane/graphics/shaders/InvertShader.h"
#include "zorvane/graphics/shaders/TintShader.h"

#include <gtest/gtest.h>

namespace shader_on_screen_test {

using namespace zorvane::graphics::shaders;
using zorvane::testsupport::EngineHarness;
namespace builder = tools::builder;

// One scene on red, drawn by the engine; the frames are drawn by the GL renderer.
class ShaderOnScreen : public testsupport::GlFixture {
protected:
    static builder::Game redScene()
    {
        builder::Game game;
        builder::Scene& scene = game.scenes.emplace_back();
        scene.id = 1;
        scene.background = builder::SceneColour{0xFFFF0000};
        scene.layers.push_back({.id = 1, .name = "Layer", .order = 0});
        return game;
    }

    // The engine's next frame as the GL renderer shows it.
    uint32_t shown()
    {
        game.steps(1);
        renderer->render(*game.stage, {.width = 32, .height = 48});
        return renderer->capture()->getPixel32(3, 3);
    }

    // The installed passes hold GL objects: they go while the context is there.
    void TearDown() override
    {
        game.engine().clearShaders();
        GlFixture::TearDown();
    }

    EngineHarness game{redScene(), {.sceneID = 1, .width = 32, .height = 48}};
};

TEST_F(ShaderOnScreen, AnEnabledShaderChangesThePictureUntilItIsDisabled)
{
    auto invert = std::make_shared<InvertShader>();
    EXPECT_TRUE(invert->enable());
    EXPECT_EQ(shown(), 0xFF00FFFFu);
    invert->disable();
    EXPECT_EQ(shown(), 0xFFFF0000u);
}

TEST_F(ShaderOnScreen, EnablingTheLastShaderOfAChainShowsTheWholeChain)
{
    auto green = std::make_shared<TintShader>(0x00FF00, 1.0);
    auto invert = std::make_shared<InvertShader>();
    green->combine(invert);
    ASSERT_TRUE(invert->enable());
    // Red tinted fully green and then inverted is magenta. Invert alone would give cyan and the
    // tint alone green, so the colour proves that both ran, in this order.
    EXPECT_EQ(shown(), 0xFFFF00FFu);
    game.traces.clear();
    // Enabling again takes the installed chain off and installs it afresh, with a trace; the
    // picture stays the same.
    ASSERT_TRUE(invert->enable());
    EXPECT_TRUE(game.traces.contains("Enabling a shader over an existing shader. Clearing existing shader first."));
    EXPECT_EQ(shown(), 0xFFFF00FFu);
}

TEST(ShaderOnTheSoftwareRenderer, LeavesThePictureAsItIsAndSaysSoOnce)
{
    builder::Game game;
    builder::Scene& scene = game.scenes.emplace_back();
    scene.id = 1;
    scene.background = builder::SceneColour{0xFFFF0000};
    scene.layers.push_back({.id = 1, .name = "Layer", .order = 0});
    EngineHarness harness(game, {.sceneID = 1, .width = 32, .height = 48});
    auto invert = std::make_shared<InvertShader>();
    // Enabling succeeds without the GL fixture: a pass made without GL puts its build off to the
    // first draw, so there is no failed build to refuse.
    ASSERT_TRUE(invert->enable());
    platform::render::software::SoftwareRenderer renderer;
    // Three frames, so a message written on each would be counted three times and not once.
    for (int frame = 0; frame < 3; ++frame) {
        harness.steps(1);
        renderer.render(*harness.stage, {.width = 32, .height = 48});
        EXPECT_EQ(renderer.capture()->getPixel32(3, 3), 0xFFFF0000u);
    }
    const auto& lines = harness.traces.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "Full-screen shaders need the GL renderer: the software renderer draws the picture without them."),
              1);
}

} // namespace shader_on_screen_test
