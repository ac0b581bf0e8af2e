// Every level scene's script on a game of its own: what its start does, what its answer to the
// goal's `StageUnlock` marks and opens, and when it saves.
#include "scripts/scenes/LevelScenesGame.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace level_scene_script_test {

using scenetest::LevelScenes;
using scenetest::sceneName;
using zorvane::lang::Value;

namespace {

// Three tests share one table of expectations and one fixture: the table test walks all rows, and
// the others probe the digit rules, the goal flags and the tutorial save. Each follows the same
// path: put game attributes in a known state, enter a scene so that its script starts, delete the
// save file, shout `StageUnlock`, then read the attributes, the map entries and the file. One game
// serves a whole test, so attributes and the save file carry over from scene to scene and must be
// reset before each check. These flag names are the ones a goal can set; a row's `goalFlag` has to
// be among them to be seen.
const char* const GOAL_FLAGS[] = {"ArrowButtonOpen01", "StarButtonOpen01", "StarButtonOpen02"};

// What one scene's script should do. The defaults stand for a script that does nothing extra, so a
// row names only what differs; `scene` and `opens` are given in each.
struct SceneRow {
    int scene;
    // Keys in "LevelsCompleted" whose first digit the goal turns from 0 to 1. They need not be
    // scenes of this small game, as the test puts the entries in the map itself.
    std::vector<const char*> opens;
    const char* goalFlag = nullptr;     // set at the goal
    bool lamps = false;                 // type 94 shows "On" after the start
    std::vector<int> keptSimulating{};  // placed actors kept simulating off screen
    const char* page = nullptr;         // "CurrentLevelSelectScene" after the start
    bool saves = false;                 // the start saves "mySave"
};

const std::vector<SceneRow>& sceneRows()
{
    static const std::vector<SceneRow> rows = {
        {.scene = 1, .opens = {"Level_002", "Level_004"}, .page = "LevelSelect_001"},
        {.scene = 2, .opens = {"Level_003"}, .saves = true},
        {.scene = 3, .opens = {"Level_006"}},
        {.scene = 4, .opens = {"Level_005"}, .saves = true},
        {.scene = 5, .opens = {"Level_006"}},
        {.scene = 6, .opens = {"Level_008"}},
        {.scene = 7, .opens = {"Level_009"}},
        {.scene = 8, .opens = {"Level_013", "Level_011"}},
        {.scene = 9, .opens = {"Level_014"}},
        {.scene = 10, .opens = {"Level_012"}},
        {.scene = 11, .opens = {}, .goalFlag = "ArrowButtonOpen01"},
        {.scene = 12, .opens = {"Level_013"}},
        {.scene = 13, .opens = {"Level_014"}},
        {.scene = 14, .opens = {"Level_X_Jump_01"}, .keptSimulating = {445, 446}},
        {.scene = 20, .opens = {"Level_Winter_003", "Level_X_Connected_02"}},
        {.scene = 21, .opens = {"Level_PushHole_001"}},
        {.scene = 22, .opens = {"Level_X_Broken_01", "Level_X_PushSpike_01"}},
        {.scene = 24, .opens = {"Level_X_Broken_02"}},
        {.scene = 26, .opens = {"Level_X_PushSpike_02"}, .lamps = true},
        {.scene = 29, .opens = {"Level_Winter_002", "Level_X_Connected_01"}},
        {.scene = 30, .opens = {"Level_Winter_003"}},
        {.scene = 31, .opens = {"Level_Winter_002", "Level_X_Connected_01"}},
        {.scene = 32, .opens = {"Level_Teleport_001"}},
        {.scene = 35, .opens = {"Level_Boss_02"}},
        {.scene = 39, .opens = {"Level_Boss_03"}, .goalFlag = "StarButtonOpen01", .lamps = true},
        {.scene = 40, .opens = {"Level_Boss_03"}},
        {.scene = 41, .opens = {"Level_Purple_001"}, .lamps = true},
        {.scene = 42, .opens = {"Level_X_MovingTeleport", "Level_EvilTwin_01"}, .lamps = true},
        {.scene = 43, .opens = {"Level_Spinner_01"}, .lamps = true},
        {.scene = 46, .opens = {"Level_EvilTwin_01", "Level_Rainbow_X2"}, .lamps = true},
        {.scene = 47, .opens = {"Level_X_MovingTeleport", "Level_Rotate"}, .lamps = true},
        {.scene = 49, .opens = {"Level_Purple_001", "Level_Rotate_02"}, .lamps = true},
        {.scene = 50, .opens = {"Level_Boss_04"}, .lamps = true},
        {.scene = 51, .opens = {"Level_Spinner_01", "Level_Rotate_02"}, .goalFlag = "StarButtonOpen02", .lamps = true},
        {.scene = 54, .opens = {"Level_Boss_01_Winter"}, .keptSimulating = {374, 375, 366, 377, 378, 360}},
        {.scene = 55, .opens = {"Level_Boss_01_Winter"}},
        {.scene = 56, .opens = {"Level_Boss_01_Winter"}, .page = "LevelSelect_BONUS_02"},
        {.scene = 58, .opens = {}, .keptSimulating = {431, 417, 435, 437}},
    };
    return rows;
}

} // namespace

