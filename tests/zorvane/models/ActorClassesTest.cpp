// The actor's members as scripts reach them by name.
#include "support/ActorGame.h"
#include "zorvane/EngineClasses.h"
#include "zorvane/lang/ClassRegistry.h"
#include "zorvane/models/actor/ActorTweenProperties.h"
#include "zorvane/utils/motion/TweenFloat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace actor_classes_test {

namespace {

using zorvane::Engine;
using zorvane::lang::Value;
using zorvane::models::ActorPtr;
using zorvane::testsupport::EngineHarness;
namespace ag = zorvane::testsupport::actorgame;

// Goes through the member lookup and a call with script values, as a script would, so argument
// checks and conversions are part of what is tested.
class ActorsByName : public testing::Test {
protected:
    // The lookup by name depends on the registered classes, so registration comes before the test
    // body.
    void SetUp() override { zorvane::registerEngineClasses(); }

    EngineHarness game{ag::game(), {.sceneID = ag::SCENE}};

    static Value call(const ActorPtr& actor, const char* member, const zorvane::lang::Args& args)
    {
        return zorvane::lang::getMember(actor, member).call(args);
    }
};

TEST_F(ActorsByName, TweenDurationsRunFromNoTimeToTheLongestTween)
{
    struct Case {
        const char* member;
        zorvane::lang::Args args;
        bool stillRunning;
    };
    // The last argument is the duration. A negative one, however large, finishes at once, while
    // 1e300 must be held to a long tween and not wrap round to a short or negative one.
    const Case cases[] = {
        {"moveTo", {50, 60, -2147483648.0}, false}, {"moveBy", {5, 5, -1e300}, false},
        {"growTo", {2, 2, -5}, false},              {"spinTo", {90, -2147483648.0}, false},
        {"spinBy", {90, 1e300}, true},              {"fadeTo", {0.5, 2147484.0}, true},
        {"moveTo", {50, 60, 1e300}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        ActorPtr crate = ag::make(game, ag::CRATE, 100, 100);
        call(crate, c.member, c.args);
        game.steps(2);
        const auto& tweens = *crate->tweenProps;
        // Each member drives one of these tweens: moves use xy, growth realScaleXY, spins angle
        // and fades alpha.
        const bool running = tweens.xy->active || tweens.realScaleXY->active || tweens.angle->active ||
                             tweens.alpha->active;
        EXPECT_EQ(running, c.stillRunning);
        // The cases share one engine, so a tween that is still running is stopped before the next
        // crate is made.
        crate->cancelTweens();
    }
}

TEST_F(ActorsByName, NonFiniteNumbersAreRefusedSoNoneReachesTheBody)
{
    const double nan = std::nan("");
    const char* members[] = {"push", "applyImpulse", "applyTorque", "setAngularVelocity", "changeAngularVelocity",
                             "setAngle", "rotate", "setXY", "setVelocity", "addCircularShape"};
    for (const char* member : members) {
        SCOPED_TRACE(member);
        ActorPtr crate = ag::make(game, ag::CRATE, 100, 100);
        // Cleared for each member, so that the message found below comes from this round.
        game.traces.clear();
        // NaN takes each of the four positions in turn while the others hold 1.
        for (std::size_t at = 0; at < 4; ++at) {
            zorvane::lang::Args args(4, Value(1));
            args[at] = nan;
            call(crate, member, args);
        }
        EXPECT_TRUE(game.traces.contains(std::string(member) + " refused: argument 1 is not a finite number"));
        // A NaN that had reached the body would spread into its position and angle during these
        // steps.
        game.steps(2);
        EXPECT_TRUE(std::isfinite(crate->getAngleInDegrees()));
        EXPECT_TRUE(std::isfinite(crate->getX()));
    }
}

TEST_F(ActorsByName, AnglesAndOriginsAtTheEdgeOfThe32BitRangeAreHeld)
{
    ActorPtr crate = ag::make(game, ag::CRATE, 100, 100);
    call(crate, "setAngle", {-2147483648.0, false});
    // Turns further from an angle already at the lowest 32-bit value, so the sum lies beyond the
    // range.
    call(crate, "rotate", {-2147483648.0, false});
    game.steps(1);
    EXPECT_TRUE(std::isfinite(crate->getAngleInDegrees()));
    call(crate, "setOriginPoint", {1e300, -2147483648.0});
    // 4294967296 is 2 to the power 32, so plain wrapping would turn this offset into 3.
    call(crate, "followWithOffset", {Value(ag::make(game, ag::CRATE, 10, 10)), 4294967296.0 + 3, -1e300});
    game.steps(1);
    EXPECT_TRUE(std::isfinite(crate->getX()));
}

} // namespace

} // namespace actor_classes_test
