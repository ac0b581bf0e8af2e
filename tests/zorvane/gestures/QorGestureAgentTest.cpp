#include "support/InputHarness.h"

#include "zorvane/lang/Function.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qor_gesture_agent_test {

using namespace zorvane;
using gestures::QorGestureAgent;
using gestures::QorGestureEvent;
using lang::Value;

// The input layer's agent on the engine's root, with every gesture it sends noted.
class Gestures : public testsupport::InputFixture {
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        for (const std::string& type :
             {QorGestureEvent::GESTURE_TAP, QorGestureEvent::GESTURE_LONG_PRESS, QorGestureEvent::GESTURE_PAN,
              QorGestureEvent::GESTURE_SWIPE, QorGestureEvent::GESTURE_BEGIN, QorGestureEvent::GESTURE_PINCH,
              QorGestureEvent::GESTURE_ROTATION, QorGestureEvent::GESTURE_END}) {
            root->addEventListener(type, lang::Function::closure([this](const lang::Args& args) {
                auto event = args[0].as<QorGestureEvent>();
                events.push_back(event);
                names.push_back(event->type.substr(std::string("qor_gesture_").size()));
                return Value();
            }));
        }
    }

    // One finger's samples: (x, y) in stage pixels at a time in ms after the first.
    struct Sample {
        double x, y;
        uint32_t ms;
    };
    void stroke(std::initializer_list<Sample> moves, Sample lift)
    {
        const uint32_t start = clock;
        fingerDown(1, 100, 100);
        for (const Sample& s : moves) {
            clock = start + s.ms;
            fingerMove(1, s.x, s.y);
        }
        clock = start + lift.ms;
        fingerUp(1, lift.x, lift.y);
    }

    std::vector<std::string> names;
    std::vector<gestures::QorGestureEventPtr> events;
};

