#include <gtest/gtest.h>

#include "support/data/GameFiles.h"
#include "zorvane/Data.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/Engine.h"
#include "zorvane/models/GameModel.h"
#include "zorvane/models/Scene.h"
#include "zorvane/models/background/ImageBackground.h"

namespace {

using namespace testdata;
using mbs::io::MbsDynamic;
using zorvane::Data;
using zorvane::lang::TraceCapture;
using zorvane::Engine;
using zorvane::models::GameModel;
using zorvane::models::Scene;
using namespace zorvane::models::scene;

struct Placement {
    int32_t aid;
    int32_t type;
    double scaleX = 1, scaleY = 1, angle = 0;
    int32_t group = 5;
};

// Actor type 17 (group 7) and a tileset 7 whose tile 4 is solid and tile 2 animated.
class SceneFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.writeEmptyGame();
        folder.write(Data::GAME_FILE, gameFile([](views::game::MbsGame& game, Writer&) {
                         auto& atlases = game.createAtlases(2);
                         for (int id : {4, 6}) {
                             auto& atlas = atlases.getNextObject();
                             atlas.setId(id);
                             atlas.setName("Atlas");
                             atlas.setAllScenes(id == 4);
                         }
                     }));
        folder.write(Data::RESOURCES_FILE,
                     resourceFile({actorTypeRecord(17, "Walker", 7),
                                   tilesetRecord(7, "Ground", [](views::scene::MbsTileset& r) {
                                       auto& tiles = r.createTiles(3);
                                       for (int id : {4, 2, 3}) {
                                           auto& tile = tiles.getNextObject();
                                           tile.setId(id);
                                           tile.setCollision(id == 3 ? -1 : 0);
                                           tile.setAutotile(-1);
                                           tile.setMetadata("");
                                           auto& durations = tile.createDurations(id == 2 ? 2 : 1);
                                           durations.writeInt(100);
                                           if (id == 2) durations.writeInt(100);
                                       }
                                   })}));
        GameModel::get();
    }

    std::shared_ptr<Scene> load(const std::function<void(views::scene::MbsScene&, Writer&)>& fill,
                                std::optional<std::vector<uint8_t>> raw = std::vector<uint8_t>{})
    {
        folder.write("assets/data/scene-28.mbs", sceneFile([&](views::scene::MbsScene& scene, Writer& writer) {
                         scene.setWidth(96);
                         scene.setHeight(64);
                         scene.setTileWidth(32);
                         scene.setTileHeight(32);
                         if (fill) fill(scene, writer);
                     }));
        if (raw) folder.write("assets/data/scene-28.scn", *raw);
        auto scene = std::make_shared<Scene>(28, "Level");
        scene->load();
        return scene;
    }

    static void place(views::scene::MbsScene& scene, const std::vector<Placement>& placements)
    {
        auto& list = scene.createActorInstances(static_cast<int32_t>(placements.size()));
        for (const Placement& p : placements) {
            auto& a = list.getNextObject();
            a.setAid(p.aid);
            a.setId(p.type);
            a.setScaleX(p.scaleX);
            a.setScaleY(p.scaleY);
            a.setAngle(p.angle);
            a.setGroupID(p.group);
            a.setName("");
        }
    }

    static void addInteractiveLayer(views::scene::MbsScene& scene, Writer& writer, int32_t id)
    {
        auto layer = std::make_shared<views::scene::layers::MbsInteractiveLayer>(writer);
        layer->allocateNew();
        layer->setId(id);
        layer->setName("Main");
        layer->setBlendmode("normal");
        layer->setOpacity(50);
        scene.createLayers(1).writeObject(MbsDynamic(std::shared_ptr<mbs::core::MbsObject>(layer)));
    }

    AssetFolder folder;
};

