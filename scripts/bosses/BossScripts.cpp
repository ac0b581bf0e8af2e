// The registry rows of the arm boss: its head, its arms and their shuttles, and its two scenes.
#include "scripts/ScriptClasses.h"
#include "scripts/bosses/ArmBossArm.h"
#include "scripts/bosses/ArmBossHead.h"
#include "scripts/bosses/ArmBossScene.h"
#include "scripts/bosses/ArmShuttle.h"

namespace scripts {

void registerBossScripts()
{
    bosses::Design_110_110_BossBehaviorHead::registerClass();
    bosses::Design_114_114_BossBehaviorArm::registerClass();
    bosses::registerArmShuttles();
    bosses::registerArmBossScenes();
}

} // namespace scripts
