#pragma once

// A small game with one scene per level scene script: each scene carries its script alone (no
// level controller), three lamps of type 94 and the placed actors its script names, so that
// each script's start and its answer to `StageUnlock` can be seen on their own. Saves go to a
// folder of the test's own.

#include "support/EngineHarness.h"
#include "support/TemporaryFolder.h"
#include "support/audio/ManualAudio.h"

#include "scripts/ScriptClasses.h"
#include "tools/builder/SampleSource.h"
#include "zorvane/EngineClasses.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/lang/ValueMap.h"
#include "zorvane/models/Actor.h"
#include "zorvane/models/Scene.h"
#include "zorvane/models/SoundChannel.h"
#include "zorvane/utils/Random.h"
#include "zorvane/utils/SharedObject.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace scenetest {

using ActorPtr = std::shared_ptr<zorvane::models::Actor>;
using zorvane::lang::Value;

// The level scenes whose scripts the game carries.
inline const std::vector<int>& levelSceneIDs()
{
    static const std::vector<int> ids = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 20, 21, 22, 24, 26, 29, 30,
                                         31, 32, 35, 39, 40, 41, 42, 43, 46, 47, 49, 50, 51, 54, 55, 56, 58};
    return ids;
}

// Scene 1 has a name of its own so that its literal key shows: "Level_001" is not its name.
inline std::string sceneName(int id)
{
    if (id == 1) return "Level_First";
    char name[16];
    std::snprintf(name, sizeof name, "Level_%03d", id);
    return name;
}

inline constexpr int LAMPS[] = {1, 2, 3};
// A placed actor no script names, placed last on the layer.
inline constexpr int BYSTANDER = 900;
// Types placed in scenes 32 and 55, where each step keeps them on top.
inline constexpr int TOP_TYPES[] = {88, 47, 442, 444, 448};
inline constexpr int HERO_TYPE = 700;
inline constexpr int WALKER_TYPE = 701;

// The actors and regions each scene has beyond its lamps, as scene-text lines.
inline std::string sceneExtras(int id)
{
    auto placed = [](std::initializer_list<int> ids, const char* type) {
        std::string text;
        int x = 40;
        for (int a : ids) {
            text += "actor " + std::to_string(a) + " " + type + " " + std::to_string(x) + " 200 layer=0\n";
            x += 30;
        }
        return text;
    };
    switch (id) {
    case 14: return placed({445, 446}, "Walker");
    case 54: return placed({374, 375, 366, 377, 378, 360}, "Walker");
    case 58: return placed({431, 417, 435, 437}, "Walker");
    // Placed in the reverse of the order the script keeps, two of a kind.
    case 32: return placed({10, 11}, "Top88");
    case 55: return placed({10}, "Top442") + placed({11}, "Top444") + placed({12}, "Top47") + placed({13}, "Top448") +
                    placed({14}, "Top442") + placed({15}, "Top448");
    case 56: return placed({145}, "Spike");
    // Three regions side by side at the top, each butterfly below its own; 363 rests apart.
    case 22:
        return "actor 364 Butterfly 20 300 layer=0\nactor 411 Butterfly 120 300 layer=0\n"
               "actor 412 Butterfly 220 300 layer=0\nactor 363 Butterfly 280 300 layer=0\n"
               "region 0 Region0 0 100 64x64\nregion 1 Region1 100 100 64x64\nregion 2 Region2 200 100 64x64\n";
    default: return "";
    }
}