TEST_F(SceneFiles, PlacedActorsTruncateAnglesFixZeroScalesAndTakeTheirTypesGroup)
{
    TraceCapture trace;
    auto scene = load([](views::scene::MbsScene& s, Writer&) {
        place(s, {{1, 17, 0, 3, 89.9}, {2, 17, 2, 3, -89.9}, {3, 99}});
    });
    ASSERT_EQ(scene->actors.size(), 2u);
    const ActorInstance& first = *scene->actors.at(1);
    EXPECT_EQ(first.scaleX, 1);
    EXPECT_EQ(first.scaleY, 1);
    EXPECT_EQ(first.angle, 89);
    EXPECT_EQ(first.groupID, 7);
    ASSERT_TRUE(first.actorType);
    EXPECT_EQ(first.actorType->name, "Walker");
    const ActorInstance& second = *scene->actors.at(2);
    EXPECT_EQ(second.scaleX, 2);
    EXPECT_EQ(second.scaleY, 3);
    EXPECT_EQ(second.angle, -89);
    EXPECT_TRUE(trace.contains("placed actor 3 in scene 28 names actor type 99, which doesn't exist"));
}

TEST_F(SceneFiles, TheRawTileLayerFillsCellsRowByRowAndMarksSolidTiles)
{
    RawBytes raw;
    raw.i32(24).i32(5).i32(0).run(0, -1, 0, 2).run(-1, 7, 4, 4);
    auto scene = load([](views::scene::MbsScene& s, Writer& w) {
        s.setDepth(1);
        addInteractiveLayer(s, w, 5);
    }, raw.bytes);
    ASSERT_EQ(scene->layers.count(5), 1u);
    const LayerDef& layer = scene->layers.at(5);
    EXPECT_DOUBLE_EQ(layer.opacity, 0.5);
    ASSERT_TRUE(layer.tiles);
    const RawTileLayer& tiles = *layer.tiles;
    EXPECT_EQ(tiles.name, "Main");
    ASSERT_EQ(tiles.numCols, 3);
    ASSERT_EQ(tiles.numRows, 2);
    EXPECT_FALSE(tiles.tileAt(0, 0));
    EXPECT_FALSE(tiles.tileAt(0, 1));
    for (auto [row, col] : {std::pair{0, 2}, {1, 0}, {1, 1}, {1, 2}}) {
        ASSERT_TRUE(tiles.tileAt(row, col));
        EXPECT_EQ(tiles.tileAt(row, col)->tileID, 4);
        EXPECT_EQ(tiles.autotileData[row][col], 0);
        EXPECT_TRUE(tiles.grid->getTile(col, row));
    }
    EXPECT_FALSE(tiles.grid->getTile(0, 0));
    EXPECT_FALSE(tiles.grid->getTile(1, 0));
}

TEST_F(SceneFiles, RawRunsKeepAutotileValuesAnimatedTilesOnceAndTheirLayerIds)
{
    RawBytes raw;
    raw.i32(24).i32(16).i32(9).i32(0).run(-13, 7, 2, 2).run(12, 7, 3, 1);
    raw.i32(2).i32(0).run(0, 7, 2, 6);
    auto scene = load([](views::scene::MbsScene& s, Writer&) { s.setDepth(2); }, raw.bytes);
    auto layers = scene->readRawLayers(raw.bytes, 2);
    ASSERT_EQ(layers.size(), 2u);
    const RawTileLayer& nine = *layers.at(9);
    EXPECT_EQ(nine.autotileData[0][0], 12);
    EXPECT_EQ(nine.autotileData[0][2], 12);
    EXPECT_TRUE(nine.tileAt(0, 2));
    EXPECT_FALSE(nine.grid->getTile(2, 0));
    EXPECT_EQ(scene->animatedTiles.size(), 1u);
}

TEST_F(SceneFiles, DamagedRawLayersAreTracedNeverWrittenPastTheGrid)
{
    struct Case {
        const char* what;
        RawBytes raw;
        const char* message;
    };
    std::vector<Case> cases;
    cases.push_back({"runs past the grid", RawBytes().i32(16).i32(5).i32(0).run(0, 7, 4, 30000), "has runs past"});
    cases.push_back({"cut short", RawBytes().i32(400).i32(5).i32(0).run(0, 7, 4, 1), "is cut short"});
    cases.push_back({"no lengths", RawBytes().i16(1), "is cut short"});
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        TraceCapture trace;
        auto scene = load([](views::scene::MbsScene& s, Writer&) { s.setDepth(1); }, c.raw.bytes);
        EXPECT_TRUE(trace.contains(c.message));
    }
    TraceCapture trace;
    auto scene = load([](views::scene::MbsScene& s, Writer& w) {
        s.setDepth(1);
        s.setTileWidth(0);
        addInteractiveLayer(s, w, 5);
    }, RawBytes().i32(16).i32(5).i32(0).run(0, 7, 4, 1).bytes);
    EXPECT_TRUE(trace.contains("its tile layers are left empty"));
    EXPECT_EQ(scene->layers.at(5).tiles->numCols, 0);
}

