#include "support/InputHarness.h"

#include "platform/display/Event.h"
#include "zorvane/lang/Function.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>
#include <limits>

using namespace zorvane;
using lang::Value;
using platform::display::TouchEvent;

namespace {

class TouchInput : public testsupport::InputFixture {
protected:
    // A listener that writes what it saw into `seen`.
    Value note(const std::string& name)
    {
        return lang::Function::closure([this, name](const lang::Args& args) {
            auto touch = args.empty() ? nullptr : args[0].as<TouchEvent>();
            seen.push_back(name + ":" + (touch ? std::to_string(touch->touchPointID) : "-") + " n=" +
                           std::to_string(Input::numTouches) + " points=" + std::to_string(Input::multiTouchPoints->size()));
            return Value();
        });
    }
    std::vector<std::string> seen;
};

} // namespace

TEST_F(TouchInput, EngineListenersRunInOrderAtOnceAndSeeTheStateFromBeforeTheirTouch)
{
    engine->whenMTStarted->add(note("first"));
    engine->whenMTStarted->add(note("second"));
    engine->whenMTDragged->add(note("drag"));
    engine->whenMTEnded->add(note("end"));

    fingerDown(501, 10, 20);
    fingerMove(501, 30, 40);
    // The end of a touch that began in this step waits for the next one.
    step();
    fingerUp(501, 30, 40);

    EXPECT_EQ(seen, (std::vector<std::string>{"first:1 n=0 points=0", "second:1 n=0 points=0", "drag:1 n=1 points=1",
                                              "end:1 n=1 points=1"}));
    EXPECT_EQ(Input::numTouches, 0);
    EXPECT_TRUE(Input::multiTouchPoints->empty());
}

TEST_F(TouchInput, ActorScriptListenersJoinTheEngineListsInOrderAndLeaveWithTheirActor)
{
    auto buttonBehavior = behaviorOn(Value(crate), "Button", doubles::BUTTON_CLASS);
    auto levelBehavior = behaviorOn(Value(engine), "Level", doubles::LEVEL_CLASS);
    buttonBehavior->initScript();
    levelBehavior->initScript();
    buttonBehavior->script->addMultiTouchStartListener(note("button"));
    levelBehavior->script->addMultiTouchStartListener(note("level"));

    fingerDown(1, 5, 5);
    EXPECT_EQ(seen, (std::vector<std::string>{"button:1 n=0 points=0", "level:1 n=0 points=0"}));

    crate->die();
    seen.clear();
    fingerDown(2, 6, 6);
    EXPECT_EQ(seen, (std::vector<std::string>{"level:2 n=1 points=1"}));
}

TEST_F(TouchInput, TwoFingersAreCountedAndKeptByIdAndAMoveReplacesItsEntry)
{
    std::vector<int> counts;
    fingerDown(7, 10, 10);
    counts.push_back(Input::numTouches);
    fingerDown(8, 50, 50);
    counts.push_back(Input::numTouches);
    ASSERT_EQ(Input::multiTouchPoints->size(), 2u);
    fingerMove(7, 15, 12);
    EXPECT_EQ(Input::multiTouchPoints->at("1")->type, platform::display::TOUCH_MOVE);
    EXPECT_EQ(Input::multiTouchPoints->at("1")->stageX, 15);
    EXPECT_EQ(Input::multiTouchPoints->at("2")->type, platform::display::TOUCH_BEGIN);
    step();
    fingerUp(7, 15, 12);
    counts.push_back(Input::numTouches);
    fingerUp(8, 50, 50);
    counts.push_back(Input::numTouches);
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 1, 0}));
}

TEST_F(TouchInput, OddTouchSequencesAreAcceptedAndTheCountNeverGoesBelowZero)
{
    fingerUp(40, 1, 1); // never began
    EXPECT_EQ(Input::numTouches, 0);
    fingerMove(41, 2, 2); // first seen moving: gets an entry
    EXPECT_EQ(Input::multiTouchPoints->size(), 1u);
    EXPECT_EQ(Input::numTouches, 0);
    fingerUp(41, 2, 2);
    fingerUp(41, 2, 2);
    EXPECT_EQ(Input::numTouches, 0);
    EXPECT_TRUE(Input::multiTouchPoints->empty());

    // A touch that began before input was enabled ends after it.
    Input::resetStatics();
    fingerDown(42, 3, 3);
    Input::enable();
    fingerUp(42, 3, 3);
    EXPECT_EQ(Input::numTouches, 0);
}

