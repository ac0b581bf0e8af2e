// The registry rows of the hero, the in-level blocks, the level controller and the level scenes.
#include "scripts/level/Design_11_11_LevelBehavior.h"
#include "scripts/level/Design_185_185_ExitHoleMovement.h"
#include "scripts/level/Design_370_370_CheckpointBehavior.h"
#include "scripts/level/Design_380_380_LockBlockBehavior.h"
#include "scripts/hero/Design_41_41_SmartCamera.h"
#include "scripts/hero/Design_71_71.h"
#include "scripts/level/Design_386_386_KeyBehavior.h"
#include "scripts/hero/Design_4_4_PlayerBehavior.h"
#include "scripts/hero/Design_5_5_OnScreenButton.h"
#include "scripts/scenes/LevelSceneScript.h"
#include "scripts/ScriptClasses.h"

namespace scripts {

// Calls the static registerClass of one behaviour after another, then leaves the scenes to
// registerLevelSceneScripts. Including a header registers nothing by itself: a behaviour added to
// this group needs its own call here.
void registerLevelScripts()
{
    Design_4_4_PlayerBehavior::registerClass();
    Design_5_5_OnScreenButton::registerClass();
    Design_11_11_LevelBehavior::registerClass();
    Design_386_386_KeyBehavior::registerClass();
    Design_71_71::registerClass();
    Design_380_380_LockBlockBehavior::registerClass();
    Design_41_41_SmartCamera::registerClass();
    Design_95_95_LayerOrderBehavior::registerClass();
    Design_370_370_CheckpointBehavior::registerClass();
    Design_185_185_ExitHoleMovement::registerClass();
    // This class is declared in the header of Design_185_185_ExitHoleMovement, so it has no
    // include under its own name; removing that header would break this row too.
    Design_182_182_CoinBehavior::registerClass();
    registerLevelSceneScripts();
}

} // namespace scripts