TEST_F(SceneFiles, MissingFilesAreTraced)
{
    TraceCapture trace;
    auto scene = load([](views::scene::MbsScene& s, Writer& w) { addInteractiveLayer(s, w, 5); }, std::nullopt);
    EXPECT_TRUE(trace.contains("the tile-layer file assets/data/scene-28.scn is missing"));
    EXPECT_EQ(scene->layers.at(5).tiles->numCols, 3);
    trace.clear();
    Scene absent(40, "Nowhere");
    absent.load();
    EXPECT_TRUE(trace.contains("the scene file assets/data/scene-40.mbs is missing"));
    EXPECT_FALSE(absent.loaded);
}

TEST_F(SceneFiles, JointsKeepTheirKindAndAJointToAMissingActorIsLeftOut)
{
    TraceCapture trace;
    auto scene = load([](views::scene::MbsScene& s, Writer& w) {
        place(s, {{1, 17}, {2, 17}});
        auto& joints = s.createJoints(3);
        auto hinge = std::make_shared<views::scene::physics::MbsHingeJoint>(w);
        hinge->allocateNew();
        hinge->setId(3);
        hinge->setActor1(1);
        hinge->setActor2(2);
        hinge->setCollide(true);
        hinge->setLimit(true);
        hinge->setName("");
        joints.writeObject(MbsDynamic(std::shared_ptr<mbs::core::MbsObject>(hinge)));
        auto stick = std::make_shared<views::scene::physics::MbsStickJoint>(w);
        stick->allocateNew();
        stick->setId(4);
        stick->setActor1(1);
        stick->setActor2(8);
        stick->setName("");
        joints.writeObject(MbsDynamic(std::shared_ptr<mbs::core::MbsObject>(stick)));
        joints.writeObject(MbsDynamic(int32_t{5}));
    });
    ASSERT_EQ(scene->joints.size(), 1u);
    const JointDef& hinge = scene->joints.at(3);
    EXPECT_EQ(hinge.kind, JointDef::Kind::Hinge);
    EXPECT_TRUE(hinge.collideConnected);
    EXPECT_TRUE(hinge.enableLimit);
    EXPECT_TRUE(trace.contains("joint 4 joins actor 8, which is not in the scene"));
    EXPECT_TRUE(trace.contains("Error: unsuppported joint type: "));
}

TEST_F(SceneFiles, AtlasesBehavioursAndBackgroundsFollowTheSceneRecord)
{
    auto scene = load([](views::scene::MbsScene& s, Writer& w) {
        auto& members = s.createAtlasMembers(3);
        for (int id : {4, 6, 11}) members.writeInt(id);
        auto& snippets = s.createSnippets(1);
        auto& snippet = snippets.getNextObject();
        snippet.setId(12);
        snippet.setEnabled(true);
        snippet.createProperties(1).getNextObject().setType("int");
        s.setEventSnippetID(12);
        auto& layers = s.createLayers(2);
        for (int32_t color : {0x112233, 0x445566}) {
            auto record = std::make_shared<views::scene::layers::MbsColorBackground>(w);
            record->allocateNew();
            record->setColor(color);
            layers.writeObject(MbsDynamic(std::shared_ptr<mbs::core::MbsObject>(record)));
        }
    });
    EXPECT_EQ(scene->atlases, std::vector<int32_t>{6});
    ASSERT_EQ(scene->behaviorValues.size(), 1u);
    EXPECT_TRUE(scene->behaviorValues.at("12")->values->empty());
    auto background = std::dynamic_pointer_cast<zorvane::models::background::ColorBackground>(scene->colorBackground);
    ASSERT_TRUE(background);
    EXPECT_EQ(background->bgColor, 0x445566);

    auto retaining = load([](views::scene::MbsScene& s, Writer&) {
        s.setRetainAtlases(true);
        s.createAtlasMembers(1).writeInt(6);
    });
    EXPECT_TRUE(retaining->atlases.empty());
}

