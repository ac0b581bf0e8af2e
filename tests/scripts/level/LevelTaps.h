#pragma once

// The taps each ordinary level needs, keyed to what the hero does, as a player reacting to the
// scene makes them: a table per level, shared by the tests that play the levels to their goal.

#include "scripts/level/TapWindows.h"

#include "zorvane/behavior/Script.h"
#include "zorvane/models/Region.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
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
        {"walk/run toggle, run", [](LevelRun& run) { return run.heroValue("_Moving").asBool(); }, point(32, 76)},
        {"walk/run toggle, walk", [](LevelRun& run) { return run.hero()->getAnimation() == "Running"; }, point(32, 76)},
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

// The hero stands on `block`: on the ground, his feet at its top, his whole width over it.
inline bool standsOn(LevelRun& run, const ActorPtr& block)
{
    auto h = run.hero();
    if (!h || !block || !run.heroValue("_OnGround").asBool()) return false;
    const bool atTop = std::abs(h->getY() + h->getHeight() - block->getY()) <= 2;
    return atTop && h->getX() >= block->getX() && h->getX() + h->getWidth() <= block->getX() + block->getWidth();
}

// The screen point of the visible part of `block` (a block at the bottom edge of the view shows
// its top only).
inline std::pair<double, double> blockPoint(const ActorPtr& block)
{
    using zorvane::behavior::Script;
    return {block->getXCenter() - Script::getScreenX(), std::min(block->getYCenter() - Script::getScreenY(), 474.0)};
}

// Level 25's toggle blocks of floors 1 to 7, in turn.
inline constexpr int TWENTY_FIVE_BLOCKS[] = {4, 7, 10, 13, 16, 19, 22};

// Each floor's toggle block once he stands wholly on it; on floor 7 once he has turned at the
// wall and comes back over it (tapped before, it drops him into the spikes).
inline std::vector<KeyedTap> levelTwentyFive()
{
    std::vector<KeyedTap> taps;
    for (int floor = 1; floor <= 7; ++floor) {
        const int id = TWENTY_FIVE_BLOCKS[floor - 1];
        const bool back = floor == 7;
        taps.push_back({"floor " + std::to_string(floor),
                        [id, back](LevelRun& run) {
                            auto block = run.engine().getActor(id);
                            return standsOn(run, block) && block->getValue("PushformBehavior", "_Active").asBool() &&
                                   (!back || direction(run) == "left");
                        },
                        [id](LevelRun& run) { return blockPoint(run.engine().getActor(id)); }});
    }
    return taps;
}

inline std::vector<KeyedTap> levelFifty()
{
    return {{"toggle block", [](LevelRun& run) { return run.heroCentreX() >= 530 && run.heroCentreX() <= 560; }, over(4)}};
}

// The arm boss's arenas (27, and the winter one, 36): placed actors.
inline constexpr int ARM_HEAD = 67, ARM_RIGHT = 75, ARM_LEDGE_BLOCK = 22, ARM_CENTRE_BLOCK = 25;

// He walks on the arena's floor, below the ledge.
inline bool onArenaFloor(LevelRun& run) { return run.hero() && run.heroValue("_OnGround").asBool() && heroY(run) > 640; }

// The head has risen under the centre block and is not changing stage.
inline bool headReady(LevelRun& run)
{
    auto head = run.engine().getActor(ARM_HEAD);
    return head && !head->getValue("BossBehaviorHead", "_ChangingStage").asBool() && head->getY() == 762;
}

// The hero walks onto the centre block's cells (x 416-480), his whole width over them: the block
// ends at the wall that turns him, so from here he stays over it as he walks to the wall and back
// (84 steps at his speed there, 0.8 px a step).
inline bool walksOntoCentre(LevelRun& run)
{
    auto h = run.hero();
    return onArenaFloor(run) && direction(run) == "right" && h->getX() >= 418 && h->getX() <= 426;
}

// The right arm shuttles in under the walled ledge he walks on: a drop lands him on its back.
inline bool armUnderLedge(LevelRun& run)
{
    auto arm = run.engine().getActor(ARM_RIGHT);
    return arm && arm->getValue("ActorEvents_137", "_Active").asBool() && arm->getX() >= 215 && run.heroValue("_OnGround").asBool();
}

// The arm smash, and the first two hits: each a drop through the centre block onto the ready
// head; from the second on the block is shut first, so that he breaks the platform standing in
// its cells on his way down. The third hit repeats the second.
inline std::vector<KeyedTap> armBoss()
{
    auto drop = [](LevelRun& run) { return walksOntoCentre(run) && headReady(run); };
    auto shut = [](LevelRun& run) { return onArenaFloor(run) && headReady(run) && run.heroValue("_CanBreakBreakable").asBool(); };
    return {{"ledge block", armUnderLedge, over(ARM_LEDGE_BLOCK)},
            {"centre block, first hit", drop, over(ARM_CENTRE_BLOCK)},
            {"centre block shut", shut, over(ARM_CENTRE_BLOCK)},
            {"centre block, second hit", drop, over(ARM_CENTRE_BLOCK)}};
}

} // namespace levelrun::taps
