#include "platform/render/software/SoftwareRenderer.h"
#include "support/EngineGames.h"
#include "support/EngineHarness.h"
#include "support/platform/FixedScene.h"
#include "support/platform/GlFixture.h"
#include "zorvane/Data.h"
#include "zorvane/Engine.h"
#include "zorvane/graphics/G.h"
#include "zorvane/graphics/shaders/BasicShader.h"
#include "zorvane/graphics/shaders/GrayscaleShader.h"
#include "zorvane/graphics/shaders/InvertShader.h"
#include "zorvane/graphics/shaders/SepiaShader.h"
#include "zorvane/graphics/shaders/PostProcess.h"
#include "zorvane/lang/Function.h"
#include "zorvane/models/Actor.h"
#include "zorvane/models/scene/Layer.h"
#include "zorvane/utils/Random.h"

#include <gtest/gtest.h>

namespace {

using zorvane::Engine;
using zorvane::testsupport::EngineHarness;

tools::builder::Game bigScene(int width, int height)
{
    auto game = zorvane::testsupport::crateGame();
    game.scenes.front().width = width;
    game.scenes.front().height = height;
    return game;
}

TEST(EngineCamera, CentresTheViewOnAPointInsideTheScene)
{
    struct Case {
        int sceneWidth;
        double x, y;
        double cameraX, cameraY;
    };
    const Case cases[] = {
        {1000, 500, 500, 340, 260}, // centred
        {1000, 990, 500, 680, 260}, // stopped at the right edge
        {1000, 10, 10, 0, 0},       // stopped at the top-left
        {200, 700, 500, 0, 260},    // a scene narrower than the view keeps x at 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EngineHarness game(bigScene(c.sceneWidth, 1000), {.sceneID = 1});
        game.engine().moveCamera(c.x, c.y);
        EXPECT_DOUBLE_EQ(Engine::cameraX, c.cameraX);
        EXPECT_DOUBLE_EQ(Engine::cameraY, c.cameraY);
    }
}

TEST(EngineCamera, ZoomShrinksTheViewAndKeepsTheHudItsSize)
{
    EngineHarness game(bigScene(1000, 1000), {.sceneID = 1});
    Engine& engine = game.engine();
    engine.setZoom(2);
    EXPECT_EQ(Engine::screenWidth, 160);
    EXPECT_EQ(Engine::screenHeight, 240);
    EXPECT_EQ(Engine::screenWidthHalf, 80);
    EXPECT_DOUBLE_EQ(engine.hudLayer->scaleX, 0.5);
    EXPECT_DOUBLE_EQ(game.root->scaleX, 2);
    engine.setZoom(2);
    EXPECT_EQ(Engine::screenWidth, 160);
    engine.setZoom(0);
    EXPECT_TRUE(game.traces.contains("You cannot set Zoom less than or equal to 0"));
    EXPECT_DOUBLE_EQ(engine.zoomMultiplier, 2);
}

TEST(EngineCamera, AShakeMovesTheLayersWithinItsIntensityAndEndsOnTime)
{
    EngineHarness game(bigScene(1000, 1000), {.sceneID = 1});
    Engine& engine = game.engine();
    zorvane::utils::Random::seed(7);
    engine.shakeScreen(0.05, 0.5);
    EXPECT_EQ(engine.shakeTimer, 500);
    bool moved = false;
    for (int i = 0; i < 49; ++i) {
        game.steps(1);
        EXPECT_LE(std::abs(engine.master->x), 0.05 * 320);
        EXPECT_LE(std::abs(engine.master->y), 0.05 * 480);
        moved = moved || engine.master->x != 0;
        EXPECT_TRUE(engine.isShaking);
    }
    EXPECT_TRUE(moved);
    game.steps(1);
    EXPECT_FALSE(engine.isShaking);
    EXPECT_EQ(engine.master->x, 0);
    EXPECT_EQ(engine.master->y, 0);

    engine.shakeScreen(0.05, 0.0005);
    EXPECT_EQ(engine.shakeTimer, 0);
    game.steps(1);
    EXPECT_FALSE(engine.isShaking);
}

TEST(EngineDrawing, TheSceneDrawingListenersDrawOnTheTransitionLayerAboveEverything)
{
    auto description = zorvane::testsupport::crateGame();
    zorvane::testsupport::placeCrate(description, 7, 100, 100);
    EngineHarness game(description, {.sceneID = 1});
    Engine& engine = game.engine();
    std::vector<std::pair<std::string, double>> drawn;
    engine.whenDrawing->add(zorvane::lang::Value(zorvane::lang::Function::closure([&](const zorvane::lang::Args&) {
        drawn.emplace_back("scene", engine.g->x);
        engine.g->graphics->beginFill(0xFF0000);
        engine.g->graphics->drawRect(0, 0, 10, 10);
        return zorvane::lang::Value();
    })));
    auto crate = engine.getActor(7);
    crate->whenDrawing->add(zorvane::lang::Value(zorvane::lang::Function::closure([&](const zorvane::lang::Args&) {
        drawn.emplace_back("actor", engine.g->x);
        return zorvane::lang::Value();
    })));
    game.steps(1);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].first, "actor");
    EXPECT_DOUBLE_EQ(drawn[0].second, crate->colX);
    EXPECT_EQ(drawn[1], (std::pair<std::string, double>{"scene", 0}));
    EXPECT_FALSE(engine.transitionLayer->graphics.isEmpty());
    auto frame = game.render();
    ASSERT_TRUE(frame);
}

