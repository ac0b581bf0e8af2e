#include "support/EngineGames.h"
#include "support/EngineHarness.h"
#include "zorvane/Engine.h"
#include "zorvane/Input.h"
#include "zorvane/behavior/TimedTask.h"
#include "zorvane/event/Event.h"
#include "zorvane/event/EventMap_String_func_Bool_Bool_Void.h"
#include "zorvane/graphics/transitions/Transition.h"
#include "zorvane/lang/Function.h"
#include "zorvane/lang/TextError.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/Actor.h"
#include "zorvane/models/scene/layers/RegularLayer.h"
#include "zorvane/utils/motion/TweenFloat.h"
#include "zorvane/utils/motion/TweenManager.h"

#include <gtest/gtest.h>

namespace {

using zorvane::Engine;
using zorvane::behavior::TimedTask;
using zorvane::lang::Args;
using zorvane::lang::Function;
using zorvane::lang::Value;
using zorvane::testsupport::EngineHarness;

Value recorder(std::vector<std::string>& log, std::string what)
{
    return Value(Function::closure([&log, what](const Args&) {
        log.push_back(what);
        return Value();
    }));
}

// A transition that stays active and incomplete and notes its updates.
class ProbeTransition : public zorvane::graphics::transitions::Transition {
public:
    explicit ProbeTransition(std::vector<std::string>& log) : log(log) { duration = 1; }
    bool isComplete() const override { return complete; }
    bool isActive() const override { return active; }
    void start() override { active = true; }
    void deactivate() override { active = false; }
    void cleanup() override { log.push_back("cleanup"); }
    void update(double) override { log.push_back("transition"); }
    void draw(platform::display::Graphics*) override {}
    bool active = true;
    bool complete = false;
    std::vector<std::string>& log;
};

class ProbeLayer : public zorvane::models::scene::layers::RegularLayer {
public:
    explicit ProbeLayer(std::vector<std::string>& log) : RegularLayer(50, "Probe", 0, 1, 1, 1, std::nullopt), log(log) {}
    void updatePosition(double, double, double) override { log.push_back("layers"); }
    std::vector<std::string>& log;
};

TEST(EngineLoop, RunsTheStepsTheAccumulatorAllows)
{
    struct Case {
        const char* name;
        double inHand;
        double frameMs;
        int stepSize;
        int steps;
        double left;
    };
    const Case cases[] = {
        {"a stalled frame is capped at 200 ms", 10, 1000, 10, 20, 10},
        {"exactly STEP_SIZE in hand runs nothing", 0, 10, 10, 0, 10},
        {"one ms over runs one step", 0, 11, 10, 1, 1},
        {"slow motion: 40 is not more than 40", 0, 40, 40, 0, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineHarness game(zorvane::testsupport::crateGame(), {.sceneID = 1});
        Engine& engine = game.engine();
        int steps = 0;
        engine.whenUpdated->add(Value(Function::closure([&steps](const Args&) {
            ++steps;
            return Value();
        })));
        Engine::STEP_SIZE = c.stepSize;
        engine.acc = c.inHand;
        game.frame(c.frameMs);
        EXPECT_EQ(steps, c.steps);
        EXPECT_DOUBLE_EQ(engine.acc, c.left);
    }
}

TEST(EngineLoop, RunsTheLogicStepInItsFixedOrder)
{
    auto description = zorvane::testsupport::crateGame();
    zorvane::testsupport::placeCrate(description, 7, 100, 100);
    EngineHarness game(description, {.sceneID = 1});
    Engine& engine = game.engine();
    std::vector<std::string> log;

    auto tween = zorvane::utils::motion::TweenManager::timer(1000);
    tween->onUpdate = [&log] { log.push_back("tweens"); };
    engine.addTask(std::make_shared<TimedTask>(recorder(log, "tasks"), 10, true));
    engine.whenUpdated->add(recorder(log, "whenUpdated"));
    auto crate = engine.getActor(7);
    ASSERT_TRUE(crate);
    crate->whenUpdated->add(recorder(log, "actors"));
    engine.leave = std::make_shared<ProbeTransition>(log);
    engine.insertLayer(std::make_shared<ProbeLayer>(log), 0);

    game.steps(1);

    const std::vector<std::string> expected = {"tweens", "tasks", "whenUpdated", "actors", "transition", "layers"};
    EXPECT_EQ(log, expected);
    zorvane::utils::motion::TweenManager::cancel(*tween);
}

TEST(EngineLoop, ThePhysicsStepComesAfterTheSceneUpdateAndBeforeTheActorPass)
{
    auto description = zorvane::testsupport::crateGame();
    zorvane::testsupport::placeCrate(description, 7, 100, 100);
    EngineHarness game(description, {.sceneID = 1});
    Engine& engine = game.engine();
    auto crate = engine.getActor(7);
    ASSERT_TRUE(crate && crate->body);
    crate->body->SetLinearVelocity(b2Vec2(0, 10));
    float seenBySceneUpdate = 0;
    float seenByActor = 0;
    engine.whenUpdated->add(Value(Function::closure([&](const Args&) {
        seenBySceneUpdate = crate->body->GetPosition().y;
        return Value();
    })));
    crate->whenUpdated->add(Value(Function::closure([&](const Args&) {
        seenByActor = crate->body->GetPosition().y;
        return Value();
    })));
    Engine::STEP_SIZE = 40; // slow motion: still one 0.01 s physics step per logic step
    game.frame(40);
    EXPECT_NEAR(seenByActor - seenBySceneUpdate, 0.1, 0.002);
}

TEST(EngineLoop, PauseHoldsActorsAndTasksButNotTheStep)
{
    auto description = zorvane::testsupport::crateGame();
    zorvane::testsupport::placeCrate(description, 7, 100, 100);
    EngineHarness game(description, {.sceneID = 1});
    Engine& engine = game.engine();
    std::vector<std::string> log;
    engine.addTask(std::make_shared<TimedTask>(recorder(log, "task"), 10, true));
    engine.whenUpdated->add(recorder(log, "scene"));
    engine.getActor(7)->whenUpdated->add(recorder(log, "actor"));
    bool pausedFlag = false;
    engine.whenPaused->add(Value(Function::closure([&pausedFlag](const Args& args) {
        pausedFlag = args.at(0).asBool();
        return Value();
    })));
    auto tween = zorvane::utils::motion::TweenManager::timer(1000);
    int tweenUpdates = 0;
    tween->onUpdate = [&tweenUpdates] { ++tweenUpdates; };

    engine.pause();
    EXPECT_TRUE(pausedFlag);
    EXPECT_TRUE(engine.getActor(7)->paused);
    game.steps(2);
    EXPECT_EQ(log, (std::vector<std::string>{"scene", "scene"}));
    EXPECT_EQ(tweenUpdates, 2);

    log.clear();
    engine.unpause();
    EXPECT_FALSE(pausedFlag);
    game.steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"task", "scene", "actor"}));
    zorvane::utils::motion::TweenManager::cancel(*tween);
}

