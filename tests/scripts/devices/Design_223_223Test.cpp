// The push hole on a small level: the hero taken in, held at the hole and let out, the tap
// that finds no hero, and the hole turning to face the way he runs.
#include "scripts/SmallLevel.h"

#include "zorvane/behavior/ScaleUtils.h"

namespace design_223_223_test {

namespace {

using smalllevel::ActorPtr;
using zorvane::lang::Value;

constexpr const char* HERO = "PlayerBehavior";

// The hero stands with his head in the hole (the hole spans y 188 to 204, he 200 to 240); the
// hole's middle is at (115, 196).
constexpr const char* PLACED = "actor 5 Hero 100 200 layer=0\n"
                               "actor 6 PushHole 83 188 layer=0\n";

} // namespace

class PushHole : public smalllevel::SmallLevel {
protected:
    ActorPtr hero() { return actor(5); }
    ActorPtr hole() { return actor(6); }
    bool hidden() { return hero()->getValue(HERO, "_InPushHole").asBool(); }
    // The level again, the hole's pop-in over (it takes taps from 400 ms on and settles its
    // scale at 900 ms).
    void ready()
    {
        enter();
        steps(95);
        silence();
    }
    void press()
    {
        down(115, 196);
        steps(1);
    }
    void release()
    {
        up(115, 196);
        steps(1);
    }
};

// A tap with the hero in the region takes him at its press; the hole holds him (his middle over
// its middle, his top 12 px under its top) every step, wherever either goes, until the press of
// the next tap, whose release lets him out there.
TEST_F(PushHole, TakesTheHeroHoldsHimAtTheHoleAndLetsHimOutAtTheNextRelease)
{
    start(PLACED);
    ready();
    press();
    EXPECT_TRUE(hidden());
    EXPECT_EQ(hero()->alpha, 0);
    EXPECT_EQ(hole()->getAnimation(), "In_Pressed");
    EXPECT_EQ(heard(531), 1);
    EXPECT_EQ(haptics().calls, std::vector<std::string>{"impactHaptic light"});
    release();
    EXPECT_EQ(hole()->getAnimation(), "In");
    EXPECT_EQ(heard(533), 1);
    EXPECT_EQ(haptics().calls.back(), "selectionHaptic");

    hero()->setX(250);
    hole()->setX(163);
    steps(2);
    EXPECT_DOUBLE_EQ(hero()->getXCenter(), hole()->getXCenter());
    EXPECT_DOUBLE_EQ(hero()->getY(), hole()->getY() + 12);

    silence();
    down(195, 196);
    steps(1);
    EXPECT_EQ(hole()->getAnimation(), "In_Pressed");
    EXPECT_EQ(heard(531), 1);
    EXPECT_TRUE(hidden()) << "a finger held on the hole keeps him in";
    steps(10);
    EXPECT_TRUE(hidden());
    up(195, 196);
    steps(1);
    EXPECT_EQ(hole()->getAnimation(), "Empty");
    EXPECT_EQ(heard(533), 1);
    EXPECT_EQ(hero()->alpha, 1);
    EXPECT_DOUBLE_EQ(hero()->getXCenter(), hole()->getXCenter());
    steps(21);
    EXPECT_FALSE(hidden());
    EXPECT_TRUE(hero()->getValue(HERO, "_Moving").asBool());
}

// A tap that finds no hero ready in the region only clicks (587 and a selection haptic at the
// press, nothing at the release); the hole turns at every press to face the way the hero runs.
TEST_F(PushHole, ATapWithoutAReadyHeroOnlyClicksAndTheHoleFacesHisWay)
{
    struct Case {
        const char* what;
        bool inRegion;
        bool ready;
        const char* direction;
        double facing; // percent
    };
    const Case cases[] = {{"he is elsewhere, running right", false, true, "right", 100},
                          {"he is elsewhere, running left", false, true, "left", -100},
                          {"he is in the region, not ready", true, false, "left", -100}};
    start(PLACED);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ready();
        if (!c.inRegion) hero()->setX(250);
        hero()->setValue(HERO, "_ReadyForPushHole", Value(c.ready));
        hero()->setValue(HERO, "_Direction", Value(c.direction));
        steps(2);
        silence();
        press();
        EXPECT_FALSE(hidden());
        EXPECT_EQ(hole()->getAnimation(), "Empty_Pressed");
        EXPECT_EQ(heard(587), 1);
        EXPECT_EQ(haptics().calls, std::vector<std::string>{"selectionHaptic"});
        release();
        EXPECT_EQ(hole()->getAnimation(), "Empty");
        EXPECT_EQ(sounds().size(), 1u);
        EXPECT_EQ(haptics().calls.size(), 1u);
        steps(25);
        EXPECT_DOUBLE_EQ(zorvane::behavior::ScaleUtils::getScale("w", *hole()), c.facing);
    }
}

// A hole that dies while it holds the hero lets him out where he is, at whatever moment of its
// taps: nothing else would ever show him again. One that has let him out already leaves him be.
TEST_F(PushHole, AHoleThatDiesWhileItHoldsTheHeroLetsHimOut)
{
    struct Case {
        const char* what;
        int presses;
        int releases;
        bool held;
    };
    const Case cases[] = {{"the finger still on the taking tap", 1, 0, true},
                          {"between the two taps", 1, 1, true},
                          {"the finger still on the second tap", 2, 1, true},
                          {"after it let him out", 2, 2, false}};
    start(PLACED);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ready();
        for (int i = 0; i < c.presses; ++i) {
            press();
            if (i < c.releases) release();
        }
        steps(30);
        ASSERT_EQ(hidden(), c.held);
        zorvane::behavior::Script::recycleActor(hole());
        EXPECT_EQ(hero()->alpha, 1);
        steps(25);
        EXPECT_FALSE(hidden());
        EXPECT_TRUE(hero()->getValue(HERO, "_Moving").asBool());
    }
}

} // namespace design_223_223_test
