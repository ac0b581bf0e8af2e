#pragma once

#include <string>
#include <vector>

namespace scripts {

struct ScriptClassName {
    std::string className;    // without the package: "Design_58_58", "SceneEvents_16", "ActorEvents_199"
    std::string behaviorName; // what the game data names the behaviour and other scripts address
    bool scene = false;
};

// Every class of the game's logic, in one table.
const std::vector<ScriptClassName>& scriptClassNames();

// Registers every class of the table under "scripts.<class>". Called once at start-up after
// the engine's classes (the scripts' bases); a second call registers the same classes again.
void registerScriptClasses();

// The registration of each family, called by registerScriptClasses.
void registerPendingScripts();
void registerPopInScripts();
void registerFrontEndScripts();
// The hero, the in-level blocks, the level controller and the level scenes' scripts.
void registerLevelScripts();
// The tappable terrain devices and the breakable, shaking and sinking blocks.
void registerTerrainScripts();
// The pause screen, the pause menu and the HUD buttons.
void registerPauseScripts();
// The push holes, teleport pads, mole holes and jump springs.
void registerHeroDeviceScripts();
// The back-and-forth movers, the path followers and the screen-exit recycler.
void registerMoverScripts();
// The ice blocks' stage, the ice cannon and its snowball.
void registerWinterEnemyScripts();
// The baby devil, the push enemy, the kamikaze and its hole.
void registerFlyingEnemyScripts();
// The moving spikes, the evil twin and the spinner.
void registerGroundEnemyScripts();
// The eye boss and its arena.
void registerEyeBossScripts();
// The arm boss: its head, arms, arm shuttles and scenes.
void registerBossScripts();
// The final boss scene and the ending.
void registerFinalBossScripts();
// The wing boss, its kamikaze variant and its scene's script.
void registerWingBossScripts();

} // namespace scripts
