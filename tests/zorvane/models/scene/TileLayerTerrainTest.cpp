/*
 * Starts a game at a scene with solid tiles and counts the actors in group 1 that carry a
 * collision grid. The single terrain actor must share the grid object of the loaded layer, and the
 * count must stay at one after another layer is inserted while the game runs. Without a usable
 * sample pack the test is skipped with the reason the harness gives.
 */
#include "support/EngineHarness.h"
#include "zorvane/Engine.h"
#include "zorvane/models/collision/Grid.h"
#include "zorvane/models/Actor.h"
#include "zorvane/models/actor/Group.h"
#include "zorvane/models/scene/Layer.h"
#include "zorvane/models/scene/TileLayer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tile_layer_terrain_test {

namespace {

using zorvane::Engine;
using zorvane::testsupport::EngineHarness;
namespace scene = zorvane::models::scene;

// Terrain actors carrying a tile layer's collision grid (the scene's outlines are terrain too).
int gridActors(Engine& engine)
{
    const auto& list = engine.getGroup(1)->list;
    // An actor may have no shape at all, so the pointer is tested before the cast to Grid.
    return int(std::count_if(list.begin(), list.end(), [](const auto& actor) {
        return actor->getShape() && std::dynamic_pointer_cast<zorvane::models::collision::Grid>(actor->getShape());
    }));
}

// Scene 23's tile layer has solid tiles; a layer a script makes and inserts gets no terrain.
TEST(TileLayerTerrain, EachLoadedTileLayerWithAGridMountsOneTerrainActorAndAScriptMadeLayerNone)
{
    std::string skip;
    auto game = EngineHarness::samplePack({.sceneID = 23}, &skip);
    if (!game) GTEST_SKIP() << skip;
    Engine& engine = game->engine();
    ASSERT_EQ(gridActors(engine), 1);
    const auto& list = engine.getGroup(1)->list;
    // The count asserted above proves that an actor with a shape exists, so the result can be
    // dereferenced without comparing it with end().
    auto terrain = *std::find_if(list.begin(), list.end(), [](const auto& actor) { return actor->getShape() != nullptr; });
    auto layer = std::dynamic_pointer_cast<scene::Layer>(engine.getLayerById(0));
    ASSERT_TRUE(layer && layer->tiles);
    EXPECT_EQ(terrain->getShape(), layer->tiles->grid);
    EXPECT_EQ(terrain->name, "Terrain");
    EXPECT_EQ(terrain->typeID, -1);
    EXPECT_FALSE(terrain->visible);

    auto tiles = std::make_shared<scene::TileLayer>(9, engine.scene, 10, 15);
    auto made = std::make_shared<scene::Layer>(9, "Made", 0, 1, 1, 1, std::nullopt, tiles);
    engine.insertLayer(made, 0);
    // Two steps are run first, so that an actor mounted during an update would be counted too.
    game->steps(2);
    EXPECT_EQ(gridActors(engine), 1);
}

} // namespace

} // namespace tile_layer_terrain_test
