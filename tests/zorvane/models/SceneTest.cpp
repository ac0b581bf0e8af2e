/*
 * Writes scene files into an asset folder, loads them through Scene::load and checks the actors,
 * tile layers, joints, regions and backgrounds that come out, along with the traced messages. A
 * scene is described with the builder's types and turned into bytes, or filled by hand through
 * MbsWriter where the builder would refuse the content. The load helpers end in loadFiles, which
 * writes the files for scene 28 and loads a new Scene from them. The game data has to be in place
 * before that, because placements, tiles and atlases are looked up in it. A TraceCapture has to
 * exist before the load whose messages it is to hold.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "mbs/io/MbsWriter.h"
#include "support/data/AssetFolder.h"
#include "tools/builder/DataFiles.h"
#include "tools/builder/TileLayerFile.h"
#include "zorvane/io/mbs/AllViews.h"
#include "zorvane/Data.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/Engine.h"
#include "zorvane/models/GameModel.h"
#include "zorvane/models/Scene.h"
#include "zorvane/models/background/ImageBackground.h"

namespace scene_test {

namespace {

using namespace testdata;
namespace builder = tools::builder;
namespace views = zorvane::io::mbs;
using mbs::io::MbsDynamic;
using zorvane::Data;
using zorvane::lang::TraceCapture;
using zorvane::Engine;
using zorvane::models::GameModel;
using zorvane::models::Scene;
using namespace zorvane::models::scene;

// One actor to place in a scene. The default group 5 differs from the Walker type's group 7, so a
// test can tell which of the two the loaded actor took.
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
        builder::Game game;
        // Atlas 4 belongs to every scene and atlas 6 does not; the atlas test relies on the
        // difference.
        for (int id : {4, 6}) game.atlases.push_back({.id = id, .name = "Atlas", .allScenes = id == 4});
        builder::ActorType& walker = game.actorTypes.emplace_back(unatlasedResource<builder::ActorType>(17, "Walker"));
        walker.groupID = 7;
        walker.bodyType = 2;
        builder::Tileset& ground = game.tilesets.emplace_back(unatlasedResource<builder::Tileset>(7, "Ground"));
        ground.across = 4;
        ground.down = 4;
        for (int id : {4, 2, 3}) {
            // A collision of -1 leaves tile 3 without a shape, so it is drawn but not solid. Two
            // durations make two frames, which is what makes tile 2 animated.
            ground.tiles.push_back({.id = id, .collision = id == 3 ? -1 : 0,
                                    .durations = id == 2 ? std::vector<int32_t>{100, 100} : std::vector<int32_t>{100}});
        }
        // The files are written before GameModel::get(), which reads the game from them. It is
        // called for that effect, and its result is not needed here.
        folder.writeData(game);
        GameModel::get();
    }

    // Scene 28: three tiles of 32 pixels across, two down.
    static builder::Scene level()
    {
        builder::Scene s;
        s.id = 28;
        s.width = 96;
        s.height = 64;
        return s;
    }

    // Loads the scene beside the raw tile-layer file the builder writes for it.
    std::shared_ptr<Scene> load(const builder::Scene& s) { return load(s, builder::tileLayerFile(s)); }

    // Loads the scene beside the given raw tile-layer file, or with none.
    std::shared_ptr<Scene> load(const builder::Scene& s, const std::optional<std::vector<uint8_t>>& raw)
    {
        return loadFiles(builder::sceneFile(s), raw);
    }

    // Writes the record and, if given, the tile layers under the names that scene 28 looks for,
    // then loads a new Scene. Calls within one test overwrite the same files. Without a value for
    // raw no tile-layer file is written, whereas an empty vector writes a file of no bytes.
    std::shared_ptr<Scene> loadFiles(const std::vector<uint8_t>& record, const std::optional<std::vector<uint8_t>>& raw)
    {
        folder.write("assets/data/scene-28.mbs", record);
        if (raw) folder.write("assets/data/scene-28.scn", *raw);
        auto scene = std::make_shared<Scene>(28, "Level");
        scene->load();
        return scene;
    }

    // A record of the level's size for what the builder rightly refuses to write, filled by hand.
    static std::vector<uint8_t> handWrittenScene(const std::function<void(views::scene::MbsScene&, mbs::io::MbsWriter&)>& fill)
    {
        mbs::io::MbsWriter writer(views::Typedefs::get());
        auto scene = std::make_shared<views::scene::MbsScene>(writer);
        // The record is allocated before its fields are set, and fill has to finish before the
        // root is set and the bytes are taken.
        scene->allocateNew();
        scene->setEventSnippetID(-1);
        // 96 x 64 pixels with tiles of 32 give the same 3 x 2 grid as level().
        scene->setWidth(96);
        scene->setHeight(64);
        scene->setTileWidth(32);
        scene->setTileHeight(32);
        fill(*scene, writer);
        writer.setRoot(std::shared_ptr<mbs::core::MbsObject>(scene));
        return writer.toBytes();
    }

    // Placements are added in the given order and repeated IDs are kept, so that the loader and
    // not this helper has to settle duplicates.
    static void place(builder::Scene& scene, const std::vector<Placement>& placements)
    {
        for (const Placement& p : placements) {
            scene.actors.push_back({.aid = p.aid, .type = p.type, .angle = p.angle, .scaleX = p.scaleX,
                                    .scaleY = p.scaleY, .groupID = p.group});
        }
    }

    // Opacity is a percentage in the builder and a fraction once loaded: 50 becomes 0.5.
    static builder::Layer interactiveLayer(int32_t id) { return {.id = id, .name = "Main", .opacity = 50}; }

    AssetFolder folder;
};

TEST_F(SceneFiles, PlacedActorsTruncateAnglesFixZeroScalesAndTakeTheirTypesGroup)
{
    TraceCapture trace;
    builder::Scene s = level();
    // The first actor has one zero scale, the second has none, and the third names a type that the
    // game data lacks.
    place(s, {{1, 17, 0, 3, 89.9}, {2, 17, 2, 3, -89.9}, {3, 99}});
    auto scene = load(s);
    ASSERT_EQ(scene->actors.size(), 2u);
    const ActorInstance& first = scene->actors.at(1);
    EXPECT_EQ(first.scaleX, 1);
    // A zero in either scale resets both, so the 3 given for y is lost as well.
    EXPECT_EQ(first.scaleY, 1);
    EXPECT_EQ(first.angle, 89);
    // The placement said 5; the type's group 7 wins.
    EXPECT_EQ(first.groupID, 7);
    ASSERT_TRUE(first.actorType);
    EXPECT_EQ(first.actorType->name, "Walker");
    const ActorInstance& second = scene->actors.at(2);
    EXPECT_EQ(second.scaleX, 2);
    EXPECT_EQ(second.scaleY, 3);
    // Truncation goes towards zero. Rounding down would give -90.
    EXPECT_EQ(second.angle, -89);
    EXPECT_TRUE(trace.contains("placed actor 3 in scene 28 names actor type 99, which doesn't exist"));
}

TEST_F(SceneFiles, PlacedActorsComeInIDOrderAndARepeatedIDKeepsItsLastPlacement)
{
    builder::Scene s = level();
    // The scale tells the placements of one ID apart; the last of ID 5 names no actor type.
    place(s, {{9, 17, 1}, {3, 17, 2}, {9, 17, 3}, {5, 17, 4}, {5, 99, 5}});
    auto scene = load(s);
    std::vector<std::pair<int32_t, double>> placed;
    for (const ActorInstance& p : scene->actors) placed.emplace_back(p.elementID, p.scaleX);
    // ID 9 keeps its last placement, with scale 3. ID 5 keeps scale 4, because its later placement
    // names type 99, is dropped and so replaces nothing.
    EXPECT_EQ(placed, (std::vector<std::pair<int32_t, double>>{{3, 2}, {5, 4}, {9, 3}}));
}

TEST_F(SceneFiles, TheRawTileLayerFillsCellsRowByRowAndMarksSolidTiles)
{
    builder::Scene s = level();
    s.layers.push_back(interactiveLayer(5));
    // A run is autotile, tileset, tile and length. Tileset -1 leaves two cells empty, then four
    // cells of tile 4 start at row 0, column 2 and go on through row 1.
    s.tileLayers.push_back({.layerID = 5, .runs = {{0, -1, 0, 2}, {-1, 7, 4, 4}}});
    auto scene = load(s);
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
        // A negative autotile value is stored as -(value + 1), so the run's -1 reads 0.
        EXPECT_EQ(tiles.autotileData[row][col], 0);
        // The grid takes column before row, the other way round from tileAt.
        EXPECT_TRUE(tiles.grid->getTile(col, row));
    }
    EXPECT_FALSE(tiles.grid->getTile(0, 0));
    EXPECT_FALSE(tiles.grid->getTile(1, 0));
}

TEST_F(SceneFiles, RawRunsKeepAutotileValuesAnimatedTilesOnceAndTheirLayerIds)
{
    builder::Scene s = level();
    // -13 is stored as -(-13 + 1) = 12, so both runs end with the same autotile value although
    // they are written differently.
    s.tileLayers.push_back({.layerID = 9, .runs = {{-13, 7, 2, 2}, {12, 7, 3, 1}}});
    s.tileLayers.push_back({.layerID = 2, .runs = {{0, 7, 2, 6}}});
    const std::vector<uint8_t> raw = builder::tileLayerFile(s);
    auto scene = load(s, raw);
    // The scene has no layer records here, so the tile layers are read directly from the bytes and
    // looked up by layer id. The second argument is how many layers to read.
    auto layers = scene->readRawLayers(raw, 2);
    ASSERT_EQ(layers.size(), 2u);
    const RawTileLayer& nine = *layers.at(9);
    EXPECT_EQ(nine.autotileData[0][0], 12);
    EXPECT_EQ(nine.autotileData[0][2], 12);
    EXPECT_TRUE(nine.tileAt(0, 2));
    // Tile 3 is present but has no collision shape, so its cell is not marked solid.
    EXPECT_FALSE(nine.grid->getTile(2, 0));
    // Tile 2 fills eight cells over two layers, and the bytes are read twice, once by load and
    // once here, yet it is listed once.
    EXPECT_EQ(scene->animatedTiles.size(), 1u);
}

TEST_F(SceneFiles, RawRunsOfEveryKindFillAWideLayerCellForCell)
{
    // 130 columns (three grid words a row) and 3 rows; runs of 1 to 70 cells of no tileset,
    // tiles 0 to 5 of tileset 7 (only 2, 3 and 4 exist; 2 and 4 are solid) and an unknown
    // tileset, in a seeded order. Each cell must show what a plain cell-by-cell reading gives.
    builder::Scene s = level();
    s.width = 130 * 32;
    s.height = 3 * 32;
    builder::TileLayer& layer = s.tileLayers.emplace_back();
    layer.layerID = 5;
    // What a cell should show after loading. An empty cell has autotile 0, whatever value its run
    // carried.
    struct Cell {
        int tile = -1; // -1: empty
        int autotile = 0;
    };
    std::vector<Cell> expected;
    // A fixed seed gives the same runs each time, so a failure can be repeated. The unsigned
    // arithmetic wraps by definition.
    uint32_t seed = 99;
    while (expected.size() < 130 * 3) {
        seed = seed * 1664525u + 1013904223u;
        // About one run in seven is long, 20 to 70 cells, and can cross the border between grid
        // words or rows; the others are 1 to 4 cells.
        const int16_t length = static_cast<int16_t>(seed % 7 == 0 ? 20 + seed % 51 : 1 + seed % 4);
        const int pick = static_cast<int>(seed >> 24) % 9;
        // Pick 0 is no tileset, 1 is the unknown tileset 3, and 2 to 8 are tileset 7 with tile
        // pick - 3. So pick 7 gives tile 4, which is shown, and pick 3 gives tile 0, which does
        // not exist and must read as empty.
        const int16_t tileset = pick == 0 ? -1 : pick == 1 ? 3 : 7;
        const int16_t tile = static_cast<int16_t>(pick == 0 ? -1 : pick - 3);
        const int16_t autotile = static_cast<int16_t>(static_cast<int>(seed >> 16) % 40 - 20);
        layer.runs.push_back({.autotile = autotile, .tileset = tileset, .tile = tile, .length = length});
        const bool shown = tileset == 7 && tile >= 2 && tile <= 4;
        // The last run may be longer than what is left of the 390 cells. It is written at full
        // length but expected only up to the grid's end. Negative autotiles are converted as the
        // loader does it: -20 becomes 19.
        for (int16_t i = 0; i < length && expected.size() < 130 * 3; ++i)
            expected.push_back({shown ? tile : -1, shown ? (autotile < 0 ? -(autotile + 1) : autotile) : 0});
    }
    const std::vector<uint8_t> raw = builder::tileLayerFile(s);
    // The Scene is a temporary that is gone after this statement; the returned map keeps the
    // layers.
    auto layers = load(s, raw)->readRawLayers(raw, 1);
    ASSERT_EQ(layers.count(5), 1u);
    const RawTileLayer& tiles = *layers.at(5);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 130; ++col) {
            SCOPED_TRACE(testing::Message() << "row " << row << ", column " << col);
            const Cell& cell = expected[size_t(row * 130 + col)];
            const TilePtr tile = tiles.tileAt(row, col);
            EXPECT_EQ(tile ? tile->tileID : -1, cell.tile);
            EXPECT_EQ(tiles.autotileData[size_t(row)][size_t(col)], cell.autotile);
            EXPECT_EQ(tiles.grid->getTile(col, row), cell.tile == 2 || cell.tile == 4);
        }
    }
}

TEST_F(SceneFiles, DamagedRawLayersAreTracedNeverWrittenPastTheGrid)
{
    // One block of one run, as the builder writes it; the damage is made to its bytes.
    builder::Scene s = level();
    // The grid has 6 cells, so a run of 30000 would go far past it.
    s.tileLayers.push_back({.layerID = 5, .runs = {{0, 7, 4, 30000}}});
    const std::vector<uint8_t> pastTheGrid = builder::tileLayerFile(s);
    s.tileLayers[0].runs[0].length = 1;
    std::vector<uint8_t> cutShort = builder::tileLayerFile(s);
    // The length is stored high byte first: 0x0190 is 1 * 256 + 144 = 400, much more than the
    // single run that follows.
    cutShort[2] = 0x01; // the block's length now says 400 bytes
    cutShort[3] = 0x90;
    struct Case {
        const char* what;
        std::vector<uint8_t> raw;
        const char* message;
    };
    const Case cases[] = {{"runs past the grid", pastTheGrid, "has runs past"},
                          {"cut short", cutShort, "is cut short"},
                          {"no lengths", {0x00, 0x01}, "is cut short"}};
    // The third case has two bytes, too few even for the length of a block.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TraceCapture trace;
        auto scene = load(s, c.raw);
        EXPECT_TRUE(trace.contains(c.message));
    }
    {
        // The cells after the last whole run are empty, as in a new layer.
        TraceCapture trace;
        auto cut = load(s, cutShort)->readRawLayers(cutShort, 1);
        ASSERT_EQ(cut.count(5), 1u);
        const RawTileLayer& tiles = *cut.at(5);
        // The one complete run, of a single cell, is still read although its block is cut short.
        ASSERT_TRUE(tiles.tileAt(0, 0));
        for (auto [row, col] : {std::pair{0, 1}, {0, 2}, {1, 0}, {1, 2}}) {
            EXPECT_FALSE(tiles.tileAt(row, col));
            EXPECT_EQ(tiles.autotileData[row][col], 0);
            EXPECT_FALSE(tiles.grid->getTile(col, row));
        }
    }
}

TEST_F(SceneFiles, ASceneOfSizeZeroIsRefusedByTheGridInItsOwnWords)
{
    struct Case {
        const char* what;
        int32_t tileWidth;
        int32_t tileHeight;
        int32_t width;
        const char* message;
    };
    const Case cases[] = {
        {"tile width 0", 0, 32, 96, "Illegal Grid, sizes cannot be 0."},
        {"tile height 0", 32, 0, 96, "Illegal Grid, sizes cannot be 0."},
        {"scene width 0", 32, 32, 0, "Illegal Grid, sizes cannot be 0."},
        // Negative sizes the grid takes; the reader refuses them itself.
        {"negative tile width", -32, 32, 96, "Error: scene 28 is 96 x 64 with tiles of -32 x 32; its tile layers are left empty."},
    };
    // Each row breaks one size and leaves the others valid, so the message can be put down to that
    // size.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        builder::Scene s = level();
        s.tileLayers.push_back({.layerID = 5, .runs = {{0, 7, 4, 3}}});
        s.layers.push_back(interactiveLayer(5));
        s.tileWidth = c.tileWidth;
        s.tileHeight = c.tileHeight;
        s.width = c.width;
        TraceCapture trace;
        auto scene = load(s);
        // The whole list of lines is compared, so a second message would fail as well as a missing
        // one.
        EXPECT_EQ(trace.lines(), std::vector<std::string>{c.message});
        // The layer still has a tile layer object, one with no columns, and not a null pointer.
        EXPECT_EQ(scene->layers.at(5).tiles->numCols, 0);
    }
}

TEST_F(SceneFiles, MissingFilesAreTraced)
{
    TraceCapture trace;
    builder::Scene s = level();
    s.layers.push_back(interactiveLayer(5));
    auto scene = load(s, std::nullopt);
    EXPECT_TRUE(trace.contains("the tile-layer file assets/data/scene-28.scn is missing"));
    // Without the file the layer still gets an empty grid of the scene's size, 96 / 32 = 3
    // columns. That differs from a refused size, where there are 0.
    EXPECT_EQ(scene->layers.at(5).tiles->numCols, 3);
    trace.clear();
    // No record was written for scene 40, so there is nothing to load and the scene stays
    // unloaded.
    Scene absent(40, "Nowhere");
    absent.load();
    EXPECT_TRUE(trace.contains("the scene file assets/data/scene-40.mbs is missing"));
    EXPECT_FALSE(absent.loaded);
}

TEST_F(SceneFiles, AFolderInPlaceOfTheSceneFilesIsAMissingFile)
{
    TraceCapture trace;
    // A folder with the file's name passes a plain check for existence, so the loader must tell
    // files from folders before it reads.
    std::filesystem::create_directories(std::filesystem::path(folder.path()) / "assets/data/scene-17.mbs");
    Scene title(17, "Title");
    title.load();
    EXPECT_TRUE(trace.contains("the scene file assets/data/scene-17.mbs is missing"));
    EXPECT_FALSE(title.loaded);

    builder::Scene s = level();
    s.layers.push_back(interactiveLayer(5));
    std::filesystem::create_directories(std::filesystem::path(folder.path()) / "assets/data/scene-28.scn");
    // Passing no raw bytes keeps loadFiles from writing to the path that the folder now occupies.
    auto scene = load(s, std::nullopt);
    EXPECT_TRUE(trace.contains("the tile-layer file assets/data/scene-28.scn is missing"));
    // The scene record alone is enough for the scene to count as loaded; the tile-layer file is
    // not.
    EXPECT_TRUE(scene->loaded);
}

TEST_F(SceneFiles, JointsKeepTheirKindAndAJointToAMissingActorIsLeftOut)
{
    TraceCapture trace;
    // The third joint slot holds a plain number, which no joint description can make.
    auto file = handWrittenScene([](views::scene::MbsScene& s, mbs::io::MbsWriter& w) {
        auto& actors = s.createActorInstances(2);
        // Actors 1 and 2 are the ones the scene has. The hinge joins both of them, while the stick
        // names actor 8.
        for (int32_t aid : {1, 2}) {
            auto& a = actors.getNextObject();
            a.setAid(aid);
            a.setId(17);
            a.setScaleX(1);
            a.setScaleY(1);
            a.setGroupID(5);
            a.setName("");
        }
        auto& joints = s.createJoints(3);
        // The joint slots can hold different kinds of record, so each joint is made on its own and
        // then written into its slot as a dynamic value.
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
    auto scene = loadFiles(file, std::vector<uint8_t>{});
    ASSERT_EQ(scene->joints.size(), 1u);
    // Joints are looked up by their own id, 3, and not by their slot.
    const JointDef& hinge = scene->joints.at(3);
    EXPECT_EQ(hinge.kind, JointDef::Kind::Hinge);
    EXPECT_TRUE(hinge.collideConnected);
    EXPECT_TRUE(hinge.enableLimit);
    EXPECT_TRUE(trace.contains("joint 4 joins actor 8, which is not in the scene"));
    EXPECT_TRUE(trace.contains("Error: unsuppported joint type: "));
}

TEST_F(SceneFiles, AtlasesBehavioursAndBackgroundsFollowTheSceneRecord)
{
    // Two colour backgrounds, which the builder never writes into one scene: the later one counts.
    auto file = handWrittenScene([](views::scene::MbsScene& s, mbs::io::MbsWriter& w) {
        auto& members = s.createAtlasMembers(3);
        // Of these three atlases, 4 already belongs to every scene and 11 is not in the game data,
        // so the scene is left with 6.
        for (int id : {4, 6, 11}) members.writeInt(id);
        auto& snippets = s.createSnippets(1);
        auto& snippet = snippets.getNextObject();
        snippet.setId(12);
        snippet.setEnabled(true);
        // The property has a type and nothing else set, and no value is expected from it below.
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
    auto scene = loadFiles(file, std::vector<uint8_t>{});
    EXPECT_EQ(scene->atlases, std::vector<int32_t>{6});
    ASSERT_EQ(scene->behaviorValues.size(), 1u);
    // Behaviours are looked up by the snippet's id written as text.
    EXPECT_TRUE(scene->behaviorValues.at("12")->values->empty());
    auto background = std::dynamic_pointer_cast<zorvane::models::background::ColorBackground>(scene->colorBackground);
    ASSERT_TRUE(background);
    EXPECT_EQ(background->bgColor, 0x445566);

    builder::Scene retained = level();
    // Atlas 6 is listed as a member as before, but with retainAtlases set the scene's own list
    // must stay empty.
    retained.retainAtlases = true;
    retained.atlasMembers = {6};
    auto retaining = load(retained);
    EXPECT_TRUE(retaining->atlases.empty());
}

TEST_F(SceneFiles, SimpleModeRegionsAreBoxesAndTheSceneHasNoWireframes)
{
    // This has to be set before the load, because the loader chooses between boxes and shapes
    // while it reads the regions.
    Engine::NO_PHYSICS = true;
    builder::Scene s = level();
    s.regions.push_back({.id = 1, .name = "Box", .shape = builder::Shape::box(0, 0, 40, 20)});
    s.regions.push_back({.id = 2, .name = "Round", .shape = builder::Shape::circle(0, 0, 8)});
    s.terrain.push_back({.points = {{0, 0}, {10, 0}, {10, 10}}});
    auto scene = load(s);
    EXPECT_EQ(scene->regions.at(1).simpleBounds, (SimpleBounds{0, 0, 40, 20}));
    EXPECT_TRUE(scene->regions.at(1).shapes.empty());
    // A circle of radius 8 is reduced to the square around it, 16 x 16.
    EXPECT_EQ(scene->regions.at(2).simpleBounds, (SimpleBounds{0, 0, 16, 16}));
    EXPECT_TRUE(scene->wireframes.empty());
}

TEST_F(SceneFiles, PhysicsModeRegionsAreSplitIntoConvexPiecesAndTerrainRegionsInMetres)
{
    TraceCapture trace;
    // An L of 40 x 40 with an inward corner at (20, 20). It is not convex, and two pieces are the
    // fewest that can cover it.
    const builder::Shape ell{.points = {{0, 0}, {40, 0}, {40, 20}, {20, 20}, {20, 40}, {0, 40}}};
    builder::Scene s = level();
    s.regions.push_back({.id = 1, .name = "Ell", .shape = ell});
    builder::TerrainRegion& terrain = s.terrainRegions.emplace_back();
    terrain.id = 2;
    terrain.name = "Ground";
    terrain.x = 50;
    terrain.groupID = 1;
    terrain.shape = ell;
    auto scene = load(s);
    EXPECT_EQ(scene->regions.at(1).shapes.size(), 2u);
    // With physics on, the shapes describe the region and the simple bounds stay unset, the
    // reverse of the simple mode.
    EXPECT_FALSE(scene->regions.at(1).simpleBounds);
    EXPECT_TRUE(trace.contains("THE POLY: "));
    EXPECT_TRUE(trace.contains("40, 40"));
    EXPECT_EQ(scene->terrainRegions.at(2).shapes.size(), 2u);
    // 50 pixels are 5 metres, at 10 pixels a metre.
    EXPECT_DOUBLE_EQ(scene->terrainRegions.at(2).x, 5.0);
}

TEST_F(SceneFiles, ReloadingGivesTheSameContent)
{
    builder::Scene s = level();
    place(s, {{1, 17}});
    s.layers.push_back(interactiveLayer(5));
    s.tileLayers.push_back({.layerID = 5, .runs = {{0, 7, 4, 3}}});
    auto scene = load(s);
    // Unloading empties the scene but leaves the files in the folder, so the same object can be
    // loaded again from them.
    scene->unload();
    EXPECT_TRUE(scene->actors.empty());
    scene->load();
    EXPECT_EQ(scene->actors.size(), 1u);
    // The run of three fills row 0, so column 2 is its last cell and shows that the whole run was
    // read again.
    EXPECT_TRUE(scene->layers.at(5).tiles->tileAt(0, 2));
}

} // namespace

} // namespace scene_test
