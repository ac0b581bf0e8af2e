#pragma once

#include "scripts/ScriptFrame.h"

#include "zorvane/lang/Value.h"

#include <string>
#include <vector>

namespace scripts {

// The script of a level scene. When the goal sequence shouts `StageUnlock`, it marks its level
// completed and opens every level of its unlock list that is still locked; the save that the
// goal sequence makes afterwards keeps the result.
class LevelSceneScript : public GameSceneScript {
public:
    // `key`: the level it marks; empty: the current scene's name.
    LevelSceneScript(int placeholder, const zorvane::lang::Value& engine, std::string key, std::vector<std::string> unlocks)
        : GameSceneScript(placeholder, engine), key(std::move(key)), unlocks(std::move(unlocks))
    {
    }

    void _customEvent_StageUnlock();

protected:
    // What a level's script does after marking and opening; most do nothing more.
    virtual void afterUnlock() {}
    // The guard of the region handlers: this script is enabled and `actor` is of the players'
    // group (the hero).
    bool heroEntering(const zorvane::lang::Value& actor) const;

    std::string key;
    std::vector<std::string> unlocks;
};

// Scene 1: the first level. Its start names the page that the goal returns to.
class SceneEvents_1 : public LevelSceneScript {
public:
    SceneEvents_1(int placeholder, const zorvane::lang::Value& engine)
        : LevelSceneScript(placeholder, engine, "Level_001", {"Level_002", "Level_004"})
    {
    }
    void init() override;
    static void registerClass();
};

// Scenes 2 and 4: their start marks the level-select tutorial done, once, and saves.
template <int Scene>
class TutorialLevel : public LevelSceneScript {
public:
    TutorialLevel(int placeholder, const zorvane::lang::Value& engine)
        : LevelSceneScript(placeholder, engine, "", {Scene == 2 ? "Level_003" : "Level_005"})
    {
    }
    void init() override;
};

void registerLevelSceneScripts();

} // namespace scripts
