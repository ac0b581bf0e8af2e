// Scene 56's moving spike: on top of its layer in every step until it is killed or recycled.
#include "scripts/scenes/LevelScenesGame.h"

#include <gtest/gtest.h>

namespace scene_events_56_test {

using scenetest::LevelScenes;
using zorvane::behavior::Script;

namespace {

constexpr int SPIKE = 145;

} // namespace

TEST_F(LevelScenes, TheMovingSpikeStaysOnTopUntilItIsKilledOrRecycled)
{
    const struct {
        const char* how;
        // Neither lambda captures anything, so each converts to this plain function pointer.
        void (*end)(const scenetest::ActorPtr&);
    } cases[] = {{"killed", [](const scenetest::ActorPtr& spike) { spike->die(); }},
                 {"recycled", [](const scenetest::ActorPtr& spike) { Script::recycleActor(spike); }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // Entering again for each case starts the scene over: the second case expects the flag to
        // be false at first, though the first case left it true.
        enter(56);
        auto spike = actor(SPIKE), bystander = actor(scenetest::BYSTANDER);
        for (int round = 0; round < 2; ++round) {
            // The bystander is raised before each step, so the spike has to get back on top within
            // that one step; the second round shows that this happens more than once.
            bystander->moveToTop();
            game->steps(1);
            EXPECT_GT(spike->getZIndex(), bystander->getZIndex());
        }
        EXPECT_FALSE(Script::getValueForScene("SceneEvents_56", "_MovingSpikeKilled").asBool());

        c.end(spike);
        // No step runs between the ending and this check, so the flag must be set during the kill
        // or recycle itself.
        EXPECT_TRUE(Script::getValueForScene("SceneEvents_56", "_MovingSpikeKilled").asBool());
        // A spike taken from the pool afterwards is left where it is.
        auto next = Script::createRecycledActor(spike->getType(), 300, 300, Script::FRONT);
        bystander->moveToTop();
        game->steps(2);
        EXPECT_GT(bystander->getZIndex(), next->getZIndex());
    }
}

TEST_F(LevelScenes, TheBonusLevelNamesItsPageAndADisabledScriptIgnoresTheKill)
{
    // A different starting value, so the check below passes only if entering the scene replaces
    // it.
    engine().setGameAttribute("CurrentLevelSelectScene", zorvane::lang::Value("LevelSelect_001"));
    enter(56);
    EXPECT_EQ(engine().getGameAttribute("CurrentLevelSelectScene").toString(), "LevelSelect_BONUS_02");
    Script::disableBehaviorForScene("SceneEvents_56");
    Script::recycleActor(actor(SPIKE));
    EXPECT_FALSE(Script::getValueForScene("SceneEvents_56", "_MovingSpikeKilled").asBool());
}

} // namespace scene_events_56_test
