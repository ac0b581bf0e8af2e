/*
 * Picks one of three sounds at random and hands the number drawn back to the caller.
 */
#include "scripts/enemies/FlyingEnemySupport.h"

#include "zorvane/behavior/Script.h"

namespace scripts::enemies {

void randomPop(double& draw)
{
    if (!menu::effectsOn()) return;
    draw = zorvane::behavior::Script::randomInt(1, 3);
    menu::playEffect(draw == 1 ? 607 : draw == 2 ? 608 : 609);
}

} // namespace scripts::enemies
