#include "support/EngineHarness.h"
#include "zorvane/Engine.h"
#include "zorvane/models/Actor.h"
#include "zorvane/models/Scene.h"
#include "zorvane/models/scene/Layer.h"

#include <gtest/gtest.h>

namespace {

using zorvane::Engine;
using zorvane::testsupport::EngineHarness;
namespace builder = tools::builder;

// Three actor layers (data orders 0, 1, 2 from the front) and a background layer behind them.
builder::Game layeredGame()
{
    builder::Game game;
    builder::Scene& scene = game.scenes.emplace_back();
    scene.id = 4;
    scene.name = "Layers";
    scene.layers.push_back({.id = 10, .name = "Front", .order = 0});
    scene.layers.push_back({.id = 11, .name = "Middle", .order = 1});
    scene.layers.push_back({.id = 12, .name = "Back", .order = 2});
    scene.layers.push_back({.kind = builder::Layer::Kind::ImageBackground, .id = 13, .name = "Sky", .order = 3});
    game.gameAttributes = {{"Coins", zorvane::lang::Value(3)}};
    return game;
}

TEST(EngineStart, BuildsTheDisplayStackAndEntersTheConfiguredScene)
{
    EngineHarness game(layeredGame(), {.sceneID = 4});
    Engine& engine = game.engine();

    ASSERT_TRUE(engine.scene);
    EXPECT_EQ(engine.scene->ID, 4);
    EXPECT_TRUE(engine.sceneInitialized);
    EXPECT_TRUE(Engine::started);
    EXPECT_EQ(Engine::screenWidth, 320);
    EXPECT_EQ(Engine::screenHeightHalf, 240);

    const std::vector<std::string> expected = {"Color Layer", "Master", "HUD Layer", "Transition Layer", "Debug Layer"};
    std::vector<std::string> names;
    for (int i = 0; i < game.root->numChildren(); ++i) names.push_back(game.root->getChildAt(i)->name);
    names.resize(std::min(names.size(), expected.size()));
    EXPECT_EQ(names, expected);

    ASSERT_TRUE(engine.camera);
    EXPECT_EQ(engine.camera->ID, -1);
    EXPECT_EQ(engine.getActor(-1), nullptr);
    EXPECT_EQ(engine.getGameAttribute("Coins"), zorvane::lang::Value(3));
}

TEST(EngineStart, TurnsTheDataOrderOfLayersAroundAndFindsTopMiddleAndBottom)
{
    EngineHarness game(layeredGame(), {.sceneID = 4});
    Engine& engine = game.engine();

    EXPECT_EQ(engine.getLayerById(13)->order, 0);
    EXPECT_EQ(engine.getLayerById(12)->order, 1);
    EXPECT_EQ(engine.getLayerById(11)->order, 2);
    EXPECT_EQ(engine.getLayerById(10)->order, 3);
    EXPECT_EQ(engine.getBottomLayer(), 12);
    EXPECT_EQ(engine.getMiddleLayer(), 11);
    EXPECT_EQ(engine.getTopLayer(), 10);
    EXPECT_EQ(engine.getNumberOfLayers(), 4);
    EXPECT_EQ(engine.getLayerByName("Back")->ID, 12);
}

TEST(EngineStart, LoadsTheFirstSceneForAMissingIdAndStopsWhenThatIsMissingToo)
{
    {
        EngineHarness game(layeredGame(), {.sceneID = 4});
        game.engine().loadScene(-1);
        ASSERT_TRUE(game.engine().scene);
        EXPECT_EQ(game.engine().scene->ID, 4);
    }
    EngineHarness game(layeredGame(), {.sceneID = 99});
    EXPECT_FALSE(game.engine().scene);
    EXPECT_TRUE(game.traces.contains("Could not load scene: 99"));
    const int before = Engine::totalElapsedTime;
    game.steps(3);
    EXPECT_EQ(Engine::totalElapsedTime, before);
}

} // namespace
