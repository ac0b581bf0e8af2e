// The level scripts whose logic is all in their row: one class over a table of constants, each
// script knowing the class (the row) it was made as.
#include "scripts/scenes/LevelSceneTable.h"

#include "scripts/frontend/MenuSupport.h"
#include "scripts/scenes/LevelSceneScript.h"
#include "zorvane/Engine.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/lang/ClassRegistry.h"

#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace scripts {
namespace {

using zorvane::lang::Value;

constexpr int LAMP_TYPE = 94;

// A flag the goal of a level sets: every time, or only while it is not yet true.
enum class GoalFlag { None, Always, WhenNotTrue };

// The lists end at their first empty slot (a null name, an id of 0).
struct LevelRow {
    int scene = 0;
    std::array<const char*, 2> opens{};
    const char* flag = nullptr;
    GoalFlag setFlag = GoalFlag::None;
    bool lampsOn = false;
    std::array<int, 6> keepSimulating{}; // placed actor ids, in the order they are kept
    std::array<int, 4> onTop{};          // actor types, the last one ending on top
};

constexpr LevelRow LEVEL_ROWS[] = {
    {.scene = 3, .opens = {"Level_006"}},
    {.scene = 5, .opens = {"Level_006"}},
    {.scene = 6, .opens = {"Level_008"}},
    {.scene = 7, .opens = {"Level_009"}},
    {.scene = 8, .opens = {"Level_013", "Level_011"}},
    {.scene = 9, .opens = {"Level_014"}},
    {.scene = 10, .opens = {"Level_012"}},
    {.scene = 11, .flag = "ArrowButtonOpen01", .setFlag = GoalFlag::Always},
    {.scene = 12, .opens = {"Level_013"}},
    {.scene = 13, .opens = {"Level_014"}},
    {.scene = 14, .opens = {"Level_X_Jump_01"}, .keepSimulating = {445, 446}},
    {.scene = 20, .opens = {"Level_Winter_003", "Level_X_Connected_02"}},
    {.scene = 21, .opens = {"Level_PushHole_001"}},
    {.scene = 24, .opens = {"Level_X_Broken_02"}},
    {.scene = 26, .opens = {"Level_X_PushSpike_02"}, .lampsOn = true},
    {.scene = 29, .opens = {"Level_Winter_002", "Level_X_Connected_01"}},
    {.scene = 30, .opens = {"Level_Winter_003"}},
    {.scene = 31, .opens = {"Level_Winter_002", "Level_X_Connected_01"}},
    {.scene = 32, .opens = {"Level_Teleport_001"}, .onTop = {88}},
    {.scene = 35, .opens = {"Level_Boss_02"}},
    {.scene = 39, .opens = {"Level_Boss_03"}, .flag = "StarButtonOpen01", .setFlag = GoalFlag::WhenNotTrue, .lampsOn = true},
    {.scene = 40, .opens = {"Level_Boss_03"}},
    {.scene = 41, .opens = {"Level_Purple_001"}, .lampsOn = true},
    {.scene = 42, .opens = {"Level_X_MovingTeleport", "Level_EvilTwin_01"}, .lampsOn = true},
    {.scene = 43, .opens = {"Level_Spinner_01"}, .lampsOn = true},
    {.scene = 46, .opens = {"Level_EvilTwin_01", "Level_Rainbow_X2"}, .lampsOn = true},
    {.scene = 47, .opens = {"Level_X_MovingTeleport", "Level_Rotate"}, .lampsOn = true},
    {.scene = 49, .opens = {"Level_Purple_001", "Level_Rotate_02"}, .lampsOn = true},
    {.scene = 50, .opens = {"Level_Boss_04"}, .lampsOn = true},
    {.scene = 51, .opens = {"Level_Spinner_01", "Level_Rotate_02"}, .flag = "StarButtonOpen02", .setFlag = GoalFlag::WhenNotTrue,
     .lampsOn = true},
    {.scene = 54, .opens = {"Level_Boss_01_Winter"}, .keepSimulating = {374, 375, 366, 377, 378, 360}},
    {.scene = 55, .opens = {"Level_Boss_01_Winter"}, .onTop = {448, 47, 444, 442}},
    {.scene = 58, .keepSimulating = {431, 417, 435, 437}},
};

std::vector<std::string> opensOf(const LevelRow& row)
{
    std::vector<std::string> names;
    for (const char* name : row.opens)
        if (name) names.emplace_back(name);
    return names;
}

class LevelTableScript : public LevelSceneScript {
public:
    LevelTableScript(int placeholder, const Value& engine, const LevelRow& row)
        : LevelSceneScript(placeholder, engine, "", opensOf(row)), row(row)
    {
    }

    void init() override
    {
        if (row.lampsOn)
            for (const auto& lamp : menu::liveActorsOfType(LAMP_TYPE)) lamp->setAnimation("On");
        for (int id : row.keepSimulating) {
            if (id == 0) break;
            if (auto actor = getActor(id)) actor->makeAlwaysSimulate();
        }
        auto* engine = zorvane::Engine::engine.get();
        if (row.onTop[0] != 0 && engine) addListener(engine->whenUpdated, zorvane::lang::getMember(shared_from_this(), "_event_Updating"));
    }

    // Each step: the live actors of the row's types to the top of their layers, type by type.
    void _event_Updating(double)
    {
        if (!behaviorEnabled()) return;
        for (int type : row.onTop) {
            if (type == 0) break;
            for (const auto& actor : menu::liveActorsOfType(type)) actor->moveToTop();
        }
    }

protected:
    void afterUnlock() override
    {
        if (row.setFlag == GoalFlag::Always || (row.setFlag == GoalFlag::WhenNotTrue && !menu::gameFlag(row.flag)))
            setGameAttribute(row.flag, Value(true));
    }

private:
    const LevelRow& row; // an entry of the constant table
};

using LevelTableRow = RowOf<LevelTableScript>;

void registerRow(const LevelRow& row)
{
    auto builder = rowClass<LevelTableRow>("SceneEvents_" + std::to_string(row.scene), true,
                                           [&row](const zorvane::lang::Args&) { return std::make_shared<LevelTableRow>(0, Value(), row); });
    if (row.onTop[0] != 0) builder ZV_METHOD(LevelTableRow, _event_Updating);
    builder ZV_METHOD(LevelTableRow, _customEvent_StageUnlock);
    finishClass(builder);
}

} // namespace

void registerLevelSceneTable()
{
    for (const LevelRow& row : LEVEL_ROWS) registerRow(row);
}

} // namespace scripts
