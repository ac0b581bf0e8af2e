/*
 * Checks the parts of an actor's update one at a time: pointer state, screen state, smoothed
 * drawing, tweens and the matrix of a turned actor. The pointer, screen and drawing tests call the
 * method concerned directly and read its result without a game step, while the tween tests let
 * time pass. Pointer and camera are shared state outside the actor, so a test sets them before it
 * relies on them.
 */
#include "support/ActorGame.h"
#include "zorvane/event/Event.h"
#include "zorvane/graphics/G.h"
#include "zorvane/models/actor/Group.h"
#include "zorvane/lang/Function.h"
#include "zorvane/models/ActorPointer.h"
#include "zorvane/models/actor/ActorTweenProperties.h"
#include "zorvane/utils/motion/TweenManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace actor_update_test {

namespace {

using zorvane::Engine;
using zorvane::lang::Args;
using zorvane::lang::Function;
using zorvane::lang::Value;
using zorvane::models::ActorPtr;
using zorvane::models::PointerState;
using zorvane::models::setPointerState;
using zorvane::testsupport::EngineHarness;
using zorvane::utils::motion::TweenManager;
namespace ag = zorvane::testsupport::actorgame;

class ActorUpdate : public testing::Test {
protected:
    EngineHarness game{ag::game(), {.sceneID = ag::SCENE}};
    Engine& engine = game.engine();
    // The pointer state is not part of the fixture; without this the next test would begin with
    // the last position and buttons.
    void TearDown() override { setPointerState({}); }
};

TEST_F(ActorUpdate, ThePointerStatesOfOneStepApplyTopToBottom)
{
    ActorPtr ball = ag::make(game, ag::BALL, 100, 100);
    std::vector<int> reports;
    ball->whenMousedOver->add(Value(Function::closure([&](const Args& args) {
        reports.push_back(args.at(0).asInt());
        return Value();
    })));
    struct Step {
        PointerState pointer;
        std::vector<int> reported;
        int state;
    };
    const PointerState over{110, 110};
    // Each row starts from the state the row before left, so their order matters. The three flags
    // after the position are button down, pressed in this step and released in this step. The
    // state moves on even when nothing is reported: staying over the ball turns 1 into 2, staying
    // away turns -1 into 0.
    const std::vector<Step> steps = {
        {over, {1}, 1},
        {over, {}, 2},
        {{110, 110, true, true, false}, {3}, 3},
        {{110, 110, true, false, false}, {4}, 4},
        {{110, 110, false, false, true}, {5}, 5},
        {{10, 10}, {-1}, -1},
        {{10, 10}, {}, 0},
        // Entering with the button down reports the entry and then the button.
        {{110, 110, true, false, false}, {1, 4}, 4},
        // A press and a release in one step report both.
        {{110, 110, false, true, true}, {3, 5}, 5},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        reports.clear();
        setPointerState(steps[i].pointer);
        ball->updateMouseState(ball->isMouseOver());
        EXPECT_EQ(reports, steps[i].reported) << "step " << i;
        EXPECT_EQ(ball->mouseState, steps[i].state) << "step " << i;
    }
}

TEST_F(ActorUpdate, ThePointerBoxIncludesTheLeftAndTopEdgesAndFollowsTheScale)
{
    ActorPtr ball = ag::make(game, ag::BALL, 100, 100);
    ball->internalUpdate(0, false);
    setPointerState({100, 100});
    EXPECT_TRUE(ball->isMouseOver());
    // The ball covers 100 to 132, and 132 itself is already outside.
    setPointerState({132, 110});
    EXPECT_FALSE(ball->isMouseOver());
    ball->setOriginPoint(0, 0);
    // With the origin at the top left corner, doubling reaches 100 + 64 = 164, so 163 is inside.
    // At -1 the point 131 is still hit, so mirroring does not move the box away.
    ball->realScaleX = ball->realScaleY = 2;
    setPointerState({163, 163});
    EXPECT_TRUE(ball->isMouseOver());
    ball->realScaleX = ball->realScaleY = -1;
    setPointerState({131, 131});
    EXPECT_TRUE(ball->isMouseOver());
}

TEST_F(ActorUpdate, ScreenStateFiresEveryCallGroupListBeforeTypeList)
{
    Engine::cameraX = Engine::cameraY = 0;
    ActorPtr ball = ag::make(game, ag::BALL, 10, 10);
    std::vector<std::string> log;
    ball->whenPositionStateChanged->add(Value(Function::closure([&](const Args& a) {
        // E and e are set when the ball comes into view, X and x when it leaves. With no change
        // all four are false, yet the listeners still run.
        log.push_back(std::string("own ") + (a.at(0).asBool() ? "E" : "-") + (a.at(1).asBool() ? "X" : "-") +
                      (a.at(2).asBool() ? "e" : "-") + (a.at(3).asBool() ? "x" : "-"));
        return Value();
    })));
    auto byType = zorvane::event::makeEvent();
    byType->add(Value(Function::closure([&](const Args& a) {
        log.push_back(a.at(0).as<zorvane::models::Actor>() == ball ? "type" : "type?");
        return Value();
    })));
    auto byGroup = zorvane::event::makeEvent();
    byGroup->add(Value(Function::closure([&](const Args&) {
        log.push_back("group");
        return Value();
    })));
    engine.whenTypeGroupPositionStateChangedEvents[ag::BALL] = byType;
    // Types and groups share this map of integer keys; the offset keeps group 3 apart from a type
    // with the ID 3.
    engine.whenTypeGroupPositionStateChangedEvents[3 + zorvane::models::Actor::GROUP_OFFSET] = byGroup;
    ball->checkScreenState();
    ball->checkScreenState();
    ball->setXY(2000, 10);
    ball->checkScreenState();
    EXPECT_EQ(log, (std::vector<std::string>{"own E-e-", "group", "type", "own ----", "group", "type", "own -X-x",
                                             "group", "type"}));
}

TEST_F(ActorUpdate, SmoothMotionClosesAShareOfTheGapSnapsNearAndJumpsFar)
{
    ActorPtr dot = ag::make(game, ag::DOT, 0, 0);
    dot->enableSmoothMotion();
    dot->updateDrawingMatrix();
    struct Case {
        double gap;
        double moved;
    };
    // The drawn place moves by 0.33 of the gap but by at least 3: a gap of 10 gives 3.3, while a
    // gap of 4 would give 1.32 and gets 3. A gap of 3 is closed at once, and so is the very large
    // one.
    for (const Case& c : {Case{3, 3}, Case{4, 3}, Case{10, 3.3}, Case{-10, -3.3}, Case{-4, -3}, Case{100000, 100000}}) {
        const double drawn = dot->drawX;
        dot->realX = drawn + c.gap;
        dot->updateDrawingMatrix();
        EXPECT_NEAR(dot->drawX - drawn, c.moved, 1e-9) << c.gap;
        dot->drawX = dot->realX;
    }
}

TEST_F(ActorUpdate, TweenedPropertiesLandOnTheirExactValues)
{
    ActorPtr ball = ag::make(game, ag::BALL, 0, 0);
    ball->fadeTo(0.25, 0.1);
    ball->growTo(2, 3, 0.1);
    ball->moveTo(50.5, 20, 0.1);
    ball->spinBy(90, 0.1);
    // After 5 steps the tweens are still running and after 15 they are over. The end values are
    // compared exactly, so a sum of small increments that only comes close would not do.
    game.steps(5);
    EXPECT_GT(ball->alpha, 0.25);
    game.steps(10);
    EXPECT_EQ(ball->alpha, 0.25);
    EXPECT_EQ(ball->realScaleX, 2);
    EXPECT_EQ(ball->realScaleY, 3);
    EXPECT_DOUBLE_EQ(ball->getX(false), 50.5);
    EXPECT_DOUBLE_EQ(ball->getY(false), 20);
    EXPECT_EQ(ball->realAngle, 90);
    // A zero duration lands at once, before the call returns.
    ball->fadeTo(0, 0);
    EXPECT_EQ(ball->alpha, 0);
}

TEST_F(ActorUpdate, PausingAnUnpausableTypeChangesNothingAndPausedTweensWaitForUnpause)
{
    ActorPtr ghost = ag::make(game, ag::GHOST, 0, 0);
    ghost->pause();
    EXPECT_FALSE(ghost->isPaused());
    ActorPtr ball = ag::make(game, ag::BALL, 0, 0);
    ball->fadeTo(0, 0.1);
    ball->pause();
    // The fade would be over within these 20 steps, so an alpha still at 1 shows that the pause
    // held it.
    game.steps(20);
    EXPECT_EQ(ball->alpha, 1);
    ball->unpause();
    game.steps(20);
    EXPECT_EQ(ball->alpha, 0);
}

// The tweens of an actor that goes away must neither run on nor call into it.
TEST_F(ActorUpdate, AnActorFreedWhileItsTweensRunLeavesNoCallbackBehind)
{
    ActorPtr ball = ag::make(game, ag::BALL, 0, 0);
    ball->moveBy(100, 0, 1);
    ball->fadeTo(0, 1);
    // This copy keeps the tween objects alive after the actor is freed, so their active flags can
    // still be read.
    auto tweens = ball->tweenProps;
    engine.removeActor(ball);
    ball.reset();
    // The groups keep removed actors until the scene goes; let go of it here.
    engine.groups.forEach([](int32_t, const auto& group) { group->list.clear(); });
    EXPECT_FALSE(tweens->xy->active);
    EXPECT_FALSE(tweens->alpha->active);
    // A tween still registered would call into the freed actor here.
    TweenManager::update(10);
}

TEST_F(ActorUpdate, ATurnedActorIsDrawnThroughTheOffsetOfItsTurnEitherWay)
{
    ActorPtr ball = ag::make(game, ag::BALL, 0, 0);
    for (double angle : {30.0, -30.0}) {
        ball->realAngle = angle;
        ball->refreshCollisionCorner();
        ball->updateDrawingMatrix(true);
        // The identity leaves only the offset that drawImage adds.
        ball->drawMatrix = platform::geom::Matrix::identity();
        zorvane::graphics::G g;
        ball->drawImage(g);
        // The display turns the frame about its centre, the drawing matrix about its corner:
        // the frame is drawn through the difference, on either side of 0.
        const double turn = angle * 0.01745329251994278;
        // 16 is half the ball's 32 pixels. At 30 degrees this is 16 - (13.856 - 8) = 10.144, and
        // at -30 it is 16 - (13.856 + 8) = -5.856, so a wrong sign of the turn shows up.
        const double expected = 16 - (16 * std::cos(turn) - 16 * std::sin(turn));
        EXPECT_NEAR(ball->transformMatrix.tx - ball->drawMatrix.tx, expected, 1e-9) << angle;
        EXPECT_NE(expected, 0);
    }
}

} // namespace

} // namespace actor_update_test
