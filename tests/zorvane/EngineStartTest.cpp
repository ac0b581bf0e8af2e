/*
 * Starts small games built in memory and checks what the engine has set up afterwards: the display
 * stack, the layer order, the choice of scene and the order in which behaviours start. Each test
 * shapes a game description, and constructing the EngineHarness already enters the scene, so most
 * results are read without a step. For the start order, probe scripts registered by class name
 * write to one static log. That log outlives each game, so a test clears it before the part it
 * measures.
 */
#include "support/EngineGames.h"
#include "support/EngineHarness.h"
#include "zorvane/Data.h"
#include "zorvane/Engine.h"
#include "zorvane/behavior/ActorScript.h"
#include "zorvane/behavior/BehaviorClasses.h"
#include "zorvane/behavior/SceneScript.h"
#include "zorvane/lang/ClassRegistry.h"
#include "zorvane/models/Actor.h"
#include "zorvane/models/actor/ActorType.h"
#include "zorvane/models/Scene.h"
#include "zorvane/models/scene/Layer.h"

#include <gtest/gtest.h>

namespace engine_start_test {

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
    // Only the first five children are compared, so further ones above them do not matter. With
    // fewer than five, the names keep their shorter length and the comparison fails.
    names.resize(std::min(names.size(), expected.size()));
    EXPECT_EQ(names, expected);

    ASSERT_TRUE(engine.camera);
    EXPECT_EQ(engine.camera->ID, -1);
    // The camera has an ID of its own, but a lookup by that ID does not hand it out as an actor.
    EXPECT_EQ(engine.getActor(-1), nullptr);
    EXPECT_EQ(engine.getGameAttribute("Coins"), zorvane::lang::Value(3));
}

TEST(EngineStart, TurnsTheDataOrderOfLayersAroundAndFindsTopMiddleAndBottom)
{
    EngineHarness game(layeredGame(), {.sceneID = 4});
    Engine& engine = game.engine();

    // With four layers the engine's order is 3 minus the data order: Sky goes from 3 to 0, Back
    // from 2 to 1 and Front from 0 to 3.
    EXPECT_EQ(engine.getLayerById(13)->order, 0);
    EXPECT_EQ(engine.getLayerById(12)->order, 1);
    EXPECT_EQ(engine.getLayerById(11)->order, 2);
    EXPECT_EQ(engine.getLayerById(10)->order, 3);
    // The bottom layer is 12 although 13 lies behind it, because the image background is passed
    // over here. The count of layers below does include it.
    EXPECT_EQ(engine.getBottomLayer(), 12);
    EXPECT_EQ(engine.getMiddleLayer(), 11);
    EXPECT_EQ(engine.getTopLayer(), 10);
    EXPECT_EQ(engine.getNumberOfLayers(), 4);
    EXPECT_EQ(engine.getLayerByName("Back")->ID, 12);
}

TEST(EngineStart, LoadsTheFirstSceneForAMissingIdAndStopsWhenThatIsMissingToo)
{
    {
        // The first game has its own block so that it is gone before the second one is built; both
        // work on the same static Engine members.
        EngineHarness game(layeredGame(), {.sceneID = 4});
        game.engine().loadScene(-1);
        ASSERT_TRUE(game.engine().scene);
        EXPECT_EQ(game.engine().scene->ID, 4);
    }
    // Unlike -1, the id 99 does not fall back to the first scene. No scene is entered, and the
    // steps that follow leave the elapsed time as it was.
    EngineHarness game(layeredGame(), {.sceneID = 99});
    EXPECT_FALSE(game.engine().scene);
    EXPECT_TRUE(game.traces.contains("Could not load scene: 99"));
    const int before = Engine::totalElapsedTime;
    game.steps(3);
    EXPECT_EQ(Engine::totalElapsedTime, before);
}

TEST(EngineStart, RepeatedOrOutOfRangeOrdersInALayerAreTracedAndKeptInTheOrderOfTheirValues)
{
    auto description = zorvane::testsupport::crateGame();
    for (int id : {7, 8, 9, 10}) zorvane::testsupport::placeCrate(description, id, 50 * id - 340, 60);
    auto& actors = description.scenes.front().actors;
    // Crates 7 and 8 share order 1, crate 9 has 5 and crate 10 has 0. Sorted by value, with the
    // tie left in data order, the children become 10, 7, 8, 9; the gap before 5 has no effect.
    const int orders[] = {1, 1, 5, 0};
    for (std::size_t i = 0; i < 4; ++i) actors[i].orderInLayer = orders[i];
    EngineHarness game(description, {.sceneID = 1});
    EXPECT_TRUE(game.traces.contains("the placed actors' orders in the layer are not 0 to 3 once each"));
    auto layer = std::dynamic_pointer_cast<zorvane::models::scene::Layer>(game.engine().getLayerById(0));
    ASSERT_TRUE(layer);
    auto& container = *layer->actorContainer;
    ASSERT_EQ(container.numChildren(), 4);
    std::vector<int32_t> ids;
    for (int i = 0; i < 4; ++i) ids.push_back(std::dynamic_pointer_cast<zorvane::models::Actor>(container.getChildAt(i))->ID);
    EXPECT_EQ(ids, (std::vector<int32_t>{10, 7, 8, 9}));
}