TEST(EngineLoop, PauseIsRefusedWhileATransitionRuns)
{
    EngineHarness game(zorvane::testsupport::crateGame(), {.sceneID = 1});
    std::vector<std::string> log;
    game.engine().enter = std::make_shared<ProbeTransition>(log);
    game.engine().pause();
    EXPECT_FALSE(Engine::paused);
    EXPECT_TRUE(game.traces.contains("Cannot pause while scene is transitioning."));
    game.engine().enter = nullptr;
}

TEST(EngineLoop, ATaskMadeByAnotherTaskRunsInTheSamePassAndADoneTaskSkipsNoOther)
{
    EngineHarness game(zorvane::testsupport::crateGame(), {.sceneID = 1});
    Engine& engine = game.engine();
    std::vector<std::string> log;
    engine.addTask(std::make_shared<TimedTask>(Value(Function::closure([&](const Args&) {
                                                   log.push_back("first");
                                                   engine.addTask(std::make_shared<TimedTask>(recorder(log, "made"), 10, false));
                                                   return Value();
                                               })),
                                               10, false));
    engine.addTask(std::make_shared<TimedTask>(recorder(log, "second"), 10, false));
    game.steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "made"}));
    EXPECT_TRUE(engine.tasks.empty());
}

TEST(EngineLoop, AThrowingTaskIsTracedCountsAsDoneAndTheStepGoesOn)
{
    EngineHarness game(zorvane::testsupport::crateGame(), {.sceneID = 1});
    Engine& engine = game.engine();
    std::vector<std::string> log;
    engine.addTask(std::make_shared<TimedTask>(Value(Function::closure([](const Args&) -> Value {
                                                   throw zorvane::lang::TextError("task broke");
                                               })),
                                               10, true));
    engine.whenUpdated->add(recorder(log, "scene"));
    game.steps(2);
    EXPECT_EQ(log, (std::vector<std::string>{"scene", "scene"}));
    EXPECT_TRUE(game.traces.contains("task broke"));
    EXPECT_TRUE(engine.tasks.empty());
}

