/*
 * Writes small game descriptions to an asset folder and checks the model that is built from them:
 * groups, collision pairs, tile shapes, atlases, autotile formats and the scene list. The data has
 * to be written before the first GameModel::get(), because that call builds the model. Flags and
 * trace captures that concern the building are set up before it too. Pairs can be seen in two
 * places, the matrix indexed by group id and the partner lists, and the tests compare both.
 */
#include <gtest/gtest.h>

#include "support/data/AssetFolder.h"
#include "tools/builder/GameDescription.h"
#include "zorvane/Data.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/Engine.h"
#include "zorvane/models/GameModel.h"
#include "zorvane/models/Scene.h"
#include "zorvane/models/scene/Tileset.h"

namespace game_model_test {

namespace {

using namespace testdata;
namespace builder = tools::builder;
using zorvane::Data;
using zorvane::Engine;
using zorvane::models::GameModel;

void writeGame(const AssetFolder& folder, std::vector<int32_t> groups, std::vector<std::pair<int32_t, int32_t>> pairs)
{
    builder::Game game;
    for (int32_t id : groups) game.groups.push_back({.id = id, .name = "Group" + std::to_string(id)});
    for (auto [a, b] : pairs) game.cgroups.push_back({.group1 = a, .group2 = b});
    folder.writeData(game);
}

std::vector<std::vector<bool>> matrixOf(const GameModel& model)
{
    // The matrix is static, so the model is not read; taking it as a parameter means that the
    // caller has already built it. The copy into plain vectors can be compared as a whole.
    const auto& matrix = GameModel::collisionMap();
    (void)model;
    std::vector<std::vector<bool>> rows(matrix.size(), std::vector<bool>(matrix.size()));
    for (int a = 0; a < matrix.size(); ++a)
        for (int b = 0; b < matrix.size(); ++b) rows[a][b] = matrix.collides(a, b);
    return rows;
}

TEST(GameModel, AGameWithoutGroupsHasTheBuiltInsAndAnEmptyMatrix)
{
    AssetFolder folder;
    writeGame(folder, {}, {});
    GameModel& model = GameModel::get();
    std::vector<std::pair<int32_t, std::string>> groups;
    for (const auto& g : model.groups) groups.emplace_back(g.ID, g.name);
    EXPECT_EQ(groups, (std::vector<std::pair<int32_t, std::string>>{
                          {-2, "Regions"}, {0, "Players"}, {1, "Terrain"}, {2, "Doodads"}, {3, "Actors"}}));
    // The highest built-in id is 3, which gives 4 rows; the regions' id of -2 has no row.
    EXPECT_EQ(matrixOf(model), std::vector<std::vector<bool>>(4, std::vector<bool>(4, false)));
    EXPECT_TRUE(model.groupsCollidesWith.empty());
    // The raw game data is let go once the model has been built from it.
    EXPECT_FALSE(Data::get().gameMbs);
}

TEST(GameModel, PairsAreEnteredBothWaysIntoAMatrixSizedByTheLargestGroup)
{
    AssetFolder folder;
    writeGame(folder, {4, 9}, {{4, 0}, {9, 9}, {3, 3}});
    GameModel& model = GameModel::get();
    auto matrix = matrixOf(model);
    // The largest id is 9, so there are 10 rows, including rows for ids that no group uses.
    ASSERT_EQ(matrix.size(), 10u);
    for (int a = 0; a < 10; ++a) {
        for (int b = 0; b < 10; ++b) {
            const bool expected = (a == 4 && b == 0) || (a == 0 && b == 4) || (a == 9 && b == 9) || (a == 3 && b == 3);
            EXPECT_EQ(matrix[a][b], expected) << a << "," << b;
        }
    }
    using Partners = std::map<int32_t, std::vector<int32_t>>;
    // A pair is entered once from each side without a check for equal ids, so a group paired with
    // itself lists itself twice.
    EXPECT_EQ(model.groupsCollidesWith, (Partners{{4, {0}}, {0, {4}}, {9, {9, 9}}, {3, {3, 3}}}));
}

TEST(GameModel, InSimpleModeEveryGroupIsPairedWithTheRegions)
{
    AssetFolder folder;
    // Set before the model is built, since the extra pairs are made during the building.
    Engine::NO_PHYSICS = true;
    writeGame(folder, {4, 5}, {});
    GameModel& model = GameModel::get();
    std::vector<std::pair<int32_t, int32_t>> pairs;
    for (const auto& p : model.collisionGroups) pairs.emplace_back(p.group1, p.group2);
    EXPECT_EQ(pairs, (std::vector<std::pair<int32_t, int32_t>>{
                         {4, -2}, {5, -2}, {-2, -2}, {0, -2}, {1, -2}, {2, -2}, {3, -2}}));
    // The regions' id is negative and falls outside the matrix, so these pairs leave it all false
    // and show up only in the partner lists. Groups from the file come first there, then the
    // built-ins.
    EXPECT_EQ(matrixOf(model), std::vector<std::vector<bool>>(6, std::vector<bool>(6, false)));
    EXPECT_EQ(model.groupsCollidesWith.at(4), std::vector<int32_t>{-2});
    EXPECT_EQ(model.groupsCollidesWith.at(-2), (std::vector<int32_t>{4, 5, -2, -2, 0, 1, 2, 3}));
}

TEST(GameModel, PairsNamingGroupsOutsideTheMatrixAreTracedAndKeptOnlyAsPartners)
{
    AssetFolder folder;
    writeGame(folder, {4}, {{4, 12}, {-7, 0}});
    // The messages come while the model is being built, so the capture has to exist before get().
    zorvane::lang::TraceCapture trace;
    GameModel& model = GameModel::get();
    EXPECT_TRUE(trace.contains("(4, 12) names a group outside the game's groups"));
    EXPECT_TRUE(trace.contains("(-7, 0) names a group outside the game's groups"));
    // The largest id is 4, so valid indexes are 0 to 4, and neither 12 nor -7 fits. Group 12 still
    // gets its partner list.
    EXPECT_EQ(matrixOf(model).size(), 5u);
    EXPECT_EQ(model.groupsCollidesWith.at(12), std::vector<int32_t>{4});
}

TEST(GameModel, ATilesetDecodedBeforeTheModelBuildsItAndGetsItsAutotileFormat)
{
    AssetFolder folder;
    builder::Game game;
    builder::AutotileFormat& walls = game.autotileFormats.emplace_back();
    walls.id = 7;
    walls.name = "Walls";
    walls.corners.push_back({});
    walls.flags.assign(256, 0);
    auto& ground = game.tilesets.emplace_back(unatlasedResource<builder::Tileset>(6, "Ground"));
    ground.tiles.push_back({.id = 0, .autotile = 7});
    folder.writeData(game);
    ASSERT_FALSE(GameModel::isBuilt());
    // Fetching the tileset is what builds the model here: its tiles point to autotile formats that
    // the model owns, and the tile and the model must end up with the same object.
    auto tileset = std::dynamic_pointer_cast<zorvane::models::scene::Tileset>(Data::get().resources.get(6));
    ASSERT_TRUE(tileset);
    ASSERT_TRUE(GameModel::isBuilt());
    ASSERT_EQ(tileset->tiles.size(), 1u);
    EXPECT_EQ(tileset->tiles[0]->autotileFormat, GameModel::get().autotileFormats.at(7));
    // Without this check two null pointers would pass the comparison above.
    EXPECT_NE(tileset->tiles[0]->autotileFormat, nullptr);
}

TEST(GameModel, TileShapesAtlasesAndAutotileFormatsComeFromTheGameFile)
{
    AssetFolder folder;
    builder::Game game;
    game.shapes = {{.id = 1, .points = {{0, 0}, {1, 0}, {1, 1}}}, {.id = 2, .points = {{0, 0}, {1, 0}}}};
    for (int i = 0; i < 2; ++i) game.atlases.push_back({.id = i + 1, .name = "A", .members = {8, 3}, .allScenes = i == 0});
    builder::AutotileFormat& walls = game.autotileFormats.emplace_back();
    walls.id = 7;
    walls.name = "Walls";
    // Each corner set carries its own index as topLeft.x, so the checks below can tell which ones
    // were kept and in what order.
    for (int i = 0; i < 3; ++i) walls.corners.push_back({.topLeft = {.x = double(i)}});
    walls.flags = {2, 0, 7, -1};
    folder.writeData(game);
    zorvane::lang::TraceCapture trace;
    GameModel& model = GameModel::get();
    ASSERT_EQ(model.shapes.count(1), 1u);
    const b2PolygonShape& triangle = model.shapes.at(1);
    ASSERT_EQ(triangle.m_count, 3);
    // Shape points are scaled on the way in: 1 in the file becomes 3.1 in the polygon.
    EXPECT_EQ(triangle.m_vertices[1], b2Vec2(3.1f, 0));
    EXPECT_EQ(triangle.m_vertices[2], b2Vec2(3.1f, 3.1f));
    // Two points do not make a polygon, so this shape is left out and traced.
    EXPECT_EQ(model.shapes.count(2), 0u);
    EXPECT_TRUE(trace.contains("tile collision shape 2 is skipped"));

    EXPECT_TRUE(model.atlases.at(1).active);
    EXPECT_FALSE(model.atlases.at(2).active);
    EXPECT_EQ(model.atlases.at(2).members, (std::vector<int32_t>{8, 3}));

    auto format = model.autotileFormats.at(7);
    EXPECT_TRUE(trace.contains("lists 4 neighbour masks instead of 256"));
    // Only corner sets in use are kept, in order of first use. Mask 0 asks for set 2, which
    // becomes entry 0, and mask 1 asks for set 0, which becomes entry 1; set 1 is dropped. Mask 2
    // asks for 7, beyond the three sets, and gets the default entry 0.
    ASSERT_EQ(format->autotileArrayLength, 2);
    EXPECT_EQ(format->animCorners[0]->tl.x, 2);
    EXPECT_EQ(format->animCorners[1]->tl.x, 0);
    EXPECT_EQ(format->animIndex[0], 0);
    EXPECT_EQ(format->animIndex[1], 1);
    EXPECT_EQ(format->animIndex[2], 0);
    EXPECT_EQ(format->defaultAnimationIndex, 0);
}

TEST(GameModel, TheSceneListMakesUnloadedScenes)
{
    AssetFolder folder;
    builder::Game game;
    for (auto [id, name] : {std::pair{0, "Title"}, {28, "Level"}, {0, "Again"}}) {
        builder::Scene& scene = game.scenes.emplace_back();
        scene.id = id;
        scene.name = name;
    }
    folder.writeData(game);
    GameModel& model = GameModel::get();
    model.loadScenes();
    ASSERT_EQ(model.scenes.size(), 2u);
    // Two scenes have the id 0 and the later one wins, which leaves two scenes out of three.
    EXPECT_EQ(model.scenes.at(0)->name, "Again");
    EXPECT_FALSE(model.scenes.at(28)->loaded);
    EXPECT_FALSE(Data::get().sceneListMbs);
}

} // namespace

} // namespace game_model_test
