/*
 * Records a finished level and opens the ones that follow it, then lets the subclass add its own
 * step through `afterUnlock`. It also holds the starts of the first levels and registers the level
 * scripts, the table's rows included.
 */
#include "scripts/scenes/LevelSceneScript.h"

#include "scripts/level/LevelState.h"
#include "scripts/level/LevelSupport.h"
#include "scripts/scenes/LevelSceneTable.h"
#include "scripts/scenes/SceneEvents_22.h"
#include "scripts/scenes/SceneEvents_25.h"
#include "scripts/scenes/SceneEvents_56.h"

namespace scripts {

using zorvane::lang::Value;

void LevelSceneScript::_customEvent_StageUnlock()
{
    // `TutorialLevel<2>` passes an empty key, so it marks whatever scene is running and then opens
    // "Level_003".
    levelstate::markCompleted(key.empty() ? getCurrentSceneName() : key);
    for (const std::string& level : unlocks) levelstate::open(level);
    afterUnlock();
}

bool LevelSceneScript::heroEntering(const Value& actor) const
{
    return behaviorEnabled() && level::groupOf(menu::actorOf(actor)) == level::PLAYERS_GROUP;
}

void SceneEvents_1::init() { setGameAttribute("CurrentLevelSelectScene", Value("LevelSelect_001")); }

// The body is visible only in this source file, so a new scene number has to be instantiated here,
// as 2 and 4 are below.
template <int Scene>
void TutorialLevel<Scene>::init()
{
    if (menu::gameFlag("Tutorial_LevelSelect01_Completed")) return;
    // Set before the save, so that the saved game contains the flag and later starts return early.
    this->setGameAttribute("Tutorial_LevelSelect01_Completed", Value(true));
    this->saveGame(menu::SAVE_NAME, Value());
}

namespace {

template <class T>
void registerLevel(const std::string& name)
{
    auto builder = sceneClass<T>(name);
    builder ZV_METHOD(T, _customEvent_StageUnlock);
    finishClass(builder);
}

} // namespace

void registerLevelSceneScripts()
{
    registerLevel<SceneEvents_1>("SceneEvents_1");
    registerLevel<TutorialLevel<2>>("SceneEvents_2");
    registerLevel<TutorialLevel<4>>("SceneEvents_4");
    registerLevelSceneTable();
    SceneEvents_22::registerClass();
    SceneEvents_25::registerClass();
    SceneEvents_56::registerClass();
}

} // namespace scripts
