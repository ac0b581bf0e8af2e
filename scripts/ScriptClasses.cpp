#include "scripts/ScriptClasses.h"

namespace scripts {

void registerScriptClasses()
{
    registerPendingScripts();
    registerPopInScripts();
    registerFrontEndScripts();
}

} // namespace scripts
