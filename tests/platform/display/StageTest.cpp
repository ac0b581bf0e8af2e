/*
 * Checks which events display objects receive as they join, stay on and leave a stage, and how the
 * dispatcher treats its listeners. The stage tests collect events in a Log, so both their order
 * and their number are compared. The dispatcher tests need no stage: they add listeners to a lone
 * Shape and dispatch to it directly.
 */
#include "platform/display/Event.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

#include "zorvane/lang/Function.h"
#include "zorvane/lang/TextError.h"
#include "zorvane/lang/Trace.h"

#include <gtest/gtest.h>

namespace stage_test {

using namespace platform::display;
using zorvane::lang::Args;
using zorvane::lang::Function;
using zorvane::lang::Value;

namespace {

// Records "<name>:<event type>" for every event its listeners receive.
struct Log {
    std::vector<std::string> lines;

    zorvane::lang::FunctionPtr listener(std::string name)
    {
        // The closure keeps a pointer to this Log, which therefore must not be moved or destroyed
        // while events can still reach the listeners. The name is copied.
        return Function::closure([this, name](const Args& args) {
            lines.push_back(name + ":" + args.at(0).as<Event>()->type);
            return Value();
        });
    }

    void watch(DisplayObject& object, const std::string& name)
    {
        for (const char* type : {ADDED_TO_STAGE, REMOVED_FROM_STAGE, ENTER_FRAME})
            object.addEventListener(type, listener(name));
    }
};

} // namespace

TEST(Stage, TellsAWholeSubtreeWhenItJoinsAndLeaves)
{
    auto stage = Stage::create(320, 480);
    auto panel = std::make_shared<Sprite>();
    auto label = std::make_shared<Shape>();
    // Joined while the panel is still off the stage, so no event is due for the label yet.
    panel->addChild(label);
    Log log;
    log.watch(*panel, "panel");
    log.watch(*label, "label");

    stage->addChild(panel);
    // The label was never added to the stage itself; it gets there through its parent.
    EXPECT_EQ(label->stage(), stage.get());
    stage->removeChild(panel);
    EXPECT_EQ(label->stage(), nullptr);
    // The parent is told before its child, on leaving as well as on joining, and each object hears
    // of each change once.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"panel:addedToStage", "label:addedToStage",
                                                   "panel:removedFromStage", "label:removedFromStage"}));
}

TEST(Stage, SendsEnterFrameOnlyToObjectsOnTheStage)
{
    auto stage = Stage::create(320, 480);
    auto shown = std::make_shared<Shape>();
    auto hidden = std::make_shared<Shape>();
    stage->addChild(shown);
    Log log;
    shown->addEventListener(ENTER_FRAME, log.listener("shown"));
    hidden->addEventListener(ENTER_FRAME, log.listener("hidden"));
    stage->enterFrame();
    stage->enterFrame();
    // One entry for each of the two frames, and none from the object that was never added.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"shown:enterFrame", "shown:enterFrame"}));
}

TEST(EventDispatcher, RegistersABoundOperationOnceAndRemovesIt)
{
    auto target = std::make_shared<Shape>();
    auto owner = std::make_shared<Shape>();
    int calls = 0;
    // Makes a new Function at each call, so the dispatcher can't recognise it by its address; the
    // owner and the name "onFrame" are what the calls share.
    auto bind = [&] {
        return Function::bound(owner, "onFrame", [&calls](zorvane::lang::Object&, const Args&) {
            ++calls;
            return Value();
        });
    };
    target->addEventListener(ENTER_FRAME, bind());
    target->addEventListener(ENTER_FRAME, bind());
    target->dispatchEvent(ENTER_FRAME);
    // The second registration counted as the same listener, so one dispatch makes one call.
    EXPECT_EQ(calls, 1);
    // Yet another new Function, which must still match the registered one. As that was the only
    // entry, none is left.
    target->removeEventListener(ENTER_FRAME, bind());
    EXPECT_FALSE(target->hasEventListener(ENTER_FRAME));
}

TEST(EventDispatcher, TracesAListenersTextErrorAndRunsTheNextOne)
{
    zorvane::lang::TraceCapture capture;
    auto target = std::make_shared<Shape>();
    bool secondRan = false;
    // An error in one listener must neither reach the code that dispatches nor keep the next
    // listener from running.
    target->addEventListener("x", Function::closure([](const Args&) -> Value { throw zorvane::lang::TextError("boom"); }));
    target->addEventListener("x", Function::closure([&](const Args&) {
        secondRan = true;
        return Value();
    }));
    target->dispatchEvent("x");
    EXPECT_TRUE(secondRan);
    EXPECT_TRUE(capture.contains("boom (Run in Debug mode to see the exception stack.)"));
}

TEST(EventDispatcher, HandsASendersOwnEventWithItsDataToTheListeners)
{
    // Declared only here, so the dispatcher can't know it: the listener sees stageX only if the
    // very object that was sent is passed on.
    struct TouchEvent : Event {
        TouchEvent(double x) : Event("touchBegin", {}), stageX(x) {}
        double stageX;
    };
    auto target = std::make_shared<Shape>();
    double seen = 0;
    target->addEventListener("touchBegin", Function::closure([&](const Args& args) {
        seen = args.at(0).as<TouchEvent>()->stageX;
        return Value();
    }));
    target->dispatchEvent(std::make_shared<TouchEvent>(42.5));
    // 42.5 has an exact binary form, so a plain comparison is enough.
    EXPECT_EQ(seen, 42.5);
}

} // namespace stage_test
