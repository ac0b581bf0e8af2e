// The final boss family: the scene script of the last boss level, with the game's ending.
#include "scripts/ScriptClasses.h"
#include "scripts/bosses/final/SceneEvents_48.h"

namespace scripts {

void registerFinalBossScripts()
{
    SceneEvents_48::registerClass();
}

} // namespace scripts
