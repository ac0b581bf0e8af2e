#include "support/FrontEndGame.h"

#include "zorvane/behavior/Script.h"

#include <gtest/gtest.h>

namespace design_58_58_test {

namespace {

using zorvane::lang::Value;
using LevelButtons = zorvane::testsupport::FrontEndGame;

// Placed on world one's page (scene 16).
constexpr int LEVEL_002 = 195; // a plain level
constexpr int BOSS = 193;      // "Level_Boss_01"

// How many of a button's coin markers are lit, -1 when it has none.
int litMarkers(LevelButtons& test, int button, int count)
{
    int lit = 0;
    for (int k = 1; k <= count; ++k) {
        auto marker = test.valueOf(button, "LevelButtonBehavior", "_LevelCoin" + std::to_string(k)).as<zorvane::models::Actor>();
        if (!marker) return -1;
        if (marker->getAnimation() == "1") ++lit;
    }
    return lit;
}

} // namespace

TEST_F(LevelButtons, ShowLockedOpenAndCompletedLevelsAndTheirCoinsFromTheLevelStates)
{
    if (!start(16)) GTEST_SKIP() << skipReason;
    struct Case {
        Value state;       // of "Level_002" (and of the boss level)
        const char* shown; // after the pop-in
        int lit;           // markers lit, -1 for none made
        int bossLit;
    };
    const Case cases[] = {
        {Value("0,0"), "Empty", -1, -1},
        {Value("1,0"), "Out_Open", 0, 0},
        {Value("2,2"), "Out_Completed", 2, 0},
        {Value("2,3"), "Out_Completed", 3, 0},
        {Value("2,5"), "Out_Completed", 3, 1},
        // Short and damaged states: what can be read counts, the rest reads as nothing.
        {Value("1"), "Out_Open", 0, 0},
        {Value("2,"), "Out_Completed", 0, 0},
        {Value(""), "Empty", -1, -1},
        {Value("x,3"), "Empty", -1, -1},
        {Value("2,x"), "Out_Completed", 0, 0},
        {Value(7), "Empty", -1, -1},
        {Value(), "Empty", -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state.toString());
        levels()->set("Level_002", c.state);
        levels()->set("Level_Boss_01", c.state);
        enter(16);
        run(800);
        ASSERT_TRUE(actor(LEVEL_002));
        EXPECT_EQ(actor(LEVEL_002)->getAnimation(), c.shown);
        EXPECT_EQ(litMarkers(*this, LEVEL_002, 3), c.lit);
        EXPECT_EQ(litMarkers(*this, BOSS, 1), c.bossLit);
    }
}

TEST_F(LevelButtons, TakeNoPressDuringTheirPopInAndKeepOneSelectionPerPage)
{
    if (!start(16)) GTEST_SKIP() << skipReason;
    levels()->set("Level_002", Value("1,0"));
    enter(16);
    auto first = actor(190), second = actor(LEVEL_002);
    ASSERT_TRUE(first && second);
    // Pressed before the pop-in: no press until it shows its normal animation.
    tapActor(190);
    EXPECT_EQ(first->getAnimation(), "In_Open");
    EXPECT_EQ(valueOf(190, "LevelButtonBehavior", "_NormalAnimation").toString(), "Out_Open");
    run(400);
    EXPECT_EQ(first->getAnimation(), "Out_Open");

    tapActor(190);
    EXPECT_EQ(first->getAnimation(), "In_Open");
    // Selecting the second pushes the first out.
    tapActor(LEVEL_002);
    EXPECT_EQ(second->getAnimation(), "In_Open");
    EXPECT_EQ(first->getAnimation(), "Out_Open");
    // Pressing the selected one again unselects it.
    tapActor(LEVEL_002);
    EXPECT_EQ(second->getAnimation(), "Out_Open");
}

TEST_F(LevelButtons, ALockedButtonIgnoresTaps)
{
    if (!start(16)) GTEST_SKIP() << skipReason;
    run(500);
    auto locked = actor(196); // "Level_004", "0,0" in the game data
    ASSERT_TRUE(locked);
    EXPECT_EQ(locked->getAnimation(), "Empty");
    fingerDown(locked->getX() + 24, locked->getY() + 24);
    run(20);
    // No frame pulse, no pressed look, nothing in its registry.
    EXPECT_FALSE(zorvane::behavior::Script::getValueForScene("LevelSelectSceneBehavior", "_FrameIsScaling").asBool());
    EXPECT_EQ(locked->getAnimation(), "Empty");
    fingerUp(locked->getX() + 24, locked->getY() + 24);
    run(20);
    EXPECT_EQ(locked->getAnimation(), "Empty");
}

} // namespace design_58_58_test
