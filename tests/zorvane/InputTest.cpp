#include "support/InputHarness.h"

#include "platform/display/Event.h"
#include "zorvane/lang/Function.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>
#include <limits>

namespace input_test {

using namespace zorvane;
using lang::Value;
using platform::display::TouchEvent;

class TouchInput : public zorvane::testsupport::InputFixture {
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

using SwipeInput = zorvane::testsupport::InputFixture;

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

// The touches and mouse edges that the engine's lists hear, each with the step that hears it,
// counted from 0 for the first step after the input came: the touch lists run as the touch is
// handed on (at once, or in the update that ends the step before), the mouse lists in the step.
class HeardInput : public zorvane::testsupport::InputFixture {
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        listen();
    }
    // Onto the engine's current lists (a scene switch brings new ones).
    void listen()
    {
        engine->whenMTStarted->add(note("begin"));
        engine->whenMTDragged->add(note("drag"));
        engine->whenMTEnded->add(note("end"));
        engine->whenMousePressed->add(note("pressed"));
        engine->whenMouseReleased->add(note("released"));
    }
    void steps(int n)
    {
        for (int i = 0; i < n; ++i) step([&] { ++stepsRun; });
    }
    // What the lists hear of `send` (everything between two frames) and of the n steps after it.
    std::vector<std::string> hear(const std::function<void()>& send, int n)
    {
        heard.clear();
        stepsRun = 0;
        send();
        steps(n);
        return heard;
    }
    // Clicks of the mouse standing in for a finger (its touch id 0 every time), all at one point.
    void clicks(int n, double x = 10, double y = 10)
    {
        for (int i = 0; i < n; ++i) {
            game->mouseDown(x, y);
            game->mouseUp(x, y);
        }
    }
    void expectNoTouchDown()
    {
        EXPECT_EQ(Input::numTouches, 0);
        EXPECT_TRUE(Input::multiTouchPoints->empty());
    }