// Scripts that note when their init runs, registered under game-like class names.
std::vector<std::string>& initLog()
{
    // A static inside the function is built on first use, so the probes can write to it whenever
    // the engine creates them.
    static std::vector<std::string> log;
    return log;
}

// The character makes each instance a class of its own, so two registered names can lead to
// scripts that differ only in what they log.
template <char Name>
class SceneProbe : public zorvane::behavior::SceneScript {
public:
    SceneProbe(int, zorvane::lang::Value) {}
    void init() override { initLog().push_back(std::string("scene ") + Name); }
};

class ActorProbe : public zorvane::behavior::ActorScript {
public:
    ActorProbe(int, const zorvane::behavior::ScriptActorPtr& actor, zorvane::lang::Value) : ActorScript(actor) {}
    void init() override
    {
        // The script's link to its actor has to be locked before use. An actor that is gone is
        // logged as -1, and the cast to int keeps decimals out of the text.
        auto owner = actor.lock();
        initLog().push_back("actor at " + std::to_string(int(owner ? owner->getX() : -1)));
    }
};

void registerProbes()
{
    // The probes name their base classes by string, so the engine's own classes are registered
    // first. The constructor types given below must match those of the probe classes.
    zorvane::behavior::registerBehaviorClasses();
    zorvane::lang::ClassBuilder<SceneProbe<'A'>>("scripts.ProbeA", "com.zorvane.behavior.SceneScript")
        .constructor<int, zorvane::lang::Value>();
    zorvane::lang::ClassBuilder<SceneProbe<'B'>>("scripts.ProbeB", "com.zorvane.behavior.SceneScript")
        .constructor<int, zorvane::lang::Value>();
    zorvane::lang::ClassBuilder<ActorProbe>("scripts.ActorProbe", "com.zorvane.behavior.ActorScript")
        .constructor<int, zorvane::behavior::ScriptActorPtr, zorvane::lang::Value>();
}

TEST(EngineStart, StartsQueuedActorsThenSceneBehavioursInDataOrderThenPlacedActors)
{
    registerProbes();
    auto description = zorvane::testsupport::crateGame();
    description.behaviors.push_back({.id = 1, .name = "A", .classname = "scripts.ProbeA", .type = "scene"});
    description.behaviors.push_back({.id = 2, .name = "B", .classname = "scripts.ProbeB", .type = "scene"});
    description.behaviors.push_back({.id = 3, .name = "Probe", .classname = "scripts.ActorProbe"});
    // The probe hangs on the crate type, not on one actor, so the queued crate and the placed one
    // both log, told apart by their x.
    for (auto& type : description.actorTypes) {
        if (type.id == 1) type.snippets.push_back({.id = 3});
    }
    builder::Scene second = description.scenes.front();
    second.id = 2;
    second.actors.clear();
    second.actors.push_back({.aid = 1, .type = 1, .x = 40, .y = 40, .layer = 0, .groupID = 3});
    second.snippets = {{.id = 2}, {.id = 1}}; // B before A in the data
    description.scenes.push_back(second);

    EngineHarness game(description, {.sceneID = 1});
    Engine& engine = game.engine();
    auto crate = std::dynamic_pointer_cast<zorvane::models::actor::ActorType>(zorvane::Data::get().resources.get(1));
    ASSERT_TRUE(crate);
    engine.createActorInNextScene(crate, 200, 300, 0);
    engine.switchScene(2);
    // The switch is only requested so far. Clearing here drops what the first scene logged and
    // leaves just the entries of the step that enters scene 2.
    initLog().clear();
    game.steps(1);
    ASSERT_EQ(engine.scene->ID, 2);
    EXPECT_EQ(initLog(), (std::vector<std::string>{"actor at 200", "scene B", "scene A", "actor at 40"}));
    initLog().clear();
}

TEST(EngineStart, ABehaviourOfAnUnknownIdIsTracedAndSkippedAndTheOthersStillStart)
{
    registerProbes();
    auto description = zorvane::testsupport::crateGame();
    description.behaviors.push_back({.id = 1, .name = "A", .classname = "scripts.ProbeA", .type = "scene"});
    description.scenes.front().snippets = {{.id = 99}, {.id = 1}};
    // The log is cleared before the harness is built, since the behaviours start during its
    // construction. The unknown id comes first in the data, so "scene A" shows that the engine
    // went on after it.
    initLog().clear();
    EngineHarness game(description, {.sceneID = 1});
    EXPECT_TRUE(game.traces.contains("Non-Existent Behavior ID (Init): 99"));
    EXPECT_EQ(initLog(), std::vector<std::string>{"scene A"});
    EXPECT_TRUE(game.engine().behaviors->hasBehavior("A"));
    EXPECT_FALSE(game.engine().behaviors->hasBehavior("99"));
    initLog().clear();
}

} // namespace

} // namespace engine_start_test