TEST_F(Gestures, OneFingerGivesTapsPansAndSwipesAtTheirThresholds)
{
    // The stage is 320 x 480: moves closer than 0.8 % of its diagonal (4.61 px) are jitter.
    ASSERT_NEAR(std::sqrt(QorGestureAgent::moveToleSqr), 0.008 * std::hypot(320, 480), 1e-9);
    struct Case {
        const char* what;
        std::initializer_list<Sample> moves;
        Sample lift;
        std::vector<std::string> gestures;
    };
    const Case cases[] = {
        {"jitter only, then a lift", {{104.5, 100, 20}, {100, 104.5, 40}}, {103, 103, 60}, {"tap"}},
        {"one accepted move", {{104.7, 100, 20}}, {104.7, 100, 30}, {"pan"}},
        {"two moves, quick lift", {{120, 100, 20}, {140, 100, 40}}, {150, 100, 139}, {"pan", "pan", "swipe"}},
        {"two moves, lift after 0.1 s", {{120, 100, 20}, {140, 100, 40}}, {150, 100, 140}, {"pan", "pan"}},
        {"the sample before the last more than 0.2 s late", {{120, 100, 201}, {140, 100, 211}}, {150, 100, 221}, {"pan", "pan"}},
        {"exactly 0.2 s late", {{120, 100, 200}, {140, 100, 210}}, {150, 100, 220}, {"pan", "pan", "swipe"}},
        // A move in the begin's millisecond leaves nothing to time the swipe by.
        {"samples of one millisecond", {{120, 100, 0}, {140, 100, 10}}, {150, 100, 20}, {"pan", "pan"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        names.clear();
        stroke(c.moves, c.lift);
        EXPECT_EQ(names, c.gestures);
        clock += 2000;
    }
}

TEST_F(Gestures, ASwipeCarriesItsVelocityAndTheInputLayerTakesItsDirection)
{
    stroke({{100, 80, 20}, {100, 60, 40}, {100, 40, 60}}, {100, 35, 70});
    ASSERT_EQ(names.back(), "swipe");
    // From the begin (0 ms) to the second-newest sample (40 ms): -40 px in 0.04 s, times 0.25.
    const auto velocity = std::get<platform::geom::Point>(events.back()->extra);
    EXPECT_NEAR(velocity.x, 0, 1e-9);
    EXPECT_NEAR(velocity.y, -250, 1e-9);
    EXPECT_EQ(events.back()->stageY, 35);

    double sumY = 0;
    for (const auto& event : events)
        if (event->type == QorGestureEvent::GESTURE_PAN) sumY += std::get<platform::geom::Point>(event->extra).y;
    EXPECT_EQ(sumY, -60); // the pans add up to the last accepted sample

    std::vector<bool> upDuringStep;
    for (int i = 0; i < 2; ++i) step([&] { upDuringStep.push_back(Input::swipedUp); });
    EXPECT_EQ(upDuringStep, (std::vector<bool>{false, true}));
}

TEST_F(Gestures, ALongPressComesOnTheTweenClockAndSilencesTheLift)
{
    fingerDown(1, 50, 60);
    for (int i = 0; i < 99; ++i) step();
    EXPECT_TRUE(names.empty());
    step();
    ASSERT_EQ(names, std::vector<std::string>{"long_press"});
    EXPECT_EQ(events[0]->stageX, 50);
    fingerUp(1, 50, 60);
    EXPECT_EQ(names.size(), 1u);

    // A delay that truncates to 0 ms ends before it can report: taps still work.
    Input::_qorAgent->longPressDelay = 0.0005;
    names.clear();
    fingerDown(2, 50, 60);
    for (int i = 0; i < 150; ++i) step();
    fingerUp(2, 50, 60);
    EXPECT_EQ(names, std::vector<std::string>{"tap"});
}

TEST_F(Gestures, TwoFingersPinchAndTurnAndAThirdIsIgnored)
{
    fingerDown(1, 100, 100);
    fingerDown(2, 200, 100); // before the first moved: no begin
    EXPECT_TRUE(names.empty());
    fingerDown(3, 10, 10);
    fingerMove(3, 300, 300);
    EXPECT_TRUE(names.empty());

    fingerMove(2, 300, 100); // distance 100 -> 200, same line
    ASSERT_EQ(names, std::vector<std::string>{"pinch"});
    EXPECT_DOUBLE_EQ(std::get<double>(events[0]->extra), 2.0);
    EXPECT_EQ(events[0]->stageX, 150); // between the other finger and the mover's previous place

    fingerMove(2, 100, 300); // the same distance, a quarter turn
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[1], "rotation");
    EXPECT_NEAR(std::get<double>(events[1]->extra), std::acos(0.0), 1e-9);

    fingerUp(1, 100, 100);
    fingerMove(2, 150, 300);
    fingerUp(2, 150, 300);
    EXPECT_EQ(names, (std::vector<std::string>{"pinch", "rotation", "end"}));
}

TEST_F(Gestures, FingersThatMeetAtOnePointGiveNoUndefinedPinch)
{
    fingerDown(1, 100, 100);
    fingerMove(1, 120, 100);
    fingerDown(2, 120, 100); // on the first finger's spot
    fingerMove(2, 160, 100);
    EXPECT_EQ(names, (std::vector<std::string>{"pan", "begin"}));
    fingerMove(2, 200, 100);
    ASSERT_EQ(names.back(), "pinch");
    EXPECT_DOUBLE_EQ(std::get<double>(events.back()->extra), 2.0);
}

TEST_F(Gestures, TouchPointModePassesEventsOnUnderItsOwnNames)
{
    auto button = std::make_shared<platform::display::Sprite>();
    auto agent = QorGestureAgent::create(button, QorGestureAgent::TOUCH_POINT);
    std::vector<std::string> received;
    button->addEventListener(QorGestureEvent::TOUCH_ROLL_OUT, lang::Function::closure([&](const lang::Args& args) {
        auto event = args[0].as<QorGestureEvent>();
        received.push_back(event->type + " " + std::to_string(event->touchPointID));
        return Value();
    }));
    button->dispatchEvent(std::make_shared<platform::display::TouchEvent>("touchRollOut", button, 4, 10, 20));
    EXPECT_EQ(received, std::vector<std::string>{"qor_touch_roll_in 4"});
    agent->detach();
    EXPECT_FALSE(button->hasEventListener("touchRollOut"));
}

TEST_F(Gestures, TheDefaultHandlerMovesScalesAndGlidesTheOwner)
{
    auto picture = std::make_shared<platform::display::Sprite>();
    picture->graphics.beginFill(0xFF0000);
    picture->graphics.drawRect(0, 0, 100, 100);
    picture->graphics.endFill();
    picture->x = 50;
    picture->y = 50;
    // Over the engine's root, as an overlay is: the root keeps its own children from touches.
    stage->addChild(picture);
    auto agent = QorGestureAgent::create(picture);
    for (const std::string& type : {QorGestureEvent::GESTURE_PAN, QorGestureEvent::GESTURE_PINCH, QorGestureEvent::GESTURE_SWIPE})
        picture->addEventListener(type, agent->getHandler(QorGestureAgent::PAN_X));

    fingerDown(11, 60, 60);
    fingerMove(11, 80, 90);
    EXPECT_EQ(picture->x, 70); // only x pans
    EXPECT_EQ(picture->y, 50);

    fingerDown(12, 100, 90);
    fingerMove(12, 120, 90); // away from the first finger: twice the distance
    EXPECT_DOUBLE_EQ(picture->scaleX, 2.0);
    fingerUp(11, 80, 90);
    fingerUp(12, 120, 90);

    picture->scaleX = picture->scaleY = 1;
    picture->x = 0;
    agent->handleEvent(QorGestureAgent::PAN_XY,
                       std::make_shared<QorGestureEvent>(QorGestureEvent::GESTURE_SWIPE, picture, true, false, 0, 0, 0, 0, 0,
                                                         agent, platform::geom::Point{5, 0}));
    for (int i = 0; i < 200; ++i) step();
    EXPECT_NEAR(picture->x, 10, 1e-9); // 5 px/s for two seconds
    agent->detach();
    stage->removeChild(picture);
}

TEST_F(Gestures, AStrokeOnTheStageSetsTheEnginesSwipeFlagsForTheStepAfterItOnlyWhenQuickEnough)
{
    int swipeListenerRuns = 0;
    engine->whenSwiped->add(lang::Function::closure([&](const lang::Args&) {
        ++swipeListenerRuns;
        return Value();
    }));
    struct Case {
        const char* what;
        std::initializer_list<Sample> moves;
        Sample lift;
        // Left, right, up, down during the step after the stroke's.
        std::vector<bool> flags;
    };
    const Case cases[] = {
        {"right, lifted at 139 ms", {{120, 100, 20}, {140, 100, 40}}, {150, 100, 139}, {false, true, false, false}},
        {"right, lifted at 140 ms", {{120, 100, 20}, {140, 100, 40}}, {150, 100, 140}, {false, false, false, false}},
        {"left", {{80, 100, 20}, {60, 100, 40}}, {50, 100, 60}, {true, false, false, false}},
        {"up", {{100, 80, 20}, {100, 60, 40}}, {100, 50, 60}, {false, false, true, false}},
        {"down", {{100, 120, 20}, {100, 140, 40}}, {100, 150, 60}, {false, false, false, true}},
        {"a diagonal goes to the vertical", {{120, 120, 20}, {140, 140, 40}}, {150, 150, 60}, {false, false, false, true}},
        {"jitter only", {{103, 100, 20}}, {103, 103, 30}, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        swipeListenerRuns = 0;
        stroke(c.moves, c.lift);
        std::vector<std::vector<bool>> duringSteps;
        for (int i = 0; i < 3; ++i)
            step([&] { duringSteps.push_back({Input::swipedLeft, Input::swipedRight, Input::swipedUp, Input::swipedDown}); });
        const std::vector<bool> none{false, false, false, false};
        // The stroke came between steps: the step after it takes it and the one after shows it.
        EXPECT_EQ(duringSteps, (std::vector<std::vector<bool>>{none, c.flags, none}));
        EXPECT_EQ(swipeListenerRuns, c.flags == none ? 0 : 1);
        clock += 2000;
    }
}

// The colour background hidden and the crate far off: nothing is drawn under the finger, yet
// the root, which keeps its children from touches, still takes the stroke.
TEST_F(Gestures, AStrokeWhereNothingIsDrawnStillReachesTheSwipeListeners)
{
    engine->colorLayer->visible = false;
    crate->setX(280);
    crate->setY(420);
    step();
    EXPECT_EQ(stage->objectUnder(100, 100).get(), root.get());
    int swipeListenerRuns = 0;
    engine->whenSwiped->add(lang::Function::closure([&](const lang::Args&) {
        ++swipeListenerRuns;
        return Value();
    }));
    stroke({{120, 100, 20}, {140, 100, 40}}, {150, 100, 60});
    for (int i = 0; i < 3; ++i) step();
    EXPECT_EQ(swipeListenerRuns, 1);
    EXPECT_NE(std::find(names.begin(), names.end(), "swipe"), names.end());
}

} // namespace qor_gesture_agent_test