    std::vector<std::string> heard;
    int stepsRun = 0;

private:
    Value note(const std::string& name)
    {
        return lang::Function::closure([this, name](const lang::Args& args) {
            std::string line = name + "@" + std::to_string(stepsRun);
            if (auto touch = args.empty() ? nullptr : args[0].as<TouchEvent>()) line += " id=" + std::to_string(touch->touchPointID);
            heard.push_back(line);
            return Value();
        });
    }
};

namespace {

using QuickTaps = HeardInput;
using MouseInput = zorvane::testsupport::InputFixture;

} // namespace

TEST_F(QuickTaps, ATouchThatBeginsAndEndsBetweenTwoStepsEndsAfterTheNextStepAndEachIdKeepsItsOrder)
{
    struct Case {
        const char* what;
        std::function<void()> send;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        // The mouse's edges follow its button at once; its touch, id 0 each time, is a step long.
        {"two clicks", [&] { clicks(2); },
         {"begin@0 id=0", "pressed@0", "released@0", "end@1 id=0", "begin@2 id=0", "end@3 id=0"}},
        {"a tap with a move", [&] {
             fingerDown(1, 10, 10);
             fingerMove(1, 12, 12);
             fingerUp(1, 12, 12);
         },
         {"begin@0 id=1", "drag@0 id=1", "end@1 id=1"}},
        // Other fingers are not held up by a waiting end: taps of two fingers overlap.
        {"taps of two fingers", [&] {
             fingerDown(2, 10, 10);
             fingerUp(2, 10, 10);
             fingerDown(3, 20, 20);
             fingerUp(3, 20, 20);
         },
         {"begin@0 id=2", "begin@0 id=3", "end@1 id=2", "end@1 id=3"}},
        // A touch that was down for a step ends at once; the click after it waits a step to begin.
        {"a long press, then a click", [&] {
             game->mouseDown(10, 10);
             steps(1);
             game->mouseUp(10, 10);
             clicks(1);
         },
         {"begin@0 id=0", "pressed@0", "end@1 id=0", "pressed@1", "released@1", "begin@2 id=0", "end@3 id=0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(hear(c.send, 6), c.heard);
        expectNoTouchDown();
        EXPECT_FALSE(Input::mouseDown);
    }
}

TEST_F(QuickTaps, AFloodOfTapsInOneFrameIsHandedOnWithinFourSteps)
{
    struct Case {
        const char* what;
        std::function<void()> send;
        std::vector<std::string> heard;
        int touchesLeft;
    };
    const std::vector<std::string> twoClicks{"begin@0 id=0", "pressed@0", "released@0", "end@1 id=0", "begin@2 id=0", "end@3 id=0"};
    // The clicks after the first join the second: it begins at the second and ends at the last.
    const Case cases[] = {
        {"10 clicks", [&] { clicks(10); }, twoClicks, 0},
        {"200 clicks", [&] { clicks(200); }, twoClicks, 0},
        {"200 clicks, the last one held", [&] {
             clicks(199);
             game->mouseDown(10, 10);
         },
         {"begin@0 id=0", "pressed@0", "released@0", "end@1 id=0", "begin@2 id=0"}, 1},
        // A move while the button is down follows its own touch: only the latest one waits.
        {"200 dragged clicks", [&] {
             for (int i = 0; i < 200; ++i) {
                 game->mouseDown(10, 10);
                 game->mouseMove(11, 11);
                 game->mouseMove(12, 12);
                 game->mouseUp(12, 12);
             }
         },
         {"begin@0 id=0", "drag@0 id=0", "drag@0 id=0", "pressed@0", "released@0", "end@1 id=0", "begin@2 id=0",
          "drag@2 id=0", "end@3 id=0"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(hear(c.send, 8), c.heard);
        EXPECT_EQ(Input::numTouches, c.touchesLeft);
        EXPECT_EQ(Input::multiTouchPoints->size(), std::size_t(c.touchesLeft));
        game->mouseUp(10, 10);
        steps(1);
        expectNoTouchDown();
    }
    // Two hundred fingers each tapping once lift together a step later.
    hear(
        [&] {
            for (int i = 0; i < 200; ++i) {
                fingerDown(100 + i, 10, 10);
                fingerUp(100 + i, 10, 10);
            }
        },
        2);
    const auto heardAs = [&](const std::string& start) {
        return std::ranges::count_if(heard, [&](const std::string& line) { return line.starts_with(start); });
    };
    EXPECT_EQ(heard.size(), 400u);
    EXPECT_EQ(heardAs("begin@0 "), 200);
    EXPECT_EQ(heardAs("end@1 "), 200);
    expectNoTouchDown();
}

TEST_F(QuickTaps, TheNewSceneHearsNoTouchAndSeesNoMouseEdgeOfTheOldOne)
{
    struct Case {
        const char* what;
        std::function<void()> send; // between the old scene's last step and the switch
        int touchesAcross;          // down when the new scene starts
    };
    const Case cases[] = {
        {"clicks", [&] { clicks(3); }, 0},
        {"taps", [&] {
             fingerDown(1, 10, 10);
             fingerUp(1, 10, 10);
         },
         0},
        // The finger held across the switch stays down, and its end reaches the new scene.
        {"a click, then a press held across", [&] {
             clicks(1);
             game->mouseDown(10, 10);
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.send();
        engine->switchScene(1);
        game->frame(0); // the switch, before any step of the new scene
        heard.clear();
        stepsRun = 0;
        listen();
        std::vector<bool> edges;
        steps(1);
        // The engine's mouse listeners would have heard a pressed or released flag.
        step([&] { edges = {Input::mousePressed, Input::mouseReleased}; });
        steps(4);
        EXPECT_EQ(heard, std::vector<std::string>{});
        EXPECT_EQ(edges, (std::vector<bool>{false, false}));
        EXPECT_EQ(Input::numTouches, c.touchesAcross);
        EXPECT_EQ(Input::multiTouchPoints->size(), std::size_t(c.touchesAcross));
        game->mouseUp(10, 10);
        steps(1);
        expectNoTouchDown();
    }
}

TEST_F(MouseInput, TheButtonsFlagsShowItsEventsSinceTheLastUpdateDuringTheNextStep)
{
    struct Case {
        const char* what;
        std::function<void()> send; // between two steps, the button being up
        bool down, pressed, released;
    };
    const Case cases[] = {
        {"a down and an up", [&] {
             game->mouseDown(10, 10);
             game->mouseUp(10, 10);
         },
         false, true, true},
        {"a down", [&] { game->mouseDown(10, 10); }, true, true, false},
        {"an up without a down", [&] { game->mouseUp(10, 10); }, false, false, true},
        // Two downs without an up are one press edge.
        {"a down with the button already down", [&] {
             game->mouseDown(10, 10);
             step();
             Input::onMouseDown();
         },
         true, false, false},
        {"a down, an up and a down", [&] {
             game->mouseDown(10, 10);
             game->mouseUp(10, 10);
             game->mouseDown(10, 10);
         },
         true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.send();
        std::vector<std::vector<bool>> states;
        for (int i = 0; i < 2; ++i) step([&] { states.push_back({Input::mouseDown, Input::mousePressed, Input::mouseReleased}); });
        EXPECT_EQ(states, (std::vector<std::vector<bool>>{{c.down, c.pressed, c.released}, {c.down, false, false}}));
        game->mouseUp(10, 10);
        step();
        step();
    }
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
        step([&] {
            EXPECT_TRUE(Input::mousePressed);
            EXPECT_TRUE(Input::mouseReleased);
        });
        // The stand-in touch ends a step after it began.
        step();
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

} // namespace input_test
