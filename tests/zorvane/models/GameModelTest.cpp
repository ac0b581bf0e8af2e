#include <gtest/gtest.h>

#include "support/data/GameFiles.h"
#include "zorvane/Data.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/Engine.h"
#include "zorvane/models/GameModel.h"
#include "zorvane/models/Scene.h"

namespace {

using namespace testdata;
using zorvane::Data;
using zorvane::Engine;
using zorvane::models::GameModel;

void writeGame(const AssetFolder& folder, std::vector<int32_t> groups, std::vector<std::pair<int32_t, int32_t>> pairs)
{
    folder.writeEmptyGame();
    folder.write(Data::GAME_FILE, gameFile([&](views::game::MbsGame& game, Writer&) {
                     auto& groupList = game.createGroups(static_cast<int32_t>(groups.size()));
                     for (int32_t id : groups) {
                         auto& group = groupList.getNextObject();
                         group.setId(id);
                         group.setName("Group" + std::to_string(id));
                     }
                     auto& pairList = game.createCgroups(static_cast<int32_t>(pairs.size()));
                     for (auto [a, b] : pairs) {
                         auto& pair = pairList.getNextObject();
                         pair.setGroup1(a);
                         pair.setGroup2(b);
                     }
                 }));
}

std::vector<std::vector<bool>> matrixOf(const GameModel& model)
{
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
    EXPECT_EQ(matrixOf(model), std::vector<std::vector<bool>>(4, std::vector<bool>(4, false)));
    EXPECT_TRUE(model.groupsCollidesWith.empty());
    EXPECT_FALSE(Data::get().gameMbs);
}

TEST(GameModel, PairsAreEnteredBothWaysIntoAMatrixSizedByTheLargestGroup)
{
    AssetFolder folder;
    writeGame(folder, {4, 9}, {{4, 0}, {9, 9}, {3, 3}});
    GameModel& model = GameModel::get();
    auto matrix = matrixOf(model);
    ASSERT_EQ(matrix.size(), 10u);
    for (int a = 0; a < 10; ++a) {
        for (int b = 0; b < 10; ++b) {
            const bool expected = (a == 4 && b == 0) || (a == 0 && b == 4) || (a == 9 && b == 9) || (a == 3 && b == 3);
            EXPECT_EQ(matrix[a][b], expected) << a << "," << b;
        }
    }
    using Partners = std::map<int32_t, std::vector<int32_t>>;
    EXPECT_EQ(model.groupsCollidesWith, (Partners{{4, {0}}, {0, {4}}, {9, {9, 9}}, {3, {3, 3}}}));
}

TEST(GameModel, InSimpleModeEveryGroupIsPairedWithTheRegions)
{
    AssetFolder folder;
    Engine::NO_PHYSICS = true;
    writeGame(folder, {4, 5}, {});
    GameModel& model = GameModel::get();
    std::vector<std::pair<int32_t, int32_t>> pairs;
    for (const auto& p : model.collisionGroups) pairs.emplace_back(p.group1, p.group2);
    EXPECT_EQ(pairs, (std::vector<std::pair<int32_t, int32_t>>{
                         {4, -2}, {5, -2}, {-2, -2}, {0, -2}, {1, -2}, {2, -2}, {3, -2}}));
    EXPECT_EQ(matrixOf(model), std::vector<std::vector<bool>>(6, std::vector<bool>(6, false)));
    EXPECT_EQ(model.groupsCollidesWith.at(4), std::vector<int32_t>{-2});
    EXPECT_EQ(model.groupsCollidesWith.at(-2), (std::vector<int32_t>{4, 5, -2, -2, 0, 1, 2, 3}));
}

TEST(GameModel, PairsNamingGroupsOutsideTheMatrixAreTracedAndKeptOnlyAsPartners)
{
    AssetFolder folder;
    writeGame(folder, {4}, {{4, 12}, {-7, 0}});
    zorvane::lang::TraceCapture trace;
    GameModel& model = GameModel::get();
    EXPECT_TRUE(trace.contains("(4, 12) names a group outside the game's groups"));
    EXPECT_TRUE(trace.contains("(-7, 0) names a group outside the game's groups"));
    EXPECT_EQ(matrixOf(model).size(), 5u);
    EXPECT_EQ(model.groupsCollidesWith.at(12), std::vector<int32_t>{4});
}

TEST(GameModel, TileShapesAtlasesAndAutotileFormatsComeFromTheGameFile)
{
    AssetFolder folder;
    folder.writeEmptyGame();
    folder.write(Data::GAME_FILE, gameFile([](views::game::MbsGame& game, Writer&) {
                     auto& shapes = game.createShapes(2);
                     auto& triangle = shapes.getNextObject();
                     triangle.setId(1);
                     writePoints(triangle.createPoints(3), {{0, 0}, {1, 0}, {1, 1}});
                     auto& line = shapes.getNextObject();
                     line.setId(2);
                     writePoints(line.createPoints(2), {{0, 0}, {1, 0}});
                     auto& atlases = game.createAtlases(2);
                     for (int i = 0; i < 2; ++i) {
                         auto& atlas = atlases.getNextObject();
                         atlas.setId(i + 1);
                         atlas.setName("A");
                         atlas.setAllScenes(i == 0);
                         auto& members = atlas.createMembers(2);
                         members.writeInt(8);
                         members.writeInt(3);
                     }
                     auto& format = game.createAutotileFormats(1).getNextObject();
                     format.setId(7);
                     format.setName("Walls");
                     auto& corners = format.createCorners(3);
                     for (int i = 0; i < 3; ++i) corners.getNextObject().getTopLeft().setX(i);
                     auto& flags = format.createFlags(4);
                     for (int k : {2, 0, 7, -1}) flags.writeInt(k);
                 }));
    zorvane::lang::TraceCapture trace;
    GameModel& model = GameModel::get();
    ASSERT_EQ(model.shapes.count(1), 1u);
    const b2PolygonShape& triangle = model.shapes.at(1);
    ASSERT_EQ(triangle.m_count, 3);
    EXPECT_EQ(triangle.m_vertices[1], b2Vec2(3.1f, 0));
    EXPECT_EQ(triangle.m_vertices[2], b2Vec2(3.1f, 3.1f));
    EXPECT_EQ(model.shapes.count(2), 0u);
    EXPECT_TRUE(trace.contains("tile collision shape 2 is skipped"));

    EXPECT_TRUE(model.atlases.at(1).active);
    EXPECT_FALSE(model.atlases.at(2).active);
    EXPECT_EQ(model.atlases.at(2).members, (std::vector<int32_t>{8, 3}));

    auto format = model.autotileFormats.at(7);
    EXPECT_TRUE(trace.contains("lists 4 neighbour masks instead of 256"));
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
    folder.writeEmptyGame();
    folder.write(Data::SCENES_FILE, sceneListFile({{0, "Title"}, {28, "Level"}, {0, "Again"}}));
    GameModel& model = GameModel::get();
    model.loadScenes();
    ASSERT_EQ(model.scenes.size(), 2u);
    EXPECT_EQ(model.scenes.at(0)->name, "Again");
    EXPECT_FALSE(model.scenes.at(28)->loaded);
    EXPECT_FALSE(Data::get().sceneListMbs);
}

} // namespace