TEST_F(TouchInput, ListenersTouchesAndCountsSurviveASceneSwitch)
{
    fingerDown(3, 10, 10);
    auto oldLists = engine->whenMTEnded;
    // The engine's switch (to the same scene, loaded anew): the old scene's lists go, new ones come.
    engine->switchScene(1);
    step();
    ASSERT_NE(engine->whenMTEnded, oldLists);
    engine->whenMTEnded->add(note("new scene"));
    fingerUp(3, 10, 10);
    EXPECT_EQ(seen, (std::vector<std::string>{"new scene:1 n=1 points=1"}));
    EXPECT_EQ(Input::numTouches, 0);
    EXPECT_EQ(oldLists->length, 0);
}

TEST_F(TouchInput, ATouchLandingOnNoObjectStillReachesTheStageListeners)
{
    root->visible = false; // nothing left under any point
    engine->whenMTStarted->add(note("stage"));
    fingerDown(9, 300, 470);
    EXPECT_EQ(seen.size(), 1u);
}

namespace {

using SwipeInput = testsupport::InputFixture;

void reportSwipe(double x, double y)
{
    Input::onSwipe(std::make_shared<gestures::QorGestureEvent>(gestures::QorGestureEvent::GESTURE_SWIPE,
                                                               std::weak_ptr<lang::Object>(), true, false, 0, 0, 0, 0, 0,
                                                               std::weak_ptr<gestures::QorGestureAgent>(),
                                                               platform::geom::Point{x, y}));
}

} // namespace

TEST_F(SwipeInput, TheVelocityGivesTheDirectionWithTiesGoingToTheVertical)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double x, y;
        int direction;
    };
    const Case cases[] = {{3, -3, 2}, {0, 0, 2}, {-5, 1, 0}, {2, 5, 3}, {4, 1, 1}, {-3, 3, 3}, {nan, 1, -1}, {1, nan, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        Input::_swipeDirection = -1;
        reportSwipe(c.x, c.y);
        EXPECT_EQ(Input::_swipeDirection, c.direction);
    }
}

