// Every required tap of the ordinary levels has a window of at least 0.4 s (40 logic steps) at
// the speeds the hero has there: a table per level of each tap's early and late end, in frames
// from the moment a player keyed to the hero makes it, and the level won with the tap at both.
#include "scripts/level/TapWindows.h"

#include "zorvane/models/Region.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using levelrun::KeyedTap;
using levelrun::LevelRun;
using levelrun::Window;
using levelrun::over;
using levelrun::point;

namespace {

std::string direction(LevelRun& run) { return run.heroValue("_Direction").toString(); }
double heroY(LevelRun& run) { return run.hero() ? run.hero()->getY() : -1; }

std::vector<KeyedTap> levelOne()
{
    return {
        {"toggle A", [](LevelRun& run) { return run.heroCentreX() >= 400; }, point(192, 272)},
        {"toggle B", [](LevelRun& run) { return direction(run) == "left" && run.heroCentreX() <= 440; }, point(96, 272)},
    };
}

std::vector<KeyedTap> levelTwo()
{
    return {
        {"C1", [](LevelRun& run) { return run.heroCentreX() >= 440; }, over(8)},
        {"lock", [](LevelRun& run) { return direction(run) == "left" && run.heroCentreX() <= 490; }, over(3)},
        {"push block",
         [](LevelRun& run) {
             return run.attribute("CoinsCollected").asDouble() >= 1 && run.heroValue("_Moving").asBool() && run.heroCentreX() <= 395;
         },
         over(12)},
    };
}

// The latch beside the spring takes a tap but the level does not need one.
std::vector<KeyedTap> levelFour()
{
    auto moverUp = [](LevelRun& run) {
        auto mover = run.engine().getActor(15);
        return mover && mover->getYCenter() <= 100 && mover->getYVelocity() < 0;
    };
    auto hidden = [](LevelRun& run) { return run.heroValue("_InPushHole").asBool(); };
    return {
        {"walk/run toggle, run", [](LevelRun& run) { return run.heroValue("_Moving").asBool(); }, point(30, 76)},
        {"walk/run toggle, walk", [](LevelRun& run) { return run.hero()->getAnimation() == "Running"; }, point(30, 76)},
        {"push hole, in", [](LevelRun& run) { return run.heroCentreX() >= 440; }, point(128, 116)},
        {"push hole, out",
         [=](LevelRun& run) { return hidden(run) && run.frameNo >= run.touchFrames.back() + 40 && moverUp(run); }, point(128, 116)},
        {"pad A", [=](LevelRun& run) { return !hidden(run) && run.heroCentreX() >= 566; }, point(248, 132)},
        {"mole hole M1", [](LevelRun& run) { return direction(run) == "left" && heroY(run) > 250; }, point(144, 288)},
        {"spring",
         [](LevelRun& run) {
             auto spring = run.engine().getActor(12);
             return spring && spring->getAnimation() == "SteppedOn" && run.heroCentreX() >= 560;
         },
         point(248, 304)},
    };
}

std::vector<KeyedTap> levelEleven()
{
    return {
        {"spike toggle", [](LevelRun& run) { return run.heroValue("_Moving").asBool(); }, over(10)},
        {"rotating spike", [](LevelRun&) { return true; }, over(11)},
        {"P1", [](LevelRun& run) { return direction(run) == "left" && run.heroCentreX() <= 455 && heroY(run) < 200; }, over(7)},
        {"toggle block",
         [](LevelRun& run) { return direction(run) == "right" && heroY(run) > 250 && run.heroCentreX() >= 530 && run.heroCentreX() <= 560; },
         over(16)},
    };
}

std::vector<KeyedTap> levelThirtyFive()
{
    return {
        {"toggle block", [](LevelRun& run) { return direction(run) == "left" && run.heroCentreX() <= 456 && heroY(run) < 200; }, over(4)},
        {"push enemy",
         [](LevelRun& run) {
             auto enemy = run.engine().getActor(23);
             auto region = enemy ? enemy->getValue("PushEnemyBehavior", "_AttackRegion").as<zorvane::models::Region>() : nullptr;
             return region && run.hero() && heroY(run) > 250 && run.hero()->getX() > region->getX() + region->getWidth();
         },
         over(23)},
    };
}

std::vector<KeyedTap> levelThirtyNine()
{
    return {
        {"spring",
         [](LevelRun& run) {
             auto spring = run.engine().getActor(6);
             return spring && spring->getAnimation() == "SteppedOn" && run.heroCentreX() >= 576;
         },
         point(264, 240)},
    };
}

} // namespace

// Each table: a tap's window in frames from the keyed player's tap, found by trying offsets in
// steps of 4 frames and kept to the ends that win.
TEST(TapWindows, LevelOne)
{
    levelrun::expectWindows(1, levelOne(), {{"toggle A", -224, 172}, {"toggle B", -356, 24}});
}

TEST(TapWindows, LevelTwo)
{
    levelrun::expectWindows(2, levelTwo(), {{"C1", -284, 136}, {"lock", -256, 288}, {"push block", -236, 0}});
}

TEST(TapWindows, LevelFour)
{
    levelrun::expectWindows(4, levelFour(),
                            {{"walk/run toggle, run", -180, 96},
                             {"walk/run toggle, walk", -8, 56},
                             {"push hole, in", -48, 24},
                             {"push hole, out", -32, 24},
                             {"pad A", -48, 116},
                             {"mole hole M1", -176, 116},
                             {"spring", -24, 108}});
}

// The rotating spike's tap follows the spike toggle's at once, so its window starts there.
TEST(TapWindows, LevelEleven)
{
    levelrun::expectWindows(11, levelEleven(),
                            {{"spike toggle", -160, 120}, {"rotating spike", 0, 192}, {"P1", -340, 208}, {"toggle block", -400, 400}});
}

TEST(TapWindows, LevelThirtyFive)
{
    levelrun::expectWindows(35, levelThirtyFive(), {{"toggle block", -388, 12}, {"push enemy", -20, 112}});
}

TEST(TapWindows, LevelThirtyNine)
{
    levelrun::expectWindows(39, levelThirtyNine(), {{"spring", -24, 68}});
}
