// The registry rows of the hero, the in-level blocks, the level controller and the level scenes.
#include "scripts/Design_11_11_LevelBehavior.h"
#include "scripts/Design_386_386_KeyBehavior.h"
#include "scripts/Design_4_4_PlayerBehavior.h"
#include "scripts/Design_5_5_OnScreenButton.h"
#include "scripts/LevelSceneScript.h"
#include "scripts/ScriptClasses.h"

namespace scripts {

void registerLevelScripts()
{
    Design_4_4_PlayerBehavior::registerClass();
    Design_5_5_OnScreenButton::registerClass();
    Design_11_11_LevelBehavior::registerClass();
    Design_386_386_KeyBehavior::registerClass();
    registerLevelSceneScripts();
}

} // namespace scripts
