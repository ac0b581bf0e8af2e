// Scene 22's butterflies at rest: each takes off once, when the hero walks into its region.
#include "scripts/scenes/LevelScenesGame.h"

#include "zorvane/behavior/ScaleUtils.h"

#include <gtest/gtest.h>

#include <cmath>

namespace scene_events_22_test {

using scenetest::LevelScenes;
using zorvane::behavior::ScaleUtils;
using zorvane::behavior::Script;
using zorvane::lang::Value;

namespace {

constexpr int FLUTTER = 599;

struct Flight {
    int region;
    int butterfly;
    const char* flag;
    double scaleAfter;      // horizontal, percent
    double riseX, riseY;    // pixels, by the take-off
    double xFrom, xTo;      // speeds, metres per second
    double yFrom, yTo;
};

const Flight FLIGHTS[] = {
    {0, 364, "_Butterfly01Moved", 100, 0, -20, 8, 12, -4, -1},
    {1, 411, "_Butterfly02Moved", 100, 5, -20, 8, 12, -5, -3},
    {2, 412, "_Butterfly03Moved", -100, 5, -20, -12, -8, -6, -4},
};

} // namespace

TEST_F(LevelScenes, EachButterflyTakesOffOnceWhenTheHeroEntersItsRegion)
{
    enter(22);
    for (int id : {363, 411, 412}) EXPECT_EQ(ScaleUtils::getScale("w", *actor(id)), -100) << id;
    EXPECT_EQ(ScaleUtils::getScale("w", *actor(364)), 100);

    // Anyone but the hero walks through the regions unnoticed.
    auto walker = Script::createRecycledActor(Script::getActorType(scenetest::WALKER_TYPE), 0, 0, Script::FRONT);
    for (const Flight& f : FLIGHTS) {
        walker->setX(100 * f.region + 20);
        walker->setY(120);
        game->steps(3);
        EXPECT_EQ(actor(f.butterfly)->getAnimation(), "Rest");
    }
    walker->setX(600);

    auto hero = Script::createRecycledActor(Script::getActorType(scenetest::HERO_TYPE), 600, 400, Script::FRONT);
    int flutters = 0;
    for (const Flight& f : FLIGHTS) {
        SCOPED_TRACE(f.region);
        auto butterfly = actor(f.butterfly);
        const double x = butterfly->getX(), y = butterfly->getY();
        hero->setX(100 * f.region + 20);
        hero->setY(120);
        int steps = 0;
        while (butterfly->getAnimation() != "Moving" && steps < 5) game->steps(1), ++steps;
        ASSERT_EQ(butterfly->getAnimation(), "Moving");
        EXPECT_TRUE(Script::getValueForScene("SceneEvents_22", f.flag).asBool());
        EXPECT_EQ(ScaleUtils::getScale("w", *butterfly), f.scaleAfter);
        EXPECT_EQ(playing(FLUTTER), ++flutters);
        EXPECT_TRUE(butterfly->killLeaveScreen);

        // It rises for 200 ms and then flies off at the speeds of its row (a step at those
        // speeds moves it by about a pixel).
        game->steps(19);
        EXPECT_EQ(butterfly->getXVelocity(), 0);
        game->steps(1);
        EXPECT_NEAR(butterfly->getX(), x + f.riseX, 1.5);
        EXPECT_NEAR(butterfly->getY(), y + f.riseY, 1.5);
        EXPECT_GE(butterfly->getXVelocity(), f.xFrom);
        EXPECT_LE(butterfly->getXVelocity(), f.xTo);
        EXPECT_GE(butterfly->getYVelocity(), f.yFrom);
        EXPECT_LE(butterfly->getYVelocity(), f.yTo);

        // Out and in again: nothing more.
        butterfly->setAnimation("Rest");
        hero->setX(600);
        game->steps(3);
        hero->setX(100 * f.region + 20);
        game->steps(3);
        EXPECT_EQ(butterfly->getAnimation(), "Rest");
    }

    // Gone once off the screen; the one that only faces left stays.
    for (int i = 0; i < 600 && (actor(364) || actor(411) || actor(412)); ++i) game->steps(1);
    for (int id : {364, 411, 412}) {
        auto gone = actor(id);
        EXPECT_TRUE(!gone || !gone->isAlive()) << id;
    }
    ASSERT_TRUE(actor(363));
    EXPECT_TRUE(actor(363)->isAlive());
    EXPECT_EQ(actor(363)->getAnimation(), "Rest");
}

TEST_F(LevelScenes, ATakeOffIsSilentWhileSoundEffectsAreOff)
{
    engine().setGameAttribute("SoundEffectsON", Value(false));
    enter(22);
    auto hero = Script::createRecycledActor(Script::getActorType(scenetest::HERO_TYPE), 20, 120, Script::FRONT);
    game->steps(3);
    EXPECT_EQ(actor(364)->getAnimation(), "Moving");
    EXPECT_EQ(playing(FLUTTER), 0);
}

} // namespace scene_events_22_test
