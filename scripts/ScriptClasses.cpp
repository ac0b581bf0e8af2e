/*
 * Calls the registration function of each script family in turn, so that one call at start-up
 * registers them all; a new family needs its call added here.
 */
#include "scripts/ScriptClasses.h"

namespace scripts {

void registerScriptClasses()
{
    registerPendingScripts();
    registerPopInScripts();
    registerFrontEndScripts();
    registerLevelScripts();
    registerTerrainScripts();
    registerPauseScripts();
    registerHeroDeviceScripts();
    registerMoverScripts();
    registerWinterEnemyScripts();
    registerFlyingEnemyScripts();
    registerGroundEnemyScripts();
    registerEyeBossScripts();
    registerBossScripts();
    registerFinalBossScripts();
    registerWingBossScripts();
}

} // namespace scripts
