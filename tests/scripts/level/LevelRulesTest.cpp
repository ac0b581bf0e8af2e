// The level rules a playthrough does not show by its numbers: speed stages, the hit-stop,
// the death on the spikes and the end card's count-up.
#include "scripts/level/LevelRun.h"

#include "scripts/level/LevelSupport.h"
#include "zorvane/behavior/ScaleUtils.h"
#include "zorvane/lang/ValueMap.h"
#include "zorvane/models/SoundChannel.h"

#include <gtest/gtest.h>

namespace level_rules_test {

using levelrun::LevelRun;
using zorvane::Engine;
using zorvane::behavior::ScaleUtils;
using zorvane::behavior::Script;
using zorvane::lang::Value;

TEST(SpeedStages, EachCoinStageSetsItsSpeedUpToTheTopStage)
{
    LevelRun run(1);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    run.until([&] { return run.hero() != nullptr; }, 5);
    const double speeds[] = {10, 12, 16, 20, 20};
    const char* labels[] = {"1", "15", "2", "25", "25"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        run.hero()->say("PlayerBehavior", "_customEvent_NewSpeed", {});
        EXPECT_EQ(run.heroValue("_Speed").asDouble(), speeds[i]);
        EXPECT_EQ(run.heroValue("_CurrentSpeedStage").asDouble(), std::min(i + 1, 4));
        auto label = Script::getValueForScene("LevelBehavior", "_SpeedText").as<zorvane::models::Actor>();
        ASSERT_TRUE(label);
        EXPECT_EQ(label->getAnimation(), labels[i]);
    }
    EXPECT_EQ(run.attribute("CurrentSpeedStage").asDouble(), 4);
}

TEST(SpeedStages, ACheckpointRestartComesBackAtItsStageSpeedTheTopStageIncluded)
{
    LevelRun run(1);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    const double speeds[] = {8, 10, 12, 16, 20};
    for (int stage = 0; stage <= 4; ++stage) {
        SCOPED_TRACE(stage);
        Script::setGameAttribute("CheckpointActive", Value(true));
        Script::setGameAttribute("CurrentSpeedStage", Value(stage));
        Script::reloadCurrentScene();
        run.until([&] { return run.heroValue("_CurrentSpeedStage").asDouble() == stage && run.frameNo > 0; }, 20);
        run.frame();
        EXPECT_EQ(run.heroValue("_Speed").asDouble(), speeds[stage]);
    }
}

TEST(HitStop, OverlappingSlowMotionsEndWithTheLatestAndASceneLoadEndsThem)
{
    LevelRun run(1);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    scripts::level::hitStop(300);
    EXPECT_EQ(Engine::STEP_SIZE, 40);
    // 200 ms of 40 ms steps, then a second hit-stop of 300 ms.
    for (int i = 0; i < 20; ++i) run.frame();
    scripts::level::hitStop(300);
    // The first one's end passes: still slow.
    for (int i = 0; i < 15; ++i) run.frame();
    EXPECT_EQ(Engine::STEP_SIZE, 40);
    for (int i = 0; i < 20; ++i) run.frame();
    EXPECT_EQ(Engine::STEP_SIZE, 10);

    // A switch inside a hit-stop loses its restore with the scene; the load puts 10 back.
    scripts::level::hitStop(300);
    Script::reloadCurrentScene();
    for (int i = 0; i < 8; ++i) run.frame();
    EXPECT_EQ(Engine::STEP_SIZE, 10);
}

// The hero smashes the platform he drops onto and asks for the slow motion; he is gone before
// it ends, and the step comes back all the same.
TEST(HitStop, TheStepComesBackWhenTheOneWhoAskedIsGoneBeforeTheEnd)
{
    LevelRun run(2);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    const auto platform = run.engine().getActor(6);
    ASSERT_TRUE(platform);
    ASSERT_TRUE(run.until([&] { return platform->recycled; }, 300));
    ASSERT_EQ(Engine::STEP_SIZE, 40);
    Script::recycleActor(run.hero());
    // 300 ms of 40 ms steps take 32 frames of 10 ms.
    EXPECT_TRUE(run.until([] { return Engine::STEP_SIZE == 10; }, 40));
    EXPECT_EQ(run.scene(), 2);
}

// Every script's frame pulse is the same: 100 ms growing by its points, 100 ms back, the guard
// held for those 200 ms. Its actor dying at once takes none of it away.
TEST(FramePulse, GrowsTheFrameAndTakesItBackEvenWhenTheActorThatAskedDies)
{
    struct Case {
        const char* who;
        const char* behavior;
        double points;
    };
    const Case cases[] = {{"the hero", "PlayerBehavior", 2}, {"a toggle block", "PushformBehavior", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        LevelRun run(1);
        if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
        auto guard = [] { return Script::getValueForScene("LevelBehavior", "_FrameIsScaling").asBool(); };
        // Past the pulses of the level's start and of his landing.
        ASSERT_TRUE(run.until([&] { return run.heroValue("_Moving").asBool(); }, 400));
        ASSERT_TRUE(run.until([&] { return !guard(); }, 30));
        const auto frame = Script::getValueForScene("LevelBehavior", "_Frame").as<zorvane::models::Actor>();
        ASSERT_TRUE(frame);
        const double width = ScaleUtils::getScale("w", *frame), height = ScaleUtils::getScale("h", *frame);
        const auto asker = std::string(c.behavior) == "PlayerBehavior" ? run.hero() : run.engine().getActor(2);
        ASSERT_TRUE(asker);
        asker->say(c.behavior, "_customEvent_FrameScaling", {});
        EXPECT_TRUE(guard());
        Script::recycleActor(asker);
        for (int i = 0; i < 10; ++i) run.frame();
        EXPECT_NEAR(ScaleUtils::getScale("w", *frame), width + c.points, 1e-6);
        EXPECT_NEAR(ScaleUtils::getScale("h", *frame), height + c.points, 1e-6);
        EXPECT_TRUE(guard());
        for (int i = 0; i < 11; ++i) run.frame();
        EXPECT_NEAR(ScaleUtils::getScale("w", *frame), width, 1e-6);
        EXPECT_NEAR(ScaleUtils::getScale("h", *frame), height, 1e-6);
        EXPECT_FALSE(guard());
    }
}

TEST(HeroDeath, TheSpikesKillHimAndTheLevelStartsAgainWithoutItsCoins)
{
    LevelRun run(1);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    // No touch on A: he walks into the gap over the spikes after taking the first coin.
    ASSERT_TRUE(run.until([&] { return run.attribute("CoinsCollected").asDouble() == 1; }, 600));
    auto firstHero = run.hero();
    ASSERT_TRUE(run.until([&] { return run.heroValue("_Killed").asBool(); }, 600));
    EXPECT_TRUE(run.heroValue("_Broken").asBool());
    EXPECT_FALSE(Script::getActorsOfType(Script::getActorType(80)).empty()); // the shards of the burst
    ASSERT_TRUE(run.until([&] { return run.hero() && run.hero() != firstHero; }, 200));
    EXPECT_EQ(run.attribute("CoinsCollected").asDouble(), 0);
    EXPECT_EQ(run.engine().getActor(6)->getAnimation(), "Normal");
    EXPECT_EQ(run.heroValue("_CurrentSpeedStage").asDouble(), 0);
}

TEST(EndCard, ACountUpStepShowsItsDigitsAfter200Milliseconds)
{
    LevelRun run(1);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    auto digit = [] { return Script::createRecycledActor(Script::getActorType(231), 0, 0, Script::FRONT); };
    auto left = digit(), right = digit();
    auto counter = Script::createRecycledActor(Script::getActorType(229), 0, 0, Script::FRONT);
    Script::setValueForScene("LevelBehavior", "_CoinNumberLeft", Value(left));
    Script::setValueForScene("LevelBehavior", "_CoinNumberRight", Value(right));
    Script::setValueForScene("LevelBehavior", "_CoinCounter", Value(counter));
    Script::setValueForScene("LevelBehavior", "_NumberOfCoins", Value(9.0));
    left->setAnimation("0");
    right->setAnimation("9");
    Script::sayToScene("LevelBehavior", "_customEvent_CoinIncrement");
    for (int i = 0; i < 19; ++i) run.frame();
    EXPECT_EQ(right->getAnimation(), "9");
    for (int i = 0; i < 2; ++i) run.frame();
    EXPECT_EQ(left->getAnimation(), "1");
    EXPECT_EQ(right->getAnimation(), "0");
}

TEST(KeysAndLocks, TheGreenKeyLetsTheNextTapOpenTheGreenLock)
{
    LevelRun run(2);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    auto lock = run.engine().getActor(3);
    ASSERT_TRUE(lock);
    EXPECT_FALSE(lock->getValue("LockBlockBehavior", "_HaveKey").asBool());
    // He walks over the key: it is taken, and the lock of its colour gets it.
    ASSERT_TRUE(run.until([&] { return run.engine().getActor(2)->getAnimation() == "Taken"; }, 600));
    EXPECT_TRUE(lock->getValue("LockBlockBehavior", "_HaveKey").asBool());
    EXPECT_TRUE(Script::tileExistsAt(7, 14, run.engine().getLayerByName("Collision")));
    // The connected block beyond the lock is raised so that he reaches the wall.
    run.touch(224, 240);
    auto box = run.engine().getActor(10);
    ASSERT_TRUE(box);
    // Back from the wall and standing on the lock, a tap opens it and he drops onto the coin box.
    ASSERT_TRUE(run.until([&] { return run.heroValue("_Direction").toString() == "left" && run.heroCentreX() <= 490; }, 800));
    run.touch(160, 240);
    ASSERT_TRUE(run.until([&] { return lock->getAnimation() == "In" || lock->getAnimation() == "In_Pressed"; }, 20));
    EXPECT_FALSE(Script::tileExistsAt(7, 14, run.engine().getLayerByName("Collision")));
    EXPECT_FALSE(Script::tileExistsAt(7, 15, run.engine().getLayerByName("Collision")));
    EXPECT_TRUE(run.until([&] { return box->recycled; }, 300));
}

TEST(Checkpoints, ARestartAfterTheCheckpointBeginsAtItsHoleWithTheCoinsKept)
{
    LevelRun run(25);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    Script::setGameAttribute("CheckpointActive", Value(false));
    ASSERT_TRUE(run.until([&] { return run.attribute("CoinsCollected").asDouble() == 1; }, 800));
    // Carried down to floor 6 at its far end from the checkpoint: he walks along it and through
    // the checkpoint, which keeps the speed stage his coin gives him on the way.
    run.hero()->setX(420);
    run.hero()->setY(1810);
    ASSERT_TRUE(run.until([&] { return run.attribute("CheckpointActive").asBool(); }, 800));
    EXPECT_EQ(run.engine().getActor(29)->getAnimation(), "Active");
    ASSERT_TRUE(run.until([&] { return run.heroValue("_CurrentSpeedStage").asDouble() == 1; }, 100));

    auto before = run.hero();
    before->say("PlayerBehavior", "_customEvent_KilledByMovSpike", {});
    ASSERT_TRUE(run.until([&] { return run.hero() && run.hero() != before; }, 200));
    auto hole = run.engine().getActor(28);
    EXPECT_EQ(run.hero()->getX(), hole->getX());
    EXPECT_EQ(run.hero()->getY(), hole->getY() + 5);
    EXPECT_EQ(run.attribute("CoinsCollected").asDouble(), 1);
    EXPECT_EQ(Script::getValueForScene("LevelBehavior", "_CoinsCollected").asDouble(), 1);
    EXPECT_EQ(run.engine().getActor(29)->getAnimation(), "Active");
    run.frame();
    EXPECT_EQ(run.heroValue("_Speed").asDouble(), 10);
    Script::setGameAttribute("CheckpointActive", Value(false));
}

TEST(TouchButtons, AFingerLiftedFarOffAButtonWhoseBoxHoldsTheOriginLetsItGo)
{
    LevelRun run(1);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    auto block = run.engine().getActor(2);
    // Widened so far that its box holds the screen's origin: a lift read at (0, 0) rather than
    // where the finger left would land inside it.
    block->setValue("PushformBehavior", "_TouchBuffer", Value(300.0));
    ASSERT_TRUE(run.until([&] { return block->getValue("PushformBehavior", "_Active").asBool(); }, 100));
    run.input->mouseButton(platform::app::MouseButton::Left, true, 96, 272, 0);
    run.frame();
    EXPECT_EQ(block->getAnimation(), "Pressed");
    run.input->mouseButton(platform::app::MouseButton::Left, false, -400, -200, 10);
    run.frame();
    run.frame();
    EXPECT_EQ(block->getAnimation(), "In");
}

// The fixed and the floating pause button carry behaviours of their own; both are started
// when the level makes the buttons.
TEST(PauseButtons, BothButtonsOfAScrollingLevelStartTheirBehaviours)
{
    LevelRun run(25);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    run.frame();
    const struct {
        const char* field;
        const char* behaviour;
    } buttons[] = {{"_PauseButton", "PauseButtonBehavior"}, {"_PauseButtonFloating", "PauseButtonFloatBehavior"}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.field);
        auto button = Script::getValueForScene("LevelBehavior", b.field).as<zorvane::models::Actor>();
        ASSERT_TRUE(button);
        ASSERT_TRUE(button->behaviors);
        auto found = button->behaviors->cache.find(b.behaviour);
        ASSERT_NE(found, button->behaviors->cache.end());
        EXPECT_TRUE(found->second->script);
        EXPECT_TRUE(button->handlesCollisions);
    }
}


// A pause hands the fight's music back at the fight's own volume in every arena with a boss,
// where a level's comes back at its quieter background beat.
TEST(PauseButtons, EveryBossFightsMusicComesBackAtTheFightsVolumeAfterAPause)
{
    for (const int scene : {27, 36, 37, 38, 48}) {
        SCOPED_TRACE(scene);
        LevelRun run(scene);
        if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
        Script::setGameAttribute("MusicON", Value(true));
        auto button = [] { return Script::getValueForScene("LevelBehavior", "_PauseButton").as<zorvane::models::Actor>(); };
        // The button takes a tap once it has popped in, half a second into the fight.
        ASSERT_TRUE(run.until([&] { return button() && run.frameNo >= 150; }, 300));
        const auto tapButton = [&] {
            run.touch(button()->getScreenX() + button()->getWidth() / 2, button()->getScreenY() + button()->getHeight() / 2);
        };
        tapButton();
        ASSERT_TRUE(run.until([&] { return run.engine().isPaused(); }, 20));
        ASSERT_TRUE(run.until([&] { return run.lifted(); }, 20));
        for (int i = 0; i < 60; ++i) run.frame();
        tapButton();
        ASSERT_TRUE(run.until([&] { return !run.engine().isPaused(); }, 60));
        for (int i = 0; i < 5; ++i) run.frame();
        EXPECT_DOUBLE_EQ(run.engine().channels.at(scripts::menu::MUSIC_CHANNEL)->volume, 0.75);
    }
}

} // namespace level_rules_test