TEST_F(LevelScenes, EachLevelStartsAndAnswersTheGoalAsItsRowSays)
{
    // Compares counts only: a scene added to `levelSceneIDs()` needs a row here as well.
    ASSERT_EQ(sceneRows().size(), scenetest::levelSceneIDs().size());
    for (const SceneRow& row : sceneRows()) {
        SCOPED_TRACE("scene " + std::to_string(row.scene));
        forgetSave();
        // Put back for each row: scene 2 leaves the flag true, and scene 4 would then save nothing
        // at its start.
        engine().setGameAttribute("Tutorial_LevelSelect01_Completed", Value(false));
        // A marker no script writes, so a row without a `page` can show that the start left the
        // attribute alone.
        engine().setGameAttribute("CurrentLevelSelectScene", Value("Before"));
        for (const char* flag : GOAL_FLAGS) engine().setGameAttribute(flag, Value(false));
        enter(row.scene);

        for (int lamp : scenetest::LAMPS) EXPECT_EQ(actor(lamp)->getAnimation(), row.lamps ? "On" : "Off");
        for (int id : row.keptSimulating) EXPECT_TRUE(actor(id)->alwaysSimulates()) << id;
        // The walker that no script names must stay as placed, which rules out a start that keeps
        // every actor simulating.
        EXPECT_FALSE(actor(scenetest::BYSTANDER)->alwaysSimulates());
        EXPECT_EQ(engine().getGameAttribute("CurrentLevelSelectScene").toString(), row.page ? row.page : "Before");
        EXPECT_EQ(saved(), row.saves);
        EXPECT_EQ(engine().getGameAttribute("Tutorial_LevelSelect01_Completed").asBool(), row.saves);

        // Scene 1 marks "Level_001", which is not its name; every other scene marks its own name.
        const std::string marks = row.scene == 1 ? "Level_001" : sceneName(row.scene);
        // Outside scene 1 the first two keys are equal and fall together into one entry. Scene 2
        // thus gets three entries (its own, "Level_Untouched" and "Level_003"), scene 1 five.
        std::map<std::string, const char*> before = {{sceneName(row.scene), "1,2"}, {marks, "1,2"}, {"Level_Untouched", "0,0"}};
        for (const char* level : row.opens) before[level] = "0,1";
        auto levels = setLevels(before);
        // The starts of scenes 2 and 4 have just saved; without this the last check would find
        // their file.
        forgetSave();
        stageUnlock();

        // From "1,2": the first digit becomes 2 and the second stays.
        EXPECT_EQ(entry(marks), "2,2");
        if (marks != sceneName(row.scene)) {
            EXPECT_EQ(entry(sceneName(row.scene)), "1,2");
        }
        for (const char* level : row.opens) EXPECT_EQ(entry(level), "1,1") << level;
        EXPECT_EQ(entry("Level_Untouched"), "0,0");
        // `levels` is the map the script works on, so an equal size shows that the goal added no
        // key.
        EXPECT_EQ(levels->size(), before.size());
        // A row without a `goalFlag` expects all three to stay false; the null test comes first
        // because a string cannot be compared with a null pointer.
        for (const char* flag : GOAL_FLAGS)
            EXPECT_EQ(engine().getGameAttribute(flag).asBool(), row.goalFlag && std::string(flag) == row.goalFlag) << flag;
        // The goal's own save keeps all this; the answer saves nothing.
        EXPECT_FALSE(saved());
    }
}

