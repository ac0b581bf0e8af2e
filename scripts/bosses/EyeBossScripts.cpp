// The registry rows of the eye boss: its two behaviours and its arena's scene script.
#include "scripts/ScriptClasses.h"
#include "scripts/bosses/EyeBossBehaviors.h"
#include "scripts/bosses/EyeBossScene.h"

namespace scripts {

void registerEyeBossScripts()
{
    bosses::Design_239_239_Boss02EyeBehavior::registerClass();
    bosses::Design_361_361::registerClass();
    bosses::SceneEvents_37::registerClass();
}

} // namespace scripts
