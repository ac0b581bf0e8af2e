/*
 * Holds the rules that the transitions share: how many steps a duration takes, what is on the
 * transition layer while one plays, and how it ends and can be played again. The fixture lists a
 * factory for each kind, and the shared tests run the same sequence of start, steps with drawing,
 * deactivate and cleanup over that list. A step is 10 ms, so a duration of 0.2 seconds must take
 * 20. The other tests look closely at the plain base transition, at fades, and at creation by
 * class name as scripts do it.
 */
#include "zorvane/graphics/transitions/Transition.h"

#include "support/RandomDraws.h"
#include "support/graphics/TransitionStage.h"
#include "zorvane/graphics/transitions/BlindsTransition.h"
#include "zorvane/graphics/transitions/BubblesTransition.h"
#include "zorvane/graphics/transitions/CircleTransition.h"
#include "zorvane/graphics/transitions/CrossfadeTransition.h"
#include "zorvane/graphics/transitions/FadeTransition.h"
#include "zorvane/graphics/transitions/PixelizeTransition.h"
#include "zorvane/graphics/transitions/RectangleTransition.h"
#include "zorvane/graphics/transitions/SlideTransition.h"
#include "zorvane/graphics/transitions/TransitionClasses.h"
#include "zorvane/lang/ClassRegistry.h"

#include <gtest/gtest.h>

namespace transition_test {

using namespace zorvane::graphics::transitions;

class Transitions : public testsupport::TransitionStage {
protected:
    // The factory receives the fixture as an argument, so the lambdas capture nothing and build on
    // the stage of the test that is running.
    struct Kind {
        const char* name;
        std::function<TransitionPtr(Transitions&, double duration)> make;
    };
    // Every kind, in a direction it plays in.
    std::vector<Kind> kinds()
    {
        return {
            {"fade-out", [](Transitions& s, double d) { return s.make<FadeOutTransition>(d); }},
            {"fade-in", [](Transitions& s, double d) { return s.make<FadeInTransition>(d); }},
            {"crossfade", [](Transitions& s, double d) { return s.make<CrossfadeTransition>(s.root, d); }},
            {"slide", [](Transitions& s, double d) { return s.make<SlideTransition>(s.master, s.colorLayer, d, "up"); }},
            {"pixelize", [](Transitions& s, double d) { return s.make<PixelizeTransition>(d, 1, 15); }},
            {"rectangle", [](Transitions& s, double d) { return s.make<RectangleTransition>(Transition::OUT, d); }},
            {"blinds", [](Transitions& s, double d) { return s.make<BlindsTransition>(Transition::IN, d); }},
            {"circle", [](Transitions& s, double d) { return s.make<CircleTransition>(Transition::IN, d); }},
            {"bubbles", [](Transitions& s, double d) { return s.make<BubblesTransition>(Transition::IN, d); }},
        };
    }

    // Runs a started transition as the engine would, drawing each step, until it completes;
    // the number of steps it took.
    int playToTheEnd(Transition& t)
    {
        int steps = 0;
        // The cap turns a transition that never completes into a wrong step count instead of an
        // endless loop.
        while (!t.isComplete() && steps < 1000) {
            step(t);
            t.draw(nullptr);
            ++steps;
        }
        return steps;
    }
};

TEST_F(Transitions, ThePlainTransitionIsCompleteAtZeroLengthAndNeverRunsOtherwise)
{
    // With zero length it is active and complete without start() being called.
    Transition instant(0);
    EXPECT_TRUE(instant.isActive());
    EXPECT_TRUE(instant.isComplete());

    auto standIn = std::make_shared<Transition>(1);
    standIn->start();
    // 200 steps are two seconds, twice the duration, and the base class still reports neither
    // state.
    step(*standIn, 200);
    EXPECT_FALSE(standIn->isActive());
    EXPECT_FALSE(standIn->isComplete());
}

TEST_F(Transitions, AHalfSecondFadeOutIsHalfwayAfterTwentyFiveStepsAndCompleteInTheFiftieth)
{
    auto fade = make<FadeOutTransition>(0.5);
    fade->start();
    // start() itself puts the rectangle on the transition layer, still fully transparent, before
    // the first step.
    ASSERT_EQ(transitionLayer->numChildren(), 1);
    EXPECT_EQ(fade->rect->alpha, 0);
    step(*fade, 25);
    EXPECT_DOUBLE_EQ(fade->rect->alpha, 0.5);
    step(*fade, 24);
    EXPECT_FALSE(fade->isComplete());
    step(*fade);
    EXPECT_TRUE(fade->isComplete());
    // Compared exactly: the last step must land on 1, not on a sum of small increments close to
    // it.
    EXPECT_EQ(fade->rect->alpha, 1);
    // It stays active, at its end value, until the engine retires it.
    EXPECT_TRUE(fade->isActive());
}

TEST_F(Transitions, FadesCoverTheScreenAndItsEdgesInTheLowTwentyFourBitsOfTheirColour)
{
    struct Case {
        int32_t color;
        uint32_t shown;
    };
    // The second colour has its top byte set and is negative as an int32_t, yet shows the same
    // black as 0. The third has a zero top byte and still comes out opaque.
    const Case cases[] = {{0, 0xFF000000}, {int32_t(0xFF000000), 0xFF000000}, {0x00FF0000, 0xFFFF0000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.color);
        auto fade = make<FadeOutTransition>(0.1, c.color);
        fade->start();
        step(*fade, 10);
        auto screen = frame();
        EXPECT_EQ(screen->getPixel32(0, 0), c.shown);
        EXPECT_EQ(screen->getPixel32(31, 47), c.shown);
        // The rectangle reaches 4 pixels past the right edge of the 32 pixel screen.
        EXPECT_EQ(fade->rect->graphics.bounds()->right(), 32 + 4);
        fade->deactivate();
        fade->cleanup();
    }
    auto fadeIn = make<FadeInTransition>(0.1);
    fadeIn->start();
    // A fade-in covers the scene from start() on, before any step, and uncovers the red scene by
    // its end.
    EXPECT_EQ(frame()->getPixel32(5, 5), 0xFF000000u);
    step(*fadeIn, 10);
    EXPECT_EQ(frame()->getPixel32(5, 5), 0xFFFF0000u);
}

TEST_F(Transitions, EveryKindCompletesInTheStepItsDurationEndsAndCleansUpAfterItself)
{
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        TransitionPtr t = kind.make(*this, 0.2);
        t->start();
        EXPECT_TRUE(t->isActive());
        EXPECT_EQ(transitionLayer->numChildren(), 1);
        // 0.2 seconds are 20 steps. Completing a step early or late fails here for the kind named
        // in the trace.
        EXPECT_EQ(playToTheEnd(*t), 20);
        t->deactivate();
        t->cleanup();
        EXPECT_EQ(transitionLayer->numChildren(), 0);
    }
}

