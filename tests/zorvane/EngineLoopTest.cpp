/*
 * Drives the engine's main loop and input through a harness and checks how many logic steps a
 * frame runs, in which order a step does its work, and what pausing, failures and focus changes do
 * to it. Most checks hang closures on the engine's event lists and compare the log they write with
 * an expected sequence. StepLog extends this to stages that call nobody, by watching the state
 * they change. Several settings, such as STEP_SIZE, DEBUG_DRAW and cameraX, are static and shared
 * by all engines, and logs are captured by reference, so what a test installs must not call back
 * after its log is gone.
 */
#include "physics/CameraWindow.h"
#include "physics/World.h"
#include "support/EngineGames.h"
#include "support/EngineHarness.h"
#include "zorvane/Engine.h"
#include "zorvane/Input.h"
#include "zorvane/behavior/TimedTask.h"
#include "zorvane/event/Event.h"
#include "zorvane/event/EventMaster.h"
#include "zorvane/event/NativeListener.h"
#include "zorvane/event/EventMap_String_func_Bool_Bool_Void.h"
#include "zorvane/graphics/transitions/Transition.h"
#include "zorvane/lang/Function.h"
#include "zorvane/lang/TextError.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/Actor.h"
#include "zorvane/graphics/BitmapAnimation.h"
#include "zorvane/models/Region.h"
#include "zorvane/models/scene/Tile.h"
#include "zorvane/models/scene/layers/RegularLayer.h"
#include "zorvane/utils/motion/TweenFloat.h"
#include "zorvane/utils/motion/TweenManager.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine_loop_test {

namespace {

using zorvane::Engine;
using zorvane::behavior::TimedTask;
using zorvane::lang::Args;
using zorvane::lang::Function;
using zorvane::lang::Value;
using zorvane::testsupport::EngineHarness;

// The closure keeps a reference to the log but its own copy of the text, so the log must outlive
// any call to it.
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
    using Note = std::function<void(const std::string&)>;
    explicit ProbeTransition(std::vector<std::string>& log)
        : ProbeTransition(Note([&log](const std::string& what) { log.push_back(what); }))
    {
    }
    // Starts out active and incomplete, and update only writes a note, so the transition does not
    // finish by itself. It stays in force until the test takes it out of the engine.
    explicit ProbeTransition(Note note) : note(std::move(note)) { duration = 1; }
    bool isComplete() const override { return complete; }
    bool isActive() const override { return active; }
    void start() override { active = true; }
    void deactivate() override { active = false; }
    void cleanup() override { note("cleanup"); }
    void update(double) override { note("transition"); }
    void draw(platform::display::Graphics*) override {}
    bool active = true;
    bool complete = false;
    Note note;
};

class ProbeLayer : public zorvane::models::scene::layers::RegularLayer {
public:
    explicit ProbeLayer(ProbeTransition::Note note)
        : RegularLayer(50, "Probe", 0, 1, 1, 1, std::nullopt), note(std::move(note))
    {
    }
    // Replaces the scrolling by a note, since the call itself is what shows that the layer stage
    // ran.
    void updatePosition(double, double, double) override { note("layers"); }
    ProbeTransition::Note note;
};

// What one logic step did, in order. The stages that call out note their own name when they run;
// a stage that only changes state is seen by its change, which the next note (or the end of the
// step) writes down first. Changes seen at the same note are written in the order they were
// watched, which the test gives as the step's order.
class StepLog {
public:
    // `read` describes the state; each new description is written down, an empty one is not.
    void watch(std::function<std::string()> read)
    {
        // The state is read once before the watcher is stored, so what holds at the time of
        // watching is the baseline and is not logged. Set the state up first, then watch it.
        std::string now = read();
        watchers.push_back({std::move(read), std::move(now)});
    }
    void note(const std::string& what)
    {
        // Changes are written before the note, because whatever changed silently must have
        // happened before the stage that is calling now. A body moved by the physics step is thus
        // logged ahead of the region listener that runs next.
        seeChanges();
        entries.push_back(what);
    }
    void seeChanges()
    {
        for (Watcher& w : watchers) {
            std::string now = w.read();
            if (now == w.last) continue;
            // An empty description is left out of the log but still becomes the last one, so a
            // later return to the earlier text counts as a new change.
            if (!now.empty()) entries.push_back(now);
            w.last = std::move(now);
        }
    }
    ProbeTransition::Note noter()
    {
        // The closure holds a plain pointer to this log, so the log must stay in place and alive
        // while anything can still call it.
        return [this](const std::string& what) { note(what); };
    }
    Value recorder(const std::string& what)
    {
        // Unlike the free recorder, this goes through note, so that pending state changes are
        // logged before the name.
        return Value(Function::closure([this, what](const Args&) {
            note(what);
            return Value();
        }));
    }
    std::vector<std::string> entries;

private:
    struct Watcher {
        std::function<std::string()> read;
        std::string last;
    };
    std::vector<Watcher> watchers;
};