// Two entries before and after a goal (null: no entry): in scene 3 its own and that of the
// level it opens, "Level_006"; in scene 8 its two levels, "Level_013" and then "Level_011",
// each tested on its own. A second goal in the same level changes nothing more.
TEST_F(LevelScenes, TheGoalMarksAndOpensOnlyByTheDigitsTheEntriesHold)
{
    struct Case {
        int scene;
        const char* first;
        const char* second;
        const char* firstAfter;
        const char* secondAfter;
    };
    // In scene 3, "1,2" and "0,0" both become finished with 2 in front, while "2,3" stays. The
    // opened level changes only from 0, so "1,0" and "9,0" stay. A rewritten entry keeps one digit
    // after the comma, "1,23" giving "2,2", and a lone "1" gives "2". Text that does not begin
    // with the digit looked for, such as "x,1", "-0,0" or " 0,1", is left whole.
    const Case cases[] = {
        {3, "1,2", "0,1", "2,2", "1,1"},    {3, "0,0", "1,0", "2,0", "1,0"},   {3, "2,3", "2,1", "2,3", "2,1"},
        {3, "1,23", "0,12", "2,2", "1,1"},  {3, "1", "0", "2", "1"},           {3, "x,1", "-0,0", "x,1", "-0,0"},
        {3, "", "", "", ""},                {3, nullptr, "0,0", nullptr, "1,0"}, {3, "0,3", nullptr, "2,3", nullptr},
        {3, " 0,1", "9,0", " 0,1", "9,0"},  {8, "2,0", "0,0", "2,0", "1,0"},   {8, nullptr, "0,2", nullptr, "1,2"},
        {8, "0,1", "1,3", "1,1", "1,3"},
    };
    // Turns null into no value, as `entry()` does for a missing key, so that a missing entry and
    // an empty text stay distinct.
    auto text = [](const char* state) { return state ? std::optional<std::string>(state) : std::nullopt; };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.scene) + ": " + (c.first ? c.first : "none") + " / " + (c.second ? c.second : "none"));
        // The fixture opens scene 3 and the cases are grouped by scene, so only scene 8 is loaded
        // here. `setLevels` gives each case a fresh map.
        if (sceneID() != c.scene) enter(c.scene);
        const std::string first = c.scene == 3 ? "Level_003" : "Level_013";
        const std::string second = c.scene == 3 ? "Level_006" : "Level_011";
        setLevels({{first, c.first}, {second, c.second}});
        for (int goal = 0; goal < 2; ++goal) {
            stageUnlock();
            EXPECT_EQ(entry(first), text(c.firstAfter));
            EXPECT_EQ(entry(second), text(c.secondAfter));
        }
    }
}

// Scene 11 sets its flag at every goal, the level finished before or not; 39 and 51 set theirs
// when it is not true yet. None of them saves then.
TEST_F(LevelScenes, GoalFlagsAreSetWhateverTheLevelStatesAre)
{
    const struct {
        int scene;
        const char* flag;
    } cases[] = {{11, "ArrowButtonOpen01"}, {39, "StarButtonOpen01"}, {51, "StarButtonOpen02"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        enter(c.scene);
        // With the attribute gone, the first goal has to treat an absent flag as not true.
        engine().gameAttributes->remove(c.flag);
        // The level is already finished, so the goal has no digit to change and the flag cannot
        // hang on that change.
        setLevels({{sceneName(c.scene), "2,3"}});
        forgetSave();
        stageUnlock();
        EXPECT_TRUE(engine().getGameAttribute(c.flag).asBool());
        // A text is not true either, so the next goal must replace it. The check compares with
        // `Value(true)` because `asBool()` would not show whether the text itself had been
        // replaced.
        engine().setGameAttribute(c.flag, Value("no"));
        stageUnlock();
        EXPECT_EQ(engine().getGameAttribute(c.flag), Value(true));
        stageUnlock();
        EXPECT_EQ(engine().getGameAttribute(c.flag), Value(true));
        EXPECT_EQ(entry(sceneName(c.scene)), "2,3");
        EXPECT_FALSE(saved());
    }
}

// The tutorial flag is set and saved once, by whichever of scenes 2 and 4 starts first.
TEST_F(LevelScenes, TheTutorialLevelsSaveOnceWhileTheirFlagIsNotTrue)
{
    const struct {
        int first, second;
        // Whether the flag is missing before the first start, or present and false; both must lead
        // to a save.
        bool absent;
    } cases[] = {{2, 4, true}, {4, 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        if (c.absent) engine().gameAttributes->remove("Tutorial_LevelSelect01_Completed");
        else engine().setGameAttribute("Tutorial_LevelSelect01_Completed", Value(false));
        // Removes the file the previous case may have left, so that the one found below comes from
        // this start.
        forgetSave();
        enter(c.first);
        EXPECT_TRUE(saved());
        EXPECT_EQ(engine().getGameAttribute("Tutorial_LevelSelect01_Completed"), Value(true));
        // Starts the shared objects afresh on the same folder, so that the flag is read back from
        // the file and not from the object the script filled.
        zorvane::utils::SharedObject::reset();
        zorvane::utils::SharedObject::setStorageFolder(folder.path() / "saves");
        EXPECT_EQ(zorvane::utils::SharedObject::getLocal("mySave")->data()->get("Tutorial_LevelSelect01_Completed"), Value(true));
        forgetSave();
        // The flag is true by now, so neither the other tutorial level nor a return to the first
        // may write the file again.
        enter(c.second);
        enter(c.first);
        EXPECT_FALSE(saved());
    }
}

} // namespace level_scene_script_test
