#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "support/data/AssetFolder.h"
#include "zorvane/Data.h"
#include "zorvane/Engine.h"
#include "zorvane/io/Assets.h"
#include "zorvane/models/GameModel.h"
#include "zorvane/models/PhysicsMode.h"
#include "zorvane/models/Scene.h"
#include "zorvane/models/actor/Sprite.h"
#include "zorvane/models/background/ImageBackground.h"

namespace models_sample_pack_test {

using namespace zorvane::models;

// The sample pack that the build writes, read through the catalogue as the game reads it.
class SamplePack : public ::testing::Test {
protected:
    void SetUp() override
    {
#ifndef ZORVANE_SAMPLE_ASSETS
        GTEST_SKIP() << "this build makes no sample pack";
#else
        testdata::resetDataStatics();
        zorvane::io::Assets::setRoot(std::filesystem::path(ZORVANE_SAMPLE_ASSETS).parent_path().string());
#endif
    }
    void TearDown() override { testdata::resetDataStatics(); }
};

TEST_F(SamplePack, ThePlaygroundLoadsItsLayersActorsAndTiles)
{
    GameModel& model = GameModel::get();
    model.loadScenes();
    ASSERT_EQ(model.scenes.count(23), 1u);
    Scene& scene = *model.scenes.at(23);
    EXPECT_EQ(scene.name, "Playground");
    scene.load();
    ASSERT_TRUE(scene.loaded);
    EXPECT_EQ(scene.sceneWidth, 320);
    EXPECT_EQ(scene.sceneHeight, 480);
    EXPECT_EQ(scene.actors.size(), 5u);
    ASSERT_TRUE(scene.actors.at(0).actorType);
    EXPECT_EQ(scene.actors.at(0).actorType->name, "Hero");
    EXPECT_EQ(scene.actors.at(0).groupID, 3);
    EXPECT_TRUE(std::dynamic_pointer_cast<background::ColorBackground>(scene.colorBackground));
    EXPECT_TRUE(scene.atlases.empty());

    ASSERT_EQ(scene.layers.count(0), 1u);
    const auto& tiles = scene.layers.at(0).tiles;
    ASSERT_TRUE(tiles);
    EXPECT_EQ(tiles->numCols, 10);
    EXPECT_EQ(tiles->numRows, 15);
    ASSERT_TRUE(tiles->tileAt(14, 0));
    EXPECT_EQ(tiles->tileAt(14, 0)->tileID, 0);
    EXPECT_FALSE(tiles->tileAt(0, 0));
    EXPECT_TRUE(tiles->grid->getTile(0, 14));
    EXPECT_EQ(scene.animatedTiles.size(), 1u);
}

TEST_F(SamplePack, ResourcesOfTheAllScenesAtlasLoadTheirImages)
{
    zorvane::Engine::IMG_BASE = "2x";
    zorvane::Engine::SCALE = 2;
    GameModel::get();
    auto hero = std::dynamic_pointer_cast<actor::Sprite>(zorvane::Data::get().resourceMap.get("Sprite_Hero"));
    ASSERT_TRUE(hero);
    auto walk = hero->animations.at(1);
    EXPECT_TRUE(walk->graphicsLoaded);
    ASSERT_EQ(walk->frames.size(), 4u);
    EXPECT_EQ(walk->frames[3]->width(), 64);
    // The playground's types and the front end's, all in the one atlas for every scene.
    std::set<int32_t> types;
    for (const auto& type : zorvane::Data::get().getAllActorTypes()) types.insert(type->ID);
    for (int32_t type : {903, 905, 907, 63, 96, 744}) EXPECT_TRUE(types.contains(type)) << type;
}

// An actor in the minimal mode starts none of its behaviours, so a type that carries one must
// use another mode or its behaviour never runs (a pause button in it would never take a tap).
TEST_F(SamplePack, EveryActorTypeWithABehaviourUsesAModeThatStartsIt)
{
    const auto types = zorvane::Data::get().getAllActorTypes();
    ASSERT_FALSE(types.empty());
    bool pauseButtonSeen = false;
    for (const auto& type : types) {
        SCOPED_TRACE(type->name);
        if (!type->behaviorValues.empty()) {
            EXPECT_NE(type->physicsMode, MINIMAL_PHYSICS);
        }
        if (type->ID == 55) {
            pauseButtonSeen = true;
            EXPECT_FALSE(type->behaviorValues.empty());
        }
    }
    EXPECT_TRUE(pauseButtonSeen);
}

// Tile shapes are stored in tiles and made 3.1 m a side; one written in pixels would give each
// tile a body some thirty tiles wide once a script puts the tile during play. A shape may reach
// 32/31 of a unit so that a put tile fills its whole 32 px (3.2 m) cell.
TEST_F(SamplePack, EveryTileShapeFitsInsideItsTile)
{
    const auto& shapes = GameModel::get().shapes;
    ASSERT_FALSE(shapes.empty());
    for (const auto& [id, polygon] : shapes) {
        SCOPED_TRACE(id);
        for (int32_t i = 0; i < polygon.m_count; ++i) {
            EXPECT_GE(polygon.m_vertices[i].x, 0.0f);
            EXPECT_LE(polygon.m_vertices[i].x, 3.2f + 1e-4f);
            EXPECT_GE(polygon.m_vertices[i].y, 0.0f);
            EXPECT_LE(polygon.m_vertices[i].y, 3.2f + 1e-4f);
        }
    }
}

} // namespace models_sample_pack_test
