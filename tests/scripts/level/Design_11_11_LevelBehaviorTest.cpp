// The level controller's edges that a playthrough does not reach: a goal said twice, a
// level-select page name that names no scene, and a scrolling level that lost its hero.
#include "scripts/level/LevelRun.h"

#include "scripts/frontend/MenuSupport.h"
#include "zorvane/behavior/Behavior.h"
#include "zorvane/lang/ValueMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace design_11_11_level_behavior_test {

using levelrun::LevelRun;
using zorvane::Engine;
using zorvane::behavior::Script;
using zorvane::lang::Value;

namespace {

constexpr int END_CARD_TYPE = 321;
constexpr int TITLE_SCENE = 17;
constexpr int FIRST_PAGE = 16;

// Gives a live actor a behaviour of the game's classes and starts it, as a placed one starts.
void behaveAs(const levelrun::ActorPtr& actor, const std::string& className, const std::string& name)
{
    auto behaviour = std::make_shared<zorvane::behavior::Behavior>(Value(actor), Engine::engine, 0, name,
                                                                   "scripts." + className, true, false,
                                                                   zorvane::behavior::AttributeMap{}, "actor", false);
    actor->addBehavior(behaviour);
    behaviour->initScript();
}

} // namespace

TEST(LevelGoal, ASecondGoalEventStartsNoSecondGoalSequence)
{
    LevelRun run(1);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    Script::setGameAttribute("CurrentLevelSelectScene", Value("LevelSelect_001"));
    auto levels = run.attribute("LevelsCompleted").map();
    ASSERT_TRUE(levels);
    levels->set("Level_002", Value("0,0"));
    run.frame();
    Script::shoutToScene("_customEvent_GoalEvent");
    EXPECT_EQ(levels->get("Level_002").toString(), "1,0");
    // Closed again by hand: a second goal sequence would open it once more.
    levels->set("Level_002", Value("0,0"));
    Script::shoutToScene("_customEvent_GoalEvent");
    EXPECT_EQ(levels->get("Level_002").toString(), "0,0");
    EXPECT_EQ(scripts::menu::liveActorsOfType(END_CARD_TYPE).size(), 1u);
    ASSERT_TRUE(run.until([&] { return run.scene() != 1; }, 1500));
    EXPECT_EQ(run.scene(), FIRST_PAGE);
    EXPECT_EQ(run.tracesWith("names no scene"), 0);
}

TEST(LevelGoal, APageNameOfNoSceneReturnsToTheTitleWithATrace)
{
    LevelRun run(1);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    Script::setGameAttribute("CurrentLevelSelectScene", Value("NoSuchPage"));
    run.frame();
    Script::shoutToScene("_customEvent_GoalEvent");
    ASSERT_TRUE(run.until([&] { return run.scene() != 1; }, 1500));
    EXPECT_EQ(run.scene(), TITLE_SCENE);
    EXPECT_EQ(run.tracesWith("\"NoSuchPage\" names no scene"), 1);
}

// The hero gone from a scrolling level: the level's camera upkeep and a layer-order actor each
// say so once and go on; a camera that follows another actor still moves the view.
TEST(ScrollingLevel, WithoutAHeroTheCameraAndTheLayerOrderKeepRunning)
{
    LevelRun run(25);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    run.frame();
    ASSERT_TRUE(run.hero());
    Script::recycleActor(run.hero());
    ASSERT_FALSE(run.hero());

    // Level 25 holds its camera until the hero enters its first camera region: let it look for him.
    Script::setValueForScene("LevelBehavior", "_CameraStop", Value(false));

    auto carrier = Script::createRecycledActor(Script::getActorType(700), 480, 200, Script::FRONT);
    auto ordered = Script::createRecycledActor(Script::getActorType(700), 100, 100, Script::FRONT);
    ASSERT_TRUE(carrier && ordered);
    behaveAs(carrier, "Design_41_41_SmartCamera", "SmartCamera");
    behaveAs(ordered, "Design_95_95_LayerOrderBehavior", "LayerOrderBehavior");

    carrier->setY(900);
    for (int i = 0; i < 100; ++i) run.frame();
    EXPECT_EQ(run.tracesWith("no live hero to follow"), 1);
    EXPECT_EQ(run.tracesWith("LayerOrderBehavior: no hero"), 1);
    EXPECT_GT(Script::getScreenY(), 300);
}

} // namespace design_11_11_level_behavior_test