// Notes its stage when the last owner lets it go: held only by a list the step empties.
struct ReleaseNote {
    // The step test wraps this in a shared pointer that owns the note but points at the crate.
    // Emptying the engine's list then drops the last owner and runs the destructor, while the
    // crate itself is not touched.
    ReleaseNote(StepLog& log, std::string what) : log(log), what(std::move(what)) {}
    ~ReleaseNote() { log.note(what); }
    StepLog& log;
    std::string what;
};

// The frame time is added to what is in hand, and steps run while the sum is greater than
// STEP_SIZE, not equal to it. A full step's worth of time can therefore remain for the next frame.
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
    // In the first case the 1000 ms frame counts as 200, so 10 + 200 = 210 are in hand. Twenty
    // steps of 10 bring that down to 10, which is not more than 10, so the loop stops there.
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
        // The step size is static, so it is set for each case and not taken over from the one
        // before.
        Engine::STEP_SIZE = c.stepSize;
        engine.acc = c.inHand;
        game.frame(c.frameMs);
        EXPECT_EQ(steps, c.steps);
        EXPECT_DOUBLE_EQ(engine.acc, c.left);
    }
}

// Arranges work for each numbered stage, runs exactly one step and compares the log. Stages that
// call listeners are seen directly, the others through watched state, so the watches have to be
// set up in the order of the stages.
TEST(EngineLoop, RunsEveryStageOfTheLogicStepInItsFixedOrder)
{
    auto description = zorvane::testsupport::crateGame();
    zorvane::testsupport::placeCrate(description, 7, 100, 100);
    auto& strip = description.sprites.front().animations.front(); // two frames on a shared looping clock
    // Two frames of 32 pixels side by side in a strip 64 wide. With more than one frame the
    // animation has a shared clock that moves, which stage 11 needs.
    strip.durations = {5, 5};
    strip.across = 2;
    strip.numFrames = 2;
    strip.width = 64;
    EngineHarness game(description, {.sceneID = 1});
    Engine& engine = game.engine();
    auto crate = engine.getActor(7);
    ASSERT_TRUE(crate && crate->body && crate->currAnimation && engine.world && Engine::events);
    physics::ScreenBounds* bounds = engine.world->screenBounds();
    ASSERT_TRUE(bounds);
    StepLog step;
    // Remembers the value at the time of the call and gives an empty text until it differs, then
    // the stage's name. As the name stays the same from then on, StepLog writes it once, however
    // often the value changes again.
    const auto changed = [](auto read, std::string what) {
        return [read, what, before = read()] { return read() == before ? std::string() : what; };
    };

    // 1 tweens
    auto tween = zorvane::utils::motion::TweenManager::timer(1000);
    // Tweens are reached through the manager and not the engine, so this callback would outlive
    // the test if it were not cancelled at the end.
    tween->onUpdate = [&step] { step.note("tweens"); };
    // 2 the physics screen bounds follow a camera that moved
    Engine::cameraX = 50;
    // The camera was moved above without telling the physics world, so the bounds still hold the
    // old position when the watch takes its baseline.
    step.watch(changed([bounds] { return bounds->lowerX; }, "screen bounds"));
    // 3 a mouse press
    engine.whenMousePressed->add(step.recorder("mouse"));
    // The press only queues work here: the listener is called inside the step, after the screen
    // bounds have been moved.
    game.mouseDown(10, 10);
    // 4 timed tasks
    engine.addTask(std::make_shared<TimedTask>(step.recorder("tasks"), 10, true));
    // 5 a key state, after which the input service reports the control itself (13 ends that)
    zorvane::Input::define("jump", {32});
    engine.whenKeyPressedEvents->getOrCreateEvent("jump")->add(step.recorder("keys"));
    game.key(true, 32);
    // Both states have a text of their own, so the flag is logged when it goes on after the key
    // listeners and again when it goes off after the actor pass.
    step.watch([&engine] { return std::string(engine.keyPollOccurred ? "key poll on" : "key poll off"); });
    // 6 queued native events
    engine.nativeListeners.push_back(std::make_shared<zorvane::event::NativeListener>(
        zorvane::event::EventMaster::TYPE_KEYBOARD, 2, step.recorder("native events")));
    // The event's 2 matches the id the listener was registered with.
    Engine::events->addKeyboardEvent({2, "typed"});
    // 7 the scene's update listeners
    engine.whenUpdated->add(step.recorder("whenUpdated"));
    // 8 the physics step moves the falling crate
    step.watch(changed([&crate] { return crate->body->GetPosition().y; }, "physics"));
    // 9 regions hand out their queued arrivals
    auto region = engine.createBoxRegion(10, 400, 20, 20);
    ASSERT_TRUE(region);
    region->whenActorEntered->add(step.recorder("regions"));
    // The arrival is queued by hand, so the region stage has something to deliver without the
    // crate having to fall into the box.
    region->justAdded.push_back(crate);
    // 10 the per-step collision records are emptied
    engine.disableCollisionList.push_back(
        std::shared_ptr<zorvane::models::Actor>(std::make_shared<ReleaseNote>(step, "collision list emptied"), crate.get()));
    engine.collisionPairs[7][8] = true;
    // The size goes from one to zero. This is watched after the release note above, so the list
    // has to be emptied before the pairs for the log to match.
    step.watch(changed([&engine] { return engine.collisionPairs.size(); }, "collision pairs emptied"));
    // 11 the shared clocks of looping animations
    step.watch(changed([&crate] { return crate->currAnimation->model->sharedTimer; }, "animation clocks"));
    // 12 the actor pass
    crate->whenUpdated->add(step.recorder("actors"));
    // 14 animated tiles
    auto tile = std::make_shared<zorvane::models::scene::Tile>(
        3, -1, "", 0, std::make_shared<const std::vector<int32_t>>(std::vector<int32_t>{5, 5}), nullptr, std::nullopt, nullptr);
    // The durations of 5 are short enough for a single step to move the tile to another frame.
    engine.animatedTiles.push_back(tile);
    step.watch(changed([&tile] { return tile->currFrame; }, "animated tiles"));
    // 15 the running transition
    engine.leave = std::make_shared<ProbeTransition>(step.noter());
    // 16 layer scrolling
    engine.insertLayer(std::make_shared<ProbeLayer>(step.noter()), 0);
    // 17 the physics debug layer follows the camera
    Engine::DEBUG_DRAW = true;
    // The camera was moved earlier, so the layer's x changes as soon as the stage runs, which
    // needs DEBUG_DRAW on.
    step.watch(changed([&engine] { return engine.debugLayer->x; }, "debug layer"));
    // 18 the screen shake counts down
    engine.shakeScreen(0.05, 1);
    step.watch(changed([&engine] { return engine.shakeTimer; }, "shake"));

    // Calls the step directly instead of passing a frame, so the accumulator has no say and
    // exactly one step runs.
    engine.update(Engine::STEP_SIZE);
    // The debug layer and the shake come after the last stage that writes a note, so their changes
    // are picked up only here.
    step.seeChanges();

    // Twenty entries for eighteen stages: the key stage gives two, its listener and the flag going
    // on, and the collision stage gives two, the list and the pairs.
    const std::vector<std::string> expected = {
        "tweens",      "screen bounds", "mouse",       "tasks",         "keys",
        "key poll on", "native events", "whenUpdated", "physics",       "regions",
        "collision list emptied", "collision pairs emptied", "animation clocks", "actors", "key poll off",
        "animated tiles", "transition", "layers",     "debug layer",   "shake"};
    EXPECT_EQ(step.entries, expected);
    // The tween and the transition write to the step log, which is destroyed before the harness,
    // so they are taken out while it still exists. DEBUG_DRAW is static and would carry over into
    // the next test.
    zorvane::utils::motion::TweenManager::cancel(*tween);
    engine.leave = nullptr;
    Engine::DEBUG_DRAW = false;
}

