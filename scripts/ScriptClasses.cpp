#include "scripts/ScriptClasses.h"

namespace scripts {

void registerScriptClasses()
{
    registerPendingScripts();
    registerPopInScripts();
    registerFrontEndScripts();
    registerLevelScripts();
    registerPauseScripts();
    registerHeroDeviceScripts();
}

} // namespace scripts
