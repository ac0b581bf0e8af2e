/*
 * Drives the engine from scene to scene and checks what crosses over and what is left behind. A
 * call to switchScene only files a request; later steps carry it out, after the leave transition
 * if there is one, so the tests step before they look at the new scene. Game attributes survive
 * the change, while actors and update listeners of the old scene do not. The last test covers the
 * actor pool, where a recycled actor leaves the lookup by ID and can come back as the same object.
 */
#include "support/EngineGames.h"
#include "support/EngineHarness.h"
#include "physics/World.h"
#include "zorvane/Data.h"
#include "zorvane/Engine.h"
#include "zorvane/graphics/transitions/Transition.h"
#include "zorvane/lang/Function.h"
#include "zorvane/models/Actor.h"
#include "zorvane/models/Scene.h"
#include "zorvane/models/actor/ActorType.h"

#include <gtest/gtest.h>

namespace engine_switch_test {

namespace {

using zorvane::Engine;
using zorvane::lang::Args;
using zorvane::lang::Function;
using zorvane::lang::Value;
using zorvane::testsupport::EngineHarness;

// Scene 1 (a crate) and scene 2 (two crates), a list attribute.
tools::builder::Game twoScenes()
{
    auto game = zorvane::testsupport::crateGame();
    zorvane::testsupport::placeCrate(game, 7, 100, 100);
    // The second scene is a full copy, taken before the list grows, because push_back may move the
    // scenes and leave a reference to the first one dangling. Its crate is then replaced by two
    // others.
    auto second = game.scenes.front();
    second.id = 2;
    second.name = "Second";
    second.actors.clear();
    game.scenes.push_back(second);
    game.scenes.back().actors.push_back({.aid = 3, .type = 1, .x = 40, .y = 40, .layer = 0, .orderInLayer = 0, .groupID = 3});
    game.scenes.back().actors.push_back({.aid = 4, .type = 1, .x = 140, .y = 40, .layer = 0, .orderInLayer = 1, .groupID = 3});
    game.gameAttributes = {{"LevelsCompleted", Value(zorvane::lang::makeList({Value(0), Value(0)}))}};
    return game;
}

// Reads the type from the loaded game data, so a harness must exist before the call. The result is
// null if resource 1 is not an actor type.
zorvane::models::actor::ActorTypePtr crateType()
{
    return std::dynamic_pointer_cast<zorvane::models::actor::ActorType>(zorvane::Data::get().resources.get(1));
}

TEST(EngineSwitch, HandsOverAtTheNextFrameAndKeepsTheGameAttributes)
{
    EngineHarness game(twoScenes(), {.sceneID = 1});
    Engine& engine = game.engine();
    // The list is changed in place, not replaced. The restore at the end can therefore only give 0
    // again if the start values do not share this list.
    engine.getGameAttribute("LevelsCompleted").list()->at(0) = Value(1);
    engine.setGameAttribute("Coins", Value(5));
    int oldListener = 0;
    engine.whenUpdated->add(Value(Function::closure([&oldListener](const Args&) {
        ++oldListener;
        return Value();
    })));

    engine.switchScene(2);
    EXPECT_TRUE(game.traces.contains("Switching to scene 2"));
    EXPECT_EQ(engine.scene->ID, 1);
    game.steps(1);
    ASSERT_EQ(engine.scene->ID, 2);
    EXPECT_EQ(oldListener, 0); // the old scene got no step in the hand-over frame
    EXPECT_TRUE(engine.getActor(3) && engine.getActor(4));
    EXPECT_FALSE(engine.getActor(7));
    EXPECT_EQ(engine.whenUpdated->length, 0);
    EXPECT_EQ(engine.getGameAttribute("Coins"), Value(5));
    EXPECT_EQ(engine.getGameAttribute("LevelsCompleted").list()->at(0), Value(1));

    engine.restoreGameAttributes();
    // Coins was never part of the game's description, so restoring removes it instead of giving it
    // a start value.
    EXPECT_TRUE(engine.getGameAttribute("Coins").isNull());
    EXPECT_EQ(engine.getGameAttribute("LevelsCompleted").list()->at(0), Value(0));
}

TEST(EngineSwitch, ARunningTransitionDropsFurtherRequests)
{
    // This transition reports itself active and never complete, which holds the engine in the
    // leaving phase for as long as the test needs.
    struct Slow : zorvane::graphics::transitions::Transition {
        Slow() { duration = 1; }
        bool isComplete() const override { return false; }
        bool isActive() const override { return true; }
        void start() override {}
        void deactivate() override {}
        void cleanup() override {}
        void update(double) override {}
        void draw(platform::display::Graphics*) override {}
    };
    EngineHarness game(twoScenes(), {.sceneID = 1});
    Engine& engine = game.engine();
    engine.switchScene(2, std::make_shared<Slow>());
    engine.switchScene(1);
    EXPECT_EQ(engine.sceneToEnter, 2);
    EXPECT_TRUE(engine.isTransitioningOut());
    // Since Slow never completes, the test takes it off the engine by hand before the harness is
    // destroyed.
    engine.leave = nullptr;
}

TEST(EngineSwitch, AReusedEnterTransitionThatIsAlreadyCompleteStillClearsTheLeaveFade)
{
    // A transition that notes what the engine does with it; `done` decides whether it has run.
    struct Noted : zorvane::graphics::transitions::Transition {
        // The log is held by reference, so it must outlive both transitions.
        Noted(std::vector<std::string>& log, std::string name, bool done) : log(log), name(std::move(name)), done(done)
        {
            duration = 1;
        }
        bool isComplete() const override { return done; }
        bool isActive() const override { return running; }
        void start() override
        {
            running = true;
            log.push_back(name + " start");
        }
        void deactivate() override { running = false; }
        void cleanup() override { log.push_back(name + " cleanup"); }
        void update(double) override { done = true; } // a leave fade of one step
        void draw(platform::display::Graphics*) override {}
        std::vector<std::string>& log;
        std::string name;
        bool done;
        bool running = false;
    };
    EngineHarness game(twoScenes(), {.sceneID = 1});
    Engine& engine = game.engine();
    std::vector<std::string> log;
    auto leave = std::make_shared<Noted>(log, "leave", false);
    auto enter = std::make_shared<Noted>(log, "enter", true); // complete from an earlier switch
    engine.switchScene(2, leave, enter);
    game.steps(3);
    ASSERT_EQ(engine.scene->ID, 2);
    // The leave fade starts with the request, is done after one update and is then cleaned up. The
    // enter transition reports complete from the outset, so it is never started, yet its cleanup
    // still runs.
    EXPECT_EQ(log, (std::vector<std::string>{"leave start", "leave cleanup", "enter cleanup"}));
    EXPECT_FALSE(engine.isTransitioning());
    EXPECT_EQ(engine.leave, nullptr);
}

TEST(EngineSwitch, AQueuedActorExistsBeforeTheSceneBehavioursAndStartsAtOnce)
{
    EngineHarness game(twoScenes(), {.sceneID = 1});
    Engine& engine = game.engine();
    engine.createActorInNextScene(crateType(), 200, 300, 0);
    engine.switchScene(2);
    game.steps(1);
    // Placed actors keep their ids; the queued one gets the next free id.
    auto queued = engine.getActor(5);
    ASSERT_TRUE(queued);
    EXPECT_EQ(queued->getX(), 200);
    EXPECT_TRUE(engine.actorsToCreateInNextScene.empty());
}

TEST(EngineSwitch, ThousandSwitchesKeepTheTablesTheSameSize)
{
    EngineHarness game(twoScenes(), {.sceneID = 1});
    Engine& engine = game.engine();
    // The count is taken in scene 1, and the loop ends there too: its last i is 999, which is odd.
    // Both counts thus belong to the same scene, whose single actor is crate 7.
    const int bodies = engine.world->bodyCount();
    for (int i = 0; i < 1000; ++i) {
        engine.switchScene(i % 2 == 0 ? 2 : 1);
        game.steps(1);
    }
    EXPECT_EQ(engine.scene->ID, 1);
    EXPECT_EQ(engine.allActors.size(), 1u);
    EXPECT_EQ(engine.world->bodyCount(), bodies);
}

TEST(EnginePool, ARecycledActorComesBackWithTheResetValues)
{
    EngineHarness game(twoScenes(), {.sceneID = 1});
    Engine& engine = game.engine();
    auto type = crateType();
    auto made = engine.createActorOfType(type, 50, 60, 0);
    ASSERT_TRUE(made);
    // Crate 7 holds the highest id in the scene, so the new actor gets 8.
    EXPECT_EQ(made->ID, 8);
    int killed = 0;
    made->whenKilled->add(Value(Function::closure([&killed](const Args&) {
        ++killed;
        return Value();
    })));
    made->setAngle(45, false);
    made->alpha = 0.5;

    engine.recycleActor(made);
    // Recycling an actor that is already in the pool does nothing, so the killed listener is
    // called once, not twice.
    engine.recycleActor(made);
    EXPECT_EQ(killed, 1);
    EXPECT_TRUE(made->recycled);
    EXPECT_EQ(engine.getActor(8), nullptr);
    // The lookup by type still counts the pooled actor beside crate 7, although the lookup by ID
    // no longer finds it.
    EXPECT_EQ(engine.getActorsOfType(type).size(), 2u);

    auto reused = engine.getRecycledActorOfTypeOnLayer(type, 200, 210, 0);
    // The pool hands back the very same object, so the angle of 45 and the alpha of 0.5 set above
    // would show if they were not reset.
    EXPECT_EQ(reused, made);
    EXPECT_FALSE(reused->recycled || reused->dead || reused->dying);
    EXPECT_EQ(reused->getX(), 200);
    EXPECT_EQ(reused->getY(), 210);
    EXPECT_DOUBLE_EQ(reused->getAngleInDegrees(), 0);
    EXPECT_DOUBLE_EQ(reused->alpha, 1);
    EXPECT_EQ(engine.getActor(8), reused);

    engine.recycleActor(reused);
    engine.optimizePool();
    EXPECT_EQ(engine.getRecycledActorsOfType(type)->size(), 1u);
    auto fresh = engine.getRecycledActorOfTypeOnLayer(type, 0, 0, 0);
    // The test still holds the old actor, so its address cannot be used again and the two pointers
    // can be compared reliably.
    EXPECT_NE(fresh, made);
}

} // namespace

} // namespace engine_switch_test