inline tools::builder::Game levelScenesGame()
{
    tools::builder::Game game;
    std::string error;
    std::string text = R"(
atlas 0 Everything all-scenes=true members=all
group 0 Players
group 3 Actors
pair 0 3
sprite 100 Lamp default=0
animation 100 0 Off frame=16x16
animation 100 1 On frame=16x16
sprite 101 Thing default=0
animation 101 0 Rest frame=16x16
animation 101 1 Moving frame=16x16
box 101 0 0 0 0 16 16
box 101 1 0 0 0 16 16
actortype 94 Lamp sprite=100 body=static physics=minimal
actortype 88 Top88 sprite=101 body=static physics=minimal
actortype 47 Top47 sprite=101 body=static physics=minimal
actortype 442 Top442 sprite=101 body=static physics=minimal
actortype 444 Top444 sprite=101 body=static physics=minimal
actortype 448 Top448 sprite=101 body=static physics=minimal
actortype 700 Hero sprite=101 body=dynamic group=0 ignore-gravity=true fixed-rotation=true
actortype 701 Walker sprite=101 body=dynamic group=3 ignore-gravity=true fixed-rotation=true
actortype 702 Butterfly sprite=101 body=dynamic group=3 ignore-gravity=true fixed-rotation=true
actortype 703 Spike sprite=101 body=static group=3
sound 599 Flutter tone=1200 ms=80
attribute SoundEffectsON bool true
attribute LevelsCompleted map {}
)";
    for (int id : levelSceneIDs())
        text += "behavior " + std::to_string(2000 + id) + " SceneEvents_" + std::to_string(id) + " kind=scene\n";
    EXPECT_TRUE(tools::builder::readGameSource(game, text, "game.txt", error)) << error;
    for (int id : levelSceneIDs()) {
        std::string scene = "scene " + std::to_string(id) + " " + sceneName(id) +
                            " size=960x480 tile=32x32 gravity=0,0\nlayer 0 Main order=0\n";
        for (int lamp : LAMPS) scene += "actor " + std::to_string(lamp) + " Lamp " + std::to_string(lamp * 20) + " 20 layer=0\n";
        scene += sceneExtras(id);
        scene += "actor " + std::to_string(BYSTANDER) + " Walker 600 200 layer=0\n";
        scene += "attach scene SceneEvents_" + std::to_string(id) + "\n";
        EXPECT_TRUE(tools::builder::readSceneSource(game, scene, "scene-" + std::to_string(id) + ".txt", error)) << error;
    }
    return game;
}

class LevelScenes : public ::testing::Test {
protected:
    void SetUp() override
    {
        zorvane::utils::SharedObject::reset();
        zorvane::utils::SharedObject::setStorageFolder(folder.path() / "saves");
        audio.emplace();
        zorvane::registerEngineClasses();
        scripts::registerScriptClasses();
        zorvane::utils::Random::seed(7);
        static const tools::builder::Game description = levelScenesGame();
        // Scene 3 opens: its start does nothing.
        game = std::make_unique<zorvane::testsupport::EngineHarness>(description, zorvane::testsupport::HarnessOptions{.sceneID = 3});
    }
    void TearDown() override
    {
        game.reset();
        audio.reset();
        zorvane::utils::SharedObject::reset();
    }

    zorvane::Engine& engine() { return game->engine(); }
    ActorPtr actor(int id) { return engine().getActor(id); }
    int sceneID() { return engine().scene ? engine().scene->ID : -1; }

    // Loads a scene at once, as the end of a transition does, and runs its first step.
    void enter(int id)
    {
        engine().enterScene(id);
        game->steps(1);
        ASSERT_EQ(sceneID(), id);
    }

    // A fresh "LevelsCompleted": only these entries, null meaning none.
    zorvane::lang::MapPtr setLevels(const std::map<std::string, const char*>& entries)
    {
        auto levels = zorvane::lang::makeMap();
        for (const auto& [name, state] : entries)
            if (state) levels->set(name, Value(state));
        engine().setGameAttribute("LevelsCompleted", Value(levels));
        return levels;
    }
    static void stageUnlock() { zorvane::behavior::Script::shoutToScene("_customEvent_StageUnlock"); }
    // An entry's text, or none when the map has no such entry.
    std::optional<std::string> entry(const std::string& level)
    {
        auto levels = engine().getGameAttribute("LevelsCompleted").map();
        if (!levels || !levels->has(level)) return std::nullopt;
        return levels->get(level).toString();
    }

    std::filesystem::path saveFile() const
    {
        return zorvane::utils::SharedObject::saveFilePath("", "mySave");
    }
    bool saved() const { return std::filesystem::exists(saveFile()); }
    void forgetSave() const { std::filesystem::remove(saveFile()); }

    // How many channels play the sound now (the test's audio clock stands still, so a sound
    // once started plays on).
    int playing(int soundID)
    {
        int count = 0;
        for (const auto& channel : engine().channels)
            if (channel && channel->currentSound && channel->currentClip && channel->currentClip->ID == soundID) ++count;
        return count;
    }

    zorvane::testsupport::TemporaryFolder folder;
    std::optional<zorvane::testsupport::ManualAudio> audio;
    std::unique_ptr<zorvane::testsupport::EngineHarness> game;
};

} // namespace scenetest
