#include "scripts/ScriptClasses.h"

namespace scripts {

void registerScriptClasses()
{
    registerPendingScripts();
    registerPopInScripts();
    registerFrontEndScripts();
    registerLevelScripts();
}

} // namespace scripts