TEST_F(Transitions, AnyKindShorterThanAMillisecondCompletesWhenItStarts)
{
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        // 0.4 ms is far less than one step. Unlike the plain transition of zero length, these
        // kinds are not complete until start() has run, and then they are complete without any
        // step.
        TransitionPtr t = kind.make(*this, 0.0004);
        EXPECT_FALSE(t->isComplete());
        t->start();
        EXPECT_TRUE(t->isComplete());
        // Drawing, retiring and cleaning up must also work on a transition that never took a step.
        t->draw(nullptr);
        t->deactivate();
        t->cleanup();
    }
}

TEST_F(Transitions, ARetiredTransitionPlaysAgainInALaterSwitch)
{
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        TransitionPtr t = kind.make(*this, 0.05);
        // The second round uses the same object, so deactivate() and cleanup() have to leave it
        // ready for another start() with its full five steps.
        for (int round = 0; round < 2; ++round) {
            // A finished enter transition that the engine handed back must not look finished,
            // or the next switch would never start it.
            EXPECT_FALSE(t->isComplete());
            t->start();
            EXPECT_EQ(playToTheEnd(*t), 5);
            t->deactivate();
            t->cleanup();
            EXPECT_EQ(transitionLayer->numChildren(), 0);
        }
    }
}

TEST_F(Transitions, ScriptsCreateEachKindByNameWithTheDefaultColourOpaqueBlack)
{
    // Lookup by name finds only registered classes, so this comes before the first
    // createInstance().
    registerTransitionClasses();
    // Each ends with the screen covered. A bubble lands anywhere in its cell, and one drawn to the
    // far corner of the first cell leaves the screen's corner pixel showing, so every bubble is
    // drawn at its cell's centre.
    zorvane::testsupport::RandomDraws cellCentres{0.5};
    const char* names[] = {"FadeOutTransition", "RectangleTransition", "CircleTransition", "BlindsTransition",
                           "BubblesTransition"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // The constructors differ: a fade takes its duration first, the others a direction before
        // it.
        bool hasDirection = std::string(name).find("Fade") == std::string::npos;
        zorvane::lang::Args args = hasDirection ? zorvane::lang::Args{"out", 0.1} : zorvane::lang::Args{0.1};
        auto t = std::dynamic_pointer_cast<Transition>(
            zorvane::lang::createInstance(std::string("com.zorvane.graphics.transitions.") + name, args));
        ASSERT_TRUE(t);
        EXPECT_EQ(t->getDuration(), 0.1);
        // The object comes from the registry and not from the fixture's make(), so its screen
        // source is set by hand, before start() can need it.
        t->screenSource = source();
        t->start();
        step(*t, 10);
        t->draw(nullptr);
        EXPECT_EQ(frame()->getPixel32(0, 0), 0xFF000000u);
        t->deactivate();
        t->cleanup();
    }
    // 4278255360 is 0xFF00FF00, opaque green, which does not fit a signed 32-bit integer and so
    // arrives as a double. The empty value before it leaves the number of blinds at its default of
    // 10.
    auto green = zorvane::lang::createInstance("com.zorvane.graphics.transitions.BlindsTransition",
                                               {"out", 0.1, zorvane::lang::Value(), 4278255360.0});
    auto blinds = std::dynamic_pointer_cast<BlindsTransition>(green);
    ASSERT_TRUE(blinds);
    EXPECT_EQ(blinds->numBlinds, 10);
    EXPECT_EQ(rgbOf(blinds->color), 0x00FF00u);
}

} // namespace transition_test