class EngineGoldenFrames : public testsupport::GlFixture, public testing::WithParamInterface<int> {};

// Sample scene 23 (the playground) drawn by the engine after 25 steps: the tile layer with its animated tiles on
// their second frame, the self-scrolling hills behind it (parallax 0.5, 0.25), the actors where
// physics put them, and a line of text that a scene drawing listener writes in the sample font.
TEST_P(EngineGoldenFrames, BothRenderersDrawThePlaygroundAsItsGoldenFrameShows)
{
    const int scale = GetParam();
    std::string skip;
    auto game = EngineHarness::samplePack({.sceneID = 23, .assetScale = scale}, &skip);
    if (!game) GTEST_SKIP() << skip;
    Engine& engine = game->engine();
    auto font = zorvane::Data::get().resources.get(8);
    ASSERT_TRUE(font);
    engine.whenDrawing->add(zorvane::lang::Value(zorvane::lang::Function::closure([&](const zorvane::lang::Args&) {
        engine.g->setFont(font);
        engine.g->drawString("SCORE 12", 8, 8);
        return zorvane::lang::Value();
    })));
    game->steps(25);
    const platform::render::FrameSetup frame{.width = 320 * scale, .height = 480 * scale, .background = 0xFF000000};

    platform::render::software::SoftwareRenderer software;
    software.render(*game->stage, frame);
    auto onCpu = software.capture();
    ASSERT_TRUE(onCpu);
    EXPECT_EQ(testsupport::compareWithGolden(*onCpu, "engine_scene23_" + std::to_string(scale) + "x.png", 2), "");

    platform::render::gles2::RenderTarget target(frame.width, frame.height);
    ASSERT_TRUE(target.complete());
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer());
    renderer->render(*game->stage, frame);
    auto onGpu = renderer->capture();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ASSERT_TRUE(onGpu);
    EXPECT_LE(testsupport::largestChannelDifference(*onCpu, *onGpu), 2);
}

INSTANTIATE_TEST_SUITE_P(AssetScales, EngineGoldenFrames, testing::Values(1, 2));

TEST(EngineDrawing, AShaderChainIsInstalledFirstPassFirstInPlaceOfTheShadersBefore)
{
    using zorvane::graphics::shaders::BasicShader;
    using zorvane::graphics::shaders::PostProcess;
    EngineHarness game(zorvane::testsupport::crateGame(), {.sceneID = 1});
    Engine& engine = game.engine();
    auto first = std::make_shared<zorvane::graphics::shaders::GrayscaleShader>();
    auto second = std::make_shared<zorvane::graphics::shaders::SepiaShader>();
    auto third = std::make_shared<zorvane::graphics::shaders::InvertShader>();
    first->combine(second)->combine(third);
    engine.addShader(third->model);
    const std::vector<std::shared_ptr<PostProcess>> chain{first->model, second->model, third->model};
    EXPECT_EQ(engine.shaders, chain);
    ASSERT_EQ(engine.shaderLayer->numChildren(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(engine.shaderLayer->getChildAt(i), chain[static_cast<size_t>(i)]);

    game.traces.clear();
    auto loneShader = std::make_shared<zorvane::graphics::shaders::InvertShader>();
    auto lone = loneShader->model;
    engine.addShader(lone);
    EXPECT_TRUE(game.traces.contains("Enabling a shader over an existing shader. Clearing existing shader first."));
    EXPECT_EQ(engine.shaders, std::vector<std::shared_ptr<PostProcess>>{lone});
    EXPECT_EQ(engine.shaderLayer->numChildren(), 1);
}

} // namespace
