// The registry rows of the wing boss: its behaviour, its kamikaze variant and its scene's script.
#include "scripts/ScriptClasses.h"
#include "scripts/bosses/wing/Design_262_262_Boss03Behavior.h"
#include "scripts/bosses/wing/Design_274_274.h"
#include "scripts/bosses/wing/SceneEvents_38.h"

namespace scripts {

void registerWingBossScripts()
{
    bosses::wing::Design_262_262_Boss03Behavior::registerClass();
    bosses::wing::Design_274_274::registerClass();
    bosses::wing::SceneEvents_38::registerClass();
}

} // namespace scripts