TEST(EngineLoop, FocusNoticesFireOnlyOnAChange)
{
    EngineHarness game(zorvane::testsupport::crateGame(), {.sceneID = 1});
    Engine& engine = game.engine();
    std::vector<bool> lost;
    engine.whenFocusChanged->add(Value(Function::closure([&lost](const Args& args) {
        lost.push_back(args.at(0).asBool());
        return Value();
    })));
    game.stage->dispatchEvent(std::string("deactivate"));
    game.stage->dispatchEvent(std::string("deactivate"));
    game.stage->dispatchEvent(std::string("activate"));
    EXPECT_EQ(lost, (std::vector<bool>{true, false}));
    EXPECT_TRUE(Engine::inFocus);
}

TEST(EngineLoop, AFailedListenerIsTracedWithTheOperationThatFiredItsList)
{
    EngineHarness game(zorvane::testsupport::crateGame(), {.sceneID = 1});
    Engine& engine = game.engine();
    engine.whenPaused->add(Value(Function::closure([](const Args&) -> Value { throw zorvane::lang::TextError("no pausing"); })));
    game.traces.clear();
    engine.pause();
    ASSERT_EQ(game.traces.lines().size(), 1u);
    EXPECT_EQ(game.traces.lines()[0], "no pausing (Run in Debug mode to see the exception stack.)");
    const zorvane::lang::TraceCapture::Position where{"com/zorvane/event/EventDispatcher", 39, "com.zorvane.Engine", "pause"};
    EXPECT_EQ(game.traces.positions()[0], where);
}

TEST(EngineInput, APressWithoutMovementIsOnlyAPressAndOnlyMovementWithTheButtonDownDrags)
{
    EngineHarness game(zorvane::testsupport::crateGame(), {.sceneID = 1});
    Engine& engine = game.engine();
    std::vector<std::string> log;
    auto note = [&](const char* what) {
        return Value(Function::closure([&log, &engine, what](const Args&) {
            log.push_back(std::string(what) + " " + std::to_string(int(engine.mx)) + "," + std::to_string(int(engine.my)));
            return Value();
        }));
    };
    engine.whenMousePressed->add(note("pressed"));
    engine.whenMouseReleased->add(note("released"));
    engine.whenMouseMoved->add(note("moved"));
    engine.whenMouseDragged->add(note("dragged"));

    // A step sees the pointer where the input update that ended the step before read it, or
    // where a press or release put it.
    game.mouseMove(50, 60);
    game.steps(2);
    game.mouseDown(50, 60);
    game.steps(2); // held still: nothing more in the second step
    game.mouseMove(70, 60);
    game.steps(2);
    game.mouseUp(70, 60);
    game.steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"moved 50,60", "pressed 50,60", "moved 70,60", "dragged 70,60",
                                             "released 70,60"}));
}

TEST(EngineInput, AKeyStateListenerHearsThePressAndTheReleaseOnceEach)
{
    EngineHarness game(zorvane::testsupport::crateGame(), {.sceneID = 1});
    Engine& engine = game.engine();
    zorvane::Input::define("jump", {32});
    std::vector<std::pair<bool, bool>> heard;
    engine.whenKeyPressedEvents->getOrCreateEvent("jump")->add(Value(Function::closure([&heard](const Args& args) {
        heard.emplace_back(args.at(0).asBool(), args.at(1).asBool());
        return Value();
    })));
    game.key(true, 32);
    game.steps(3); // held down
    game.key(false, 32);
    game.steps(2);
    EXPECT_EQ(heard, (std::vector<std::pair<bool, bool>>{{true, false}, {false, true}}));
}

} // namespace
