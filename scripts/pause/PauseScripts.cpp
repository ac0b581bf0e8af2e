// The registry rows of the pause screen, the pause menu and the HUD buttons.
#include "scripts/pause/Design_17_17.h"
#include "scripts/pause/Design_368_368.h"
#include "scripts/pause/Design_48_48.h"
#include "scripts/pause/Design_6_6.h"
#include "scripts/pause/Design_77_77.h"
#include "scripts/ScriptClasses.h"

namespace scripts {

void registerPauseScripts()
{
    Design_48_48::registerClass();
    Design_368_368::registerClass();
    Design_77_77::registerClass();
    Design_17_17::registerClass();
    Design_6_6::registerClass();
}

} // namespace scripts
