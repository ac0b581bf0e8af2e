/*
 * Runs an engine on a small scene with four stacked layers and checks how layers are found,
 * reordered and removed, and how an actor moves between them. The tests take their scene from
 * stackedGame, some with an extra crate or a changed resource, and load it through an
 * EngineHarness. They then call the engine or the actor and read back the layer, the body's
 * activity and the captured traces. Layer order, the master display list and the draw table
 * describe the same stack, so a change to one has to reach the others.
 */
#include "support/EngineGames.h"
#include "physics/BodyExtras.h"
#include "support/EngineHarness.h"
#include "zorvane/Engine.h"
#include "zorvane/models/Actor.h"
#include "zorvane/models/scene/Layer.h"
#include "zorvane/models/scene/layers/BackgroundLayer.h"

#include <gtest/gtest.h>

namespace engine_layers_test {

namespace {

using zorvane::Engine;
using zorvane::testsupport::EngineHarness;
namespace builder = tools::builder;

// From the front: actor layers 0 and 1, a background 4, actor layer 2 at the back. A crate on
// the front layer.
builder::Game stackedGame()
{
    auto game = zorvane::testsupport::crateGame();
    auto& scene = game.scenes.front();
    // The ids are not the orders: the layer with id 2 has order 3, because the background with id
    // 4 lies in front of it. Id 3 is unused, which is how the tests can tell a lookup by id from
    // one by order.
    scene.layers = {{.id = 0, .name = "Front", .order = 0},
                    {.id = 1, .name = "Near", .order = 1},
                    {.kind = builder::Layer::Kind::ImageBackground, .id = 4, .name = "Fog", .order = 2},
                    {.id = 2, .name = "Back", .order = 3}};
    zorvane::testsupport::placeCrate(game, 7, 100, 100);
    return game;
}

TEST(EngineLayers, LooksLayersUpWithWarningsAndTheTopLayerAsFallback)
{
    EngineHarness game(stackedGame(), {.sceneID = 1});
    Engine& engine = game.engine();
    // With its default arguments a failed lookup traces and falls back to the top layer. Passing
    // false turns the fallback off and gives null, and the id -1 gives null even without that
    // argument.
    EXPECT_EQ(engine.getLayerById(5), engine.topLayer);
    EXPECT_TRUE(game.traces.contains("Layer ID \"5\" does not exist"));
    EXPECT_TRUE(game.traces.contains("Assuming top layer"));
    EXPECT_EQ(engine.getLayerById(5, false), nullptr);
    EXPECT_EQ(engine.getLayerById(-1), nullptr);
    EXPECT_EQ(engine.getLayerByOrder(3), engine.topLayer);
    EXPECT_TRUE(game.traces.contains("Layer order identifier \"3\" is not FRONT, MIDDLE, or BACK."));
    EXPECT_EQ(engine.getLayerByName("Nowhere", false), nullptr);
    // The first argument says how to read the text: 1 takes it as a name, 0 as an id written in
    // digits.
    EXPECT_EQ(engine.getLayer(1, "Near")->ID, 1);
    EXPECT_EQ(engine.getLayer(0, "2")->ID, 2);
    // The next id follows the highest one in use, 4, so the gap at 3 is not filled.
    EXPECT_EQ(engine.getNextLayerID(), 5);
}

TEST(EngineLayers, MovesActorsBetweenActorLayersSkippingBackgrounds)
{
    EngineHarness game(stackedGame(), {.sceneID = 1});
    Engine& engine = game.engine();
    auto crate = engine.getActor(7);
    ASSERT_EQ(crate->getLayer()->ID, 0);
    engine.sendBackward(crate);
    EXPECT_EQ(crate->getLayer()->ID, 1);
    engine.sendBackward(crate);
    EXPECT_EQ(crate->getLayer()->ID, 2); // over the background layer
    engine.sendBackward(crate);
    EXPECT_EQ(crate->getLayer()->ID, 2); // the back-most actor layer keeps it
    engine.bringToFront(crate);
    EXPECT_EQ(crate->getLayer()->ID, 0);
    EXPECT_EQ(engine.getNumberOfActorsWithinLayer(engine.getLayerById(0)), 1);

    // Going to the HUD sets the flag on the actor and keeps its body active off screen. Going back
    // to a scene layer must undo both, and the body then follows the actor's own alwaysSimulate
    // setting.
    engine.moveActorToLayer(crate, engine.hudLayer);
    EXPECT_TRUE(crate->isHUD);
    EXPECT_TRUE(physics::isAlwaysActive(*crate->body));
    engine.moveActorToLayer(crate, std::dynamic_pointer_cast<zorvane::models::scene::Layer>(engine.getLayerById(0)));
    EXPECT_FALSE(crate->isHUD);
    EXPECT_EQ(physics::isAlwaysActive(*crate->body), crate->alwaysSimulate);
}

TEST(EngineLayers, ReordersAndRemovesLayersWithoutLeavingStaleEntries)
{
    EngineHarness game(stackedGame(), {.sceneID = 1});
    Engine& engine = game.engine();
    auto back = engine.getLayerById(2);
    // An order past the end is limited to the last place, so 99 becomes 3 among four layers.
    engine.moveLayerToOrder(back, 99);
    EXPECT_EQ(back->order, 3);
    EXPECT_EQ(engine.getTopLayer(), 2);
    EXPECT_EQ(engine.master->getChildAt(3), back);

    auto crate = engine.getActor(7);
    engine.removeLayer(back);
    EXPECT_EQ(engine.getNumberOfLayers(), 3);
    // The order the layer had must leave the draw table with it, or the removed layer could still
    // be found there.
    EXPECT_EQ(engine.layersToDraw.count(3), 0u);
    engine.bringForward(crate);
    EXPECT_NE(crate->getLayer(), back);
    EXPECT_EQ(engine.getLayerById(2, false), nullptr);
}

} // namespace

TEST(EngineLayers, ABackgroundLayerNamingAResourceOfAnotherKindIsTracedAndLeftEmpty)
{
    auto description = stackedGame();
    // This index is the place in the list, so it means Fog, not the layer whose id is 2.
    description.scenes.front().layers[2].resourceID = 1; // the crate's actor type
    EngineHarness game(description, {.sceneID = 1});
    ASSERT_TRUE(game.engine().scene);
    auto fog = std::dynamic_pointer_cast<zorvane::models::scene::layers::BackgroundLayer>(game.engine().getLayerById(4));
    ASSERT_TRUE(fog);
    EXPECT_TRUE(game.traces.contains("Warning: resource 1 of layer Fog is not an image background. Ignoring..."));
    EXPECT_EQ(fog->getBitmap(), nullptr);
    EXPECT_EQ(fog->numChildren(), 0);
    EXPECT_EQ(game.engine().getLayerById(2)->ID, 2); // the layers behind it still load
}

TEST(EngineLayers, AnchoringToTheScreenPutsAnActorInFrontOnTheHudAndUnanchoringTakesItBack)
{
    auto description = stackedGame();
    zorvane::testsupport::placeCrate(description, 8, 200, 100);
    EngineHarness game(description, {.sceneID = 1});
    Engine& engine = game.engine();
    auto crate = engine.getActor(7);
    auto other = engine.getActor(8);
    ASSERT_TRUE(crate && other && crate->body);
    const auto front = std::dynamic_pointer_cast<zorvane::models::scene::Layer>(engine.getLayerById(0));
    ASSERT_TRUE(front);
    // The last child is drawn over its siblings, so the highest index is the front-most actor.
    const auto frontChild = [](const zorvane::models::scene::Layer& layer) {
        return layer.actorContainer->getChildAt(layer.actorContainer->numChildren() - 1);
    };

    // The other crate goes first, so that crate 7 has something on the HUD to be placed in front
    // of.
    other->anchorToScreen();
    // Cleared by hand, so that a true value afterwards can only come from the anchoring.
    crate->updateMatrix = false;
    crate->anchorToScreen();
    EXPECT_TRUE(crate->isAnchoredToScreen());
    EXPECT_EQ(crate->getLayer(), engine.hudLayer);
    EXPECT_EQ(frontChild(*engine.hudLayer), crate) << "in front of the actors already on the HUD";
    EXPECT_TRUE(physics::isAlwaysActive(*crate->body)) << "simulated off screen too";
    EXPECT_TRUE(crate->updateMatrix) << "the HUD does not scroll like its layer";
    crate->anchorToScreen(); // already there: nothing changes
    EXPECT_EQ(crate->getLayer(), engine.hudLayer);
    EXPECT_EQ(frontChild(*engine.hudLayer), crate);

    // Without this sprite the returning crate would be the last child wherever it was inserted.
    front->actorContainer->addChild(std::make_shared<platform::display::Sprite>()); // something in front
    crate->unanchorFromScreen();
    EXPECT_FALSE(crate->isAnchoredToScreen());
    EXPECT_EQ(crate->getLayer(), front);
    EXPECT_EQ(frontChild(*front), crate);
    EXPECT_EQ(physics::isAlwaysActive(*crate->body), crate->alwaysSimulate);
    crate->unanchorFromScreen(); // a second time changes nothing
    EXPECT_EQ(crate->getLayer(), front);
    EXPECT_EQ(other->getLayer(), engine.hudLayer);
}

} // namespace engine_layers_test