TEST(EngineLoop, ThePhysicsStepComesAfterTheSceneUpdateAndBeforeTheActorPass)
{
    auto description = zorvane::testsupport::crateGame();
    zorvane::testsupport::placeCrate(description, 7, 100, 100);
    EngineHarness game(description, {.sceneID = 1});
    Engine& engine = game.engine();
    auto crate = engine.getActor(7);
    ASSERT_TRUE(crate && crate->body);
    // A known downward speed makes the distance of one physics step predictable.
    crate->body->SetLinearVelocity(b2Vec2(0, 10));
    float seenBySceneUpdate = 0;
    float seenByActor = 0;
    engine.whenUpdated->add(Value(Function::closure([&](const Args&) {
        seenBySceneUpdate = crate->body->GetPosition().y;
        return Value();
    })));
    // Both listeners run in the same logic step and read the same body, so the difference between
    // their readings is the movement made between the two stages.
    crate->whenUpdated->add(Value(Function::closure([&](const Args&) {
        seenByActor = crate->body->GetPosition().y;
        return Value();
    })));
    Engine::STEP_SIZE = 40; // slow motion: still one 0.01 s physics step per logic step
    game.frame(40);
    // 10 m/s for 0.01 s is 0.1 m, and the tolerance leaves room for the speed gravity adds. A
    // physics step stretched to the 40 ms logic step would give about 0.4.
    EXPECT_NEAR(seenByActor - seenBySceneUpdate, 0.1, 0.002);
}

