/*
 * Stores a boss win in the level state and the game attributes, saves the game, and only then sets
 * the scene's coin count, which is therefore not part of that save.
 */
#include "scripts/bosses/BossCompletion.h"

#include "scripts/frontend/MenuSupport.h"
#include "scripts/level/LevelState.h"

#include "zorvane/behavior/Script.h"

namespace scripts::bosses {

using zorvane::behavior::Script;
using zorvane::lang::Value;

void recordBossCompletion(const std::string& arrowKey)
{
    levelstate::markCompleted(Script::getCurrentSceneName());
    Script::setGameAttribute(arrowKey, Value(true));
    Script::saveGame(menu::SAVE_NAME, Value());
    Script::setValueForScene("LevelBehavior", "_CoinsCollected", Value(double(BOSS_COINS)));
}

} // namespace scripts::bosses
