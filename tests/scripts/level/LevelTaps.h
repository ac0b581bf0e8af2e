#pragma once

// The taps each ordinary level needs, keyed to what the hero does, as a player reacting to the
// scene makes them: a table per level, shared by the tests that play the levels to their goal.

#include "scripts/level/TapWindows.h"

#include "zorvane/models/Region.h"

#include <string>
#include <vector>

namespace levelrun::taps {

inline std::string direction(LevelRun& run) { return run.heroValue("_Direction").toString(); }
inline double heroY(LevelRun& run) { return run.hero() ? run.hero()->getY() : -1; }

inline std::vector<KeyedTap> levelOne()
{
    return {
        {"toggle A", [](LevelRun& run) { return run.heroCentreX() >= 400; }, point(192, 272)},
        {"toggle B", [](LevelRun& run) { return direction(run) == "left" && run.heroCentreX() <= 440; }, point(96, 272)},
    };
}

inline std::vector<KeyedTap> levelTwo()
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
inline std::vector<KeyedTap> levelFour()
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

inline std::vector<KeyedTap> levelEleven()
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

inline std::vector<KeyedTap> levelThirtyFive()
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

inline std::vector<KeyedTap> levelThirtyNine()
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

} // namespace levelrun::taps