TEST_F(SwipeInput, TheFlagShowsDuringTheStepAfterTheOneThatTookTheSwipe)
{
    int listenerRuns = 0;
    engine->whenSwiped->add(lang::Function::closure([&](const lang::Args&) {
        ++listenerRuns;
        return Value();
    }));
    reportSwipe(10, 0);
    reportSwipe(-10, 0); // the last one before an update wins
    std::vector<bool> leftDuringStep;
    for (int i = 0; i < 3; ++i) step([&] { leftDuringStep.push_back(Input::swipedLeft); });
    EXPECT_EQ(leftDuringStep, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(listenerRuns, 1);
    EXPECT_FALSE(Input::swipedRight);
}

namespace {

using MouseInput = testsupport::InputFixture;

} // namespace

TEST_F(MouseInput, QuickClicksAndTapsReachTheGameAsPressesAndReleasesOneStepApartInOrder)
{
    // What the engine's lists heard, with the step that sees it (counted from 0): the mouse's lists
    // run in the step, the touch lists at once or at the update that ends the step before.
    std::vector<std::string> heard;
    int stepsRun = 0;
    auto note = [&](const std::string& name, bool withPosition) {
        return lang::Function::closure([&, name, withPosition](const lang::Args& args) {
            std::string line = name + "@" + std::to_string(stepsRun);
            if (auto touch = args.empty() ? nullptr : args[0].as<TouchEvent>()) line += " id=" + std::to_string(touch->touchPointID);
            if (withPosition) line += " x=" + std::to_string(int(Input::mouseX)) + (Input::mouseDown ? " down" : " up");
            heard.push_back(line);
            return Value();
        });
    };
    engine->whenMousePressed->add(note("pressed", true));
    engine->whenMouseReleased->add(note("released", true));
    engine->whenMTStarted->add(note("begin", false));
    engine->whenMTEnded->add(note("end", false));

    struct Case {
        const char* what;
        std::function<void()> send; // everything between two frames
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        // The mouse's touches take the id 0 each time.
        {"two clicks", [&] {
             game->mouseDown(10, 10);
             game->mouseUp(10, 10);
             game->mouseDown(20, 20);
             game->mouseUp(20, 20);
         },
         {"begin@0 id=0", "pressed@0 x=10 down", "end@1 id=0", "released@1 x=10 up", "begin@2 id=0", "pressed@2 x=20 down",
          "end@3 id=0", "released@3 x=20 up"}},
        // A finger that lifts and another that lands in one step would read as one long touch.
        {"two taps", [&] {
             fingerDown(1, 10, 10);
             fingerUp(1, 10, 10);
             fingerDown(2, 20, 20);
             fingerUp(2, 20, 20);
         },
         {"begin@0 id=1", "end@1 id=1", "begin@2 id=2", "end@3 id=2"}},
        // Fingers landing together, and lifting together, need no step between them.
        {"two fingers together", [&] {
             fingerDown(3, 10, 10);
             fingerDown(4, 20, 20);
             fingerUp(3, 10, 10);
             fingerUp(4, 20, 20);
         },
         {"begin@0 id=3", "begin@0 id=4", "end@1 id=3", "end@1 id=4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        heard.clear();
        stepsRun = 0;
        c.send();
        for (int i = 0; i < 5; ++i) step([&] { ++stepsRun; });
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(Input::numTouches, 0);
        EXPECT_FALSE(Input::mouseDown);
    }
}

TEST_F(MouseInput, EachEdgeShowsForOneStepAndADoubleDownIsOnePress)
{
    game->mouseDown(10, 10);
    game->mouseUp(10, 10);
    std::vector<std::vector<bool>> states;
    for (int i = 0; i < 3; ++i) step([&] { states.push_back({Input::mouseDown, Input::mousePressed, Input::mouseReleased}); });
    EXPECT_EQ(states, (std::vector<std::vector<bool>>{{true, true, false}, {false, false, true}, {false, false, false}}));

    // Two downs make one press edge; an up without a down still makes a release edge.
    Input::onMouseDown();
    step();
    Input::onMouseDown();
    EXPECT_FALSE(Input::mousePressed);
    Input::onMouseUp();
    step();
    Input::onMouseUp();
    EXPECT_TRUE(Input::mouseReleased);
}

TEST_F(MouseInput, ThePositionIsInRootPixels)
{
    Engine::screenOffsetX = 10;
    Engine::screenScaleX = 2;
    Engine::screenOffsetY = 0;
    Engine::screenScaleY = 0.5;
    game->mouseMove(110, 20);
    step();
    EXPECT_EQ(Input::mouseX, 50);
    EXPECT_EQ(Input::mouseY, 40);
}

TEST_F(MouseInput, TheMouseStandingInForAFingerTouchesWithoutChangingTheMouseTwice)
{
    int touchesStarted = 0;
    engine->whenMTStarted->add(lang::Function::closure([&](const lang::Args& args) {
        EXPECT_EQ(args[0].as<TouchEvent>()->touchPointID, platform::app::StageInput::MOUSE_TOUCH_ID);
        ++touchesStarted;
        return Value();
    }));
    // The engine's own mouse listeners hear the button once either way, in the step after it.
    std::vector<std::string> mouseListeners;
    for (const auto& list : {engine->whenMousePressed, engine->whenMouseReleased}) {
        const std::string name = list == engine->whenMousePressed ? "pressed" : "released";
        list->add(lang::Function::closure([&mouseListeners, name](const lang::Args&) {
            mouseListeners.push_back(name);
            return Value();
        }));
    }
    for (bool standIn : {true, false}) {
        SCOPED_TRACE(standIn);
        touchesStarted = 0;
        mouseListeners.clear();
        input().mouseActsAsTouch = standIn;
        game->mouseDown(30, 40);
        EXPECT_EQ(touchesStarted, standIn ? 1 : 0);
        EXPECT_EQ(Input::numTouches, standIn ? 1 : 0);
        EXPECT_TRUE(Input::mouseDown);
        game->mouseUp(30, 40);
        step([&] { EXPECT_TRUE(Input::mousePressed); });
        step([&] { EXPECT_TRUE(Input::mouseReleased); });
        EXPECT_EQ(Input::numTouches, 0);
        EXPECT_EQ(mouseListeners, (std::vector<std::string>{"pressed", "released"}));
        step();
        EXPECT_EQ(mouseListeners.size(), 2u);
    }
}

TEST_F(MouseInput, TheAccelerometerReadsZeroWithoutOneAndFollowsAReadingStepByStep)
{
    step();
    EXPECT_EQ((std::vector<double>{Input::accelX, Input::accelY, Input::accelZ}), (std::vector<double>{0, 0, 0}));
    platform::device::setAccelerometer(platform::device::Acceleration{0.5, -1, 0.25});
    EXPECT_EQ(Input::accelX, 0); // taken at the next update only
    step();
    EXPECT_EQ((std::vector<double>{Input::accelX, Input::accelY, Input::accelZ}), (std::vector<double>{0.5, -1, 0.25}));
}

TEST_F(MouseInput, EnablingTwiceChangesNothingAndAResetTakesEveryListenerOff)
{
    int runs = 0;
    engine->whenMTStarted->add(lang::Function::closure([&](const lang::Args&) {
        ++runs;
        return Value();
    }));
    Input::enable();
    fingerDown(1, 5, 5);
    EXPECT_EQ(runs, 1);

    Input::_swipeDirection = 1;
    Input::resetStatics();
    fingerDown(2, 5, 5);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(stage->hasEventListener(platform::display::TOUCH_BEGIN));
    EXPECT_FALSE(root->hasEventListener(gestures::QorGestureEvent::GESTURE_SWIPE));

    Input::enable();
    EXPECT_EQ(Input::_swipeDirection, -1);
    fingerDown(3, 5, 5);
    EXPECT_EQ(runs, 2);
}
