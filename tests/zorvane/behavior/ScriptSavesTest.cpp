/*
 * Checks that game attributes and single tagged values survive in named stores, and that each save
 * or load reports success or failure to its callback. Every test runs a game in a harness and
 * keeps the store files in a temporary folder of its own. Opened stores live in static state of
 * SharedObject, so they are dropped around each test, and a test that wants to read from the file
 * must drop them in between.
 */
#include "support/EngineGames.h"
#include "support/EngineHarness.h"
#include "support/ScriptApiCall.h"
#include "support/TemporaryFolder.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/utils/SharedObject.h"

#include <gtest/gtest.h>

#include <fstream>

namespace script_saves_test {

using namespace zorvane;
using behavior::Script;
using lang::Value;
using testsupport::callApi;
using testsupport::Recorder;
using utils::SharedObject;

class Saves : public ::testing::Test {
protected:
    void SetUp() override
    {
        SharedObject::reset();
        // Set after the reset and before the game is made, so whatever the game opens lands in the
        // temporary folder.
        SharedObject::setStorageFolder(folder.path() / "saves");
        behavior::registerBehaviorClasses();
        game = std::make_unique<testsupport::EngineHarness>(testsupport::crateGame(), testsupport::HarnessOptions{.sceneID = 1});
    }
    void TearDown() override
    {
        // The game goes first, so it no longer exists when the stores are dropped.
        game.reset();
        SharedObject::reset();
    }

    Engine& engine() { return game->engine(); }
    Value attribute(const std::string& name) { return engine().getGameAttribute(name); }
    // The outcomes the callback was given, in order.
    std::vector<bool> outcomes() const
    {
        std::vector<bool> seen;
        // The first argument is the success flag. Calls pile up over the whole test, so a later
        // check lists the earlier outcomes too.
        for (const auto& call : done.calls) seen.push_back(call.at(0).asBool());
        return seen;
    }
    // As after a restart of the program: the stores are read from their files again.
    static void forgetOpenStores(const std::filesystem::path& folder)
    {
        SharedObject::reset();
        SharedObject::setStorageFolder(folder);
    }

    // Declared before the game and therefore destroyed after it, as members go in reverse order.
    testsupport::TemporaryFolder folder;
    std::unique_ptr<testsupport::EngineHarness> game;
    Recorder done;
};

TEST_F(Saves, TheGameAttributesGoThroughMySaveAndComeBackAsCopies)
{
    auto levels = lang::makeList({Value("2,3"), Value("1,0")});
    engine().setGameAttribute("Coins", 12);
    engine().setGameAttribute("MusicON", true);
    engine().setGameAttribute("LevelsCompleted", levels);
    engine().setGameAttribute("touchMap", lang::makeMap());
    // Keeps touchMap out of the save, so loading has nothing to put in place of the live value.
    engine().savableAttributes["touchMap"] = false;

    callApi("saveGame", {"mySave", done.callback()});
    EXPECT_EQ(outcomes(), std::vector<bool>{true});

    engine().setGameAttribute("Coins", 0);
    // Changes the live list after the save; the loaded one must still have 2 entries, not 3.
    levels->push_back(Value("0,0"));
    engine().setGameAttribute("touchMap", Value("live"));
    forgetOpenStores(folder.path() / "saves");
    callApi("loadGame", {"mySave", done.callback()});

    EXPECT_EQ(outcomes(), (std::vector<bool>{true, true}));
    EXPECT_EQ(attribute("Coins"), Value(12));
    EXPECT_EQ(attribute("MusicON"), Value(true));
    auto loaded = attribute("LevelsCompleted").list();
    ASSERT_TRUE(loaded);
    // Compares pointers: the attribute holds a new list, so later changes to the old one do not
    // reach it.
    EXPECT_NE(loaded, levels);
    EXPECT_EQ(loaded->size(), 2u);
    // Not savable: not in the store, so the live value stays.
    EXPECT_EQ(attribute("touchMap"), Value("live"));
}

TEST_F(Saves, AnAttributeSavedEarlierComesBackAfterItWasMarkedNotSavable)
{
    engine().setGameAttribute("Checkpoint", 4);
    Script::saveGame("mySave");
    engine().savableAttributes["Checkpoint"] = false;
    engine().setGameAttribute("Checkpoint", 7);
    // The second save skips Checkpoint but does not erase what the first one stored. The store
    // still holds 4, and loading puts it over the live 7.
    Script::saveGame("mySave");
    Script::loadGame("mySave");
    EXPECT_EQ(attribute("Checkpoint"), Value(4));
}

TEST_F(Saves, AFailedWriteCallsBackWithFailureAndALaterSaveStillWorks)
{
    // A storage folder below a plain file cannot be made, so the write fails even for root.
    const auto blocker = folder.path() / "blocker";
    std::ofstream(blocker) << "not a folder";
    SharedObject::setStorageFolder(blocker / "saves");
    engine().setGameAttribute("Coins", 3);

    Script::saveGame("mySave", done.callback());
    // The write fails, but the value 99 stays in the opened store in memory.
    Script::saveData("mySave", "best", 99, done.callback());
    EXPECT_EQ(outcomes(), (std::vector<bool>{false, false}));
    EXPECT_TRUE(game->traces.contains("Error: Failed to flush save file: "));

    // Only the folder changes and the opened store is kept. The next save therefore also writes
    // the 99 from the failed saveData, which the last check reads back from the file.
    SharedObject::setStorageFolder(folder.path() / "saves");
    Script::saveGame("mySave", done.callback());
    EXPECT_EQ(outcomes().back(), true);
    forgetOpenStores(folder.path() / "saves");
    engine().setGameAttribute("Coins", 0);
    Script::loadGame("mySave");
    EXPECT_EQ(attribute("Coins"), Value(3));
    EXPECT_EQ(Script::loadData("mySave", "best"), Value(99));
}

TEST_F(Saves, ARefusedStoreNameIsTracedAndReportedAsAFailure)
{
    engine().setGameAttribute("Coins", 3);
    callApi("saveGame", {"my save", done.callback()});
    callApi("loadGame", {"my save", done.callback()});
    callApi("saveData", {"my save", "tag", 1, done.callback()});
    EXPECT_EQ(callApi("loadData", {"my save", "tag", done.callback()}), Value());
    EXPECT_EQ(callApi("checkData", {"my save", "tag"}), Value(false));
    // Five calls but four outcomes, as checkData takes no callback and answers just with false.
    EXPECT_EQ(outcomes(), (std::vector<bool>{false, false, false, false}));
    EXPECT_TRUE(game->traces.contains("Error #2134: Cannot create SharedObject."));
    EXPECT_EQ(attribute("Coins"), Value(3));
}

TEST_F(Saves, MissingStoresAndTagsReadAsEmpty)
{
    engine().setGameAttribute("Coins", 3);
    // A store that was never saved counts as an empty one and loads with success, unlike a refused
    // name. Attributes it does not hold keep their values.
    Script::loadGame("neverSaved", done.callback());
    EXPECT_EQ(attribute("Coins"), Value(3));
    EXPECT_EQ(Script::loadData("neverSaved", "best", done.callback()), Value());
    EXPECT_FALSE(Script::checkData("neverSaved", "best"));
    EXPECT_EQ(outcomes(), (std::vector<bool>{true, true}));

    Script::saveData("settings", "volume", 0.5);
    // A stored null cannot be told from a missing tag: checkData answers false for both.
    Script::saveData("settings", "none", Value());
    EXPECT_TRUE(Script::checkData("settings", "volume"));
    EXPECT_FALSE(Script::checkData("settings", "none"));
}

} // namespace script_saves_test
