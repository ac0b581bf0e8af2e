// The record every boss scene makes of its beaten level, on a scene of its own named like the
// first arm boss's level, with a stand-in level controller that only carries its coin count.
#include "support/EngineHarness.h"
#include "support/TemporaryFolder.h"

#include "scripts/ScriptClasses.h"
#include "scripts/ScriptFrame.h"
#include "scripts/bosses/BossCompletion.h"
#include "tools/builder/SampleSource.h"
#include "zorvane/EngineClasses.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/lang/ValueMap.h"
#include "zorvane/utils/SharedObject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace boss_completion_test {

namespace {

using zorvane::behavior::Script;
using zorvane::lang::Value;

// Its one field is reached by name, as "_CoinsCollected" of "LevelBehavior", so it has to be
// registered in SetUp under exactly that name.
class CoinCount : public scripts::GameSceneScript {
public:
    using GameSceneScript::GameSceneScript;
    double _CoinsCollected = 0;
};

// The scene's name is the key its record has in LevelsCompleted, and the behavior line ties the
// class TestCoinCount to the name LevelBehavior that the tests read the coins through. The checks
// are EXPECT because a gtest ASSERT cannot be used in a function that returns a value.
tools::builder::Game recordGame()
{
    tools::builder::Game game;
    std::string error;
    EXPECT_TRUE(tools::builder::readGameSource(game, R"(
atlas 0 Everything all-scenes=true members=all
attribute LevelsCompleted map {}
behavior 11 TestCoinCount name=LevelBehavior kind=scene
)",
                                               "game.txt", error))
        << error;
    EXPECT_TRUE(tools::builder::readSceneSource(
        game, "scene 27 Level_Boss_01 size=320x480 tile=32x32\nlayer 0 Main order=0\nattach scene TestCoinCount\n",
        "scene-27.txt", error))
        << error;
    return game;
}

class BossCompletion : public ::testing::Test {
protected:
    void SetUp() override
    {
        zorvane::utils::SharedObject::reset();
        // Set before the game exists, so that saves go into this test's own temporary folder.
        zorvane::utils::SharedObject::setStorageFolder(folder.path() / "saves");
        zorvane::registerEngineClasses();
        scripts::registerScriptClasses();
        // The scene attaches TestCoinCount by this name, so the class is registered before the
        // harness builds the game.
        auto coins = scripts::sceneClass<CoinCount>("TestCoinCount");
        coins ZV_FIELD(CoinCount, _CoinsCollected);
        scripts::finishClass(coins);
        game = std::make_unique<zorvane::testsupport::EngineHarness>(recordGame(),
                                                                     zorvane::testsupport::HarnessOptions{.sceneID = 27});
        game->steps(1);
    }
    void TearDown() override
    {
        // The game goes first, while the shared objects and the folder are still there; the
        // folder, a member, outlives TearDown.
        game.reset();
        zorvane::utils::SharedObject::reset();
    }

    // A missing map and a missing key both give nullopt, which keeps "no entry" distinct from an
    // entry with empty text.
    std::optional<std::string> entry(const std::string& level)
    {
        auto levels = Script::getGameAttribute("LevelsCompleted").map();
        if (!levels || !levels->has(level)) return std::nullopt;
        return levels->get(level).toString();
    }

    zorvane::testsupport::TemporaryFolder folder;
    std::unique_ptr<zorvane::testsupport::EngineHarness> game;
};

TEST_F(BossCompletion, MarksAnOpenLevelDoneOpensTheArrowSavesAndGivesFiveCoins)
{
    struct Case {
        const char* before; // null: no entry for the scene
        std::optional<std::string> after;
    };
    // Only the first number changes, to 2, and the second is kept: "0,3" becomes "2,3". A level
    // already at 2 stays as it is, a missing entry is not created, and a first part that is no
    // number is left alone.
    const Case cases[] = {{"1,0", "2,0"}, {"0,3", "2,3"}, {"2,4", "2,4"}, {nullptr, std::nullopt}, {"x,1", "x,1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before ? c.before : "missing");
        auto levels = zorvane::lang::makeMap();
        levels->set("Level_Other", Value("1,0"));
        if (c.before) levels->set("Level_Boss_01", Value(c.before));
        Script::setGameAttribute("LevelsCompleted", Value(levels));
        Script::setGameAttribute("ArrowButtonOpen02", Value(false));
        // Back to zero for each case, so the 5 below is what one call gives, even where the entry
        // itself does not change.
        Script::setValueForScene("LevelBehavior", "_CoinsCollected", Value(0.0));

        scripts::bosses::recordBossCompletion("ArrowButtonOpen02");

        EXPECT_EQ(entry("Level_Boss_01"), c.after);
        EXPECT_EQ(entry("Level_Other"), "1,0");
        EXPECT_TRUE(Script::getGameAttribute("ArrowButtonOpen02").asBool());
        EXPECT_EQ(Script::getValueForScene("LevelBehavior", "_CoinsCollected").asDouble(), 5);
        // What the save holds comes back over a changed store.
        EXPECT_TRUE(std::filesystem::exists(zorvane::utils::SharedObject::saveFilePath("", "mySave")));
        // Both attributes are overwritten after the save, so the values checked after loading can
        // only have come from it.
        Script::setGameAttribute("ArrowButtonOpen02", Value(false));
        Script::setGameAttribute("LevelsCompleted", Value(zorvane::lang::makeMap()));
        Script::loadGame("mySave", Value());
        EXPECT_TRUE(Script::getGameAttribute("ArrowButtonOpen02").asBool());
        EXPECT_EQ(entry("Level_Boss_01"), c.after);
    }
}

TEST_F(BossCompletion, EachBossOpensItsOwnArrow)
{
    scripts::bosses::recordBossCompletion("ArrowButtonOpen03");
    EXPECT_TRUE(Script::getGameAttribute("ArrowButtonOpen03").asBool());
    // The game text declares no arrow attribute, so this one stays null unless the call sets it by
    // mistake.
    EXPECT_TRUE(Script::getGameAttribute("ArrowButtonOpen02").isNull());
}

} // namespace

} // namespace boss_completion_test