// While paused, the step still runs the scene's listeners and the tweens, but passes over timed
// tasks and actors.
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
        // The list is used for both directions: the argument is true on pausing and false on
        // resuming.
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
    // The task and the actor are back in the first step after resuming, in their usual places
    // around the scene update.
    EXPECT_EQ(log, (std::vector<std::string>{"task", "scene", "actor"}));
    zorvane::utils::motion::TweenManager::cancel(*tween);
}

TEST(EngineLoop, PauseIsRefusedWhileATransitionRuns)
{
    EngineHarness game(zorvane::testsupport::crateGame(), {.sceneID = 1});
    std::vector<std::string> log;
    // The probe is active and not complete, which is what the engine takes for a running
    // transition.
    game.engine().enter = std::make_shared<ProbeTransition>(log);
    game.engine().pause();
    EXPECT_FALSE(Engine::paused);
    EXPECT_TRUE(game.traces.contains("Cannot pause while scene is transitioning."));
    // The log is declared after the harness and so destroyed first. The probe that writes to it
    // has to leave the engine before that.
    game.engine().enter = nullptr;
}

// The first task ends and adds another while the list is being walked. The new task goes to the
// end and is still reached, and taking out the finished one must not make the walk jump over the
// second.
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
    // All three tasks run once only, so nothing is left after the step.
    EXPECT_TRUE(engine.tasks.empty());
}

TEST(EngineLoop, AThrowingTaskIsTracedCountsAsDoneAndTheStepGoesOn)
{
    EngineHarness game(zorvane::testsupport::crateGame(), {.sceneID = 1});
    Engine& engine = game.engine();
    std::vector<std::string> log;
    // The return type is spelled out because a body that only throws would otherwise be deduced as
    // void.
    engine.addTask(std::make_shared<TimedTask>(Value(Function::closure([](const Args&) -> Value {
                                                   throw zorvane::lang::TextError("task broke");
                                               })),
                                               10, true));
    engine.whenUpdated->add(recorder(log, "scene"));
    game.steps(2);
    EXPECT_EQ(log, (std::vector<std::string>{"scene", "scene"}));
    EXPECT_TRUE(game.traces.contains("task broke"));
    // The task was made to repeat, yet one exception ends it, so it does not throw again in the
    // second step.
    EXPECT_TRUE(engine.tasks.empty());
}

TEST(EngineLoop, FocusNoticesFireOnlyOnAChange)
{
    EngineHarness game(zorvane::testsupport::crateGame(), {.sceneID = 1});
    Engine& engine = game.engine();
    std::vector<bool> lost;
    engine.whenFocusChanged->add(Value(Function::closure([&lost](const Args& args) {
        // The argument says that focus was lost, so true belongs to deactivate and false to
        // activate.
        lost.push_back(args.at(0).asBool());
        return Value();
    })));
    game.stage->dispatchEvent(std::string("deactivate"));
    // The engine is already out of focus, so this second notice adds nothing to the list.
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
    // Loading the scene may have traced lines of its own, and the check below wants exactly one.
    game.traces.clear();
    engine.pause();
    ASSERT_EQ(game.traces.lines().size(), 1u);
    EXPECT_EQ(game.traces.lines()[0], "no pausing (Run in Debug mode to see the exception stack.)");
    // The place is the dispatcher that caught the exception, but the class and method are those
    // that fired the list. That is how a reader of the trace can tell which event had the failing
    // listener.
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
            // The pointer is read when the listener runs, not when the event was sent, so the log
            // shows the position the step itself works with.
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
    // The first step ends with the input update that reads the new position, and the second
    // reports it, so one step would not be enough.
    game.steps(2);
    game.mouseDown(50, 60);
    game.steps(2); // held still: nothing more in the second step
    game.mouseMove(70, 60);
    // With the button down, a single movement is reported twice, as moved and as dragged, and only
    // in the step that sees the change.
    game.steps(2);
    game.mouseUp(70, 60);
    // One step is enough here, because the release sets the pointer itself. As the position has
    // not changed, no movement comes with it.
    game.steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"moved 50,60", "pressed 50,60", "moved 70,60", "dragged 70,60",
                                             "released 70,60"}));
}

// The listener's two arguments are the pressed and the released state. They are true only in the
// step where the key changes, so the three steps with the key held give one call and not three.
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

} // namespace engine_loop_test
