#pragma once

#include <string>

namespace scripts::bosses {

// Records a beaten boss, the same four steps in every boss scene, in this order:
// 1. the running scene's "LevelsCompleted" entry gets state digit 2 when it reads 0 or 1 (comma
//    and coin digit kept; an entry already 2, or missing, is not written and never created);
// 2. the game attribute `arrowKey` ("ArrowButtonOpen02", "ArrowButtonOpen03", ...) becomes true;
// 3. the game is saved under "mySave", the outcome ignored;
// 4. `_CoinsCollected` of the scene behaviour "LevelBehavior" becomes 5, after the save: the save
//    holds game attributes only, and the level controller's own end sequence saves again.
void recordBossCompletion(const std::string& arrowKey);

inline constexpr int BOSS_COINS = 5;

} // namespace scripts::bosses