TEST_F(SceneFiles, SimpleModeRegionsAreBoxesAndTheSceneHasNoWireframes)
{
    Engine::NO_PHYSICS = true;
    auto scene = load([](views::scene::MbsScene& s, Writer& w) {
        auto& regions = s.createRegions(2);
        auto& box = regions.getNextObject();
        box.setId(1);
        box.setName("Box");
        auto poly = std::make_shared<views::shape::MbsPolyRegion>(w);
        poly->allocateNew();
        poly->setWidth(40);
        poly->setHeight(20);
        writePoints(poly->createPoints(4), {{0, 0}, {40, 0}, {40, 20}, {0, 20}});
        box.setShape(MbsDynamic(std::shared_ptr<mbs::core::MbsObject>(poly)));
        auto& round = regions.getNextObject();
        round.setId(2);
        round.setName("Round");
        auto circle = std::make_shared<views::shape::MbsCircle>(w);
        circle->allocateNew();
        circle->setRadius(8);
        round.setShape(MbsDynamic(std::shared_ptr<mbs::core::MbsObject>(circle)));
        auto& outline = s.createTerrain(1).getNextObject();
        writePoints(outline.createPoints(3), {{0, 0}, {10, 0}, {10, 10}});
    });
    EXPECT_EQ(scene->regions.at(1).simpleBounds, (SimpleBounds{0, 0, 40, 20}));
    EXPECT_TRUE(scene->regions.at(1).shapes.empty());
    EXPECT_EQ(scene->regions.at(2).simpleBounds, (SimpleBounds{0, 0, 16, 16}));
    EXPECT_TRUE(scene->wireframes.empty());
}

TEST_F(SceneFiles, PhysicsModeRegionsAreSplitIntoConvexPiecesAndTerrainRegionsInMetres)
{
    TraceCapture trace;
    auto scene = load([](views::scene::MbsScene& s, Writer& w) {
        auto ell = std::make_shared<views::shape::MbsPolyRegion>(w);
        ell->allocateNew();
        ell->setWidth(40);
        ell->setHeight(40);
        writePoints(ell->createPoints(6), {{0, 0}, {40, 0}, {40, 20}, {20, 20}, {20, 40}, {0, 40}});
        auto& region = s.createRegions(1).getNextObject();
        region.setId(1);
        region.setName("Ell");
        region.setShape(MbsDynamic(std::shared_ptr<mbs::core::MbsObject>(ell)));
        auto& terrain = s.createTerrainRegions(1).getNextObject();
        terrain.setId(2);
        terrain.setName("Ground");
        terrain.setX(50);
        terrain.setGroupID(1);
        terrain.setShape(MbsDynamic(std::shared_ptr<mbs::core::MbsObject>(ell)));
    });
    EXPECT_EQ(scene->regions.at(1).shapes.size(), 2u);
    EXPECT_FALSE(scene->regions.at(1).simpleBounds);
    EXPECT_TRUE(trace.contains("THE POLY: "));
    EXPECT_TRUE(trace.contains("40, 40"));
    EXPECT_EQ(scene->terrainRegions.at(2).shapes.size(), 2u);
    EXPECT_DOUBLE_EQ(scene->terrainRegions.at(2).x, 5.0);
}

TEST_F(SceneFiles, ReloadingGivesTheSameContent)
{
    RawBytes raw;
    raw.i32(16).i32(5).i32(0).run(0, 7, 4, 3);
    auto scene = load([](views::scene::MbsScene& s, Writer& w) {
        s.setDepth(1);
        place(s, {{1, 17}});
        addInteractiveLayer(s, w, 5);
    }, raw.bytes);
    scene->unload();
    EXPECT_TRUE(scene->actors.empty());
    scene->load();
    EXPECT_EQ(scene->actors.size(), 1u);
    EXPECT_TRUE(scene->layers.at(5).tiles->tileAt(0, 2));
}

} // namespace
