#pragma once

// A small final boss arena: scene 48 ("Level_Boss_04", 960 x 1200, the view at its top left)
// with every placed actor the scene script names, the final boss's own types from the sample
// (sample/types-final-boss.txt), and stand-ins for what the script talks to: a level controller
// that holds the flags the script writes and counts the `GoalEvent_Boss` it is told, and a hero
// behaviour that holds his attributes and counts his speed-ups and deaths. Nothing moves the hero
// unless a test does. A second scene lacks some placed actors. Sounds play on a clock that stands
// still, so a sound once started keeps its channel.

#include "support/EngineHarness.h"
#include "support/RandomDraws.h"
#include "support/SourceFile.h"
#include "support/SaveFolder.h"
#include "support/TemporaryFolder.h"
#include "zorvane/utils/SharedObject.h"
#include "support/audio/ManualAudio.h"

#include "scripts/ScriptClasses.h"
#include "scripts/ScriptFrame.h"
#include "scripts/bosses/final/SceneEvents_48.h"
#include "tools/builder/SampleSource.h"
#include "zorvane/EngineClasses.h"
#include "zorvane/behavior/BehaviorManager.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/lang/ValueMap.h"
#include "zorvane/models/Actor.h"
#include "zorvane/models/SoundChannel.h"
#include "zorvane/models/actor/Collision.h"
#include "zorvane/utils/Random.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace finaltest {

using ActorPtr = std::shared_ptr<zorvane::models::Actor>;
using zorvane::behavior::Script;
using zorvane::lang::Value;

class LevelStandIn : public scripts::GameSceneScript {
public:
    using GameSceneScript::GameSceneScript;
    bool _FrameIsScaling = false;
    double _CoinsCollected = 0;
    bool _ParticleDirectionDown = false;
    bool _FallingFast = false;
    bool _StopLeaves = false;
    bool _StopParticles = false;
    double _GoalsSaid = 0;
    double _CoinsAtSave = -1;
    void _customEvent_GoalEvent_Boss() { ++_GoalsSaid; }
    void init() override {}
};

class HeroStandIn : public scripts::GameActorScript {
public:
    using GameActorScript::GameActorScript;
    std::string _MovingAnimation = "Walking";
    std::string _Direction = "left";
    double _SpeedUps = 0;
    double _Deaths = 0;
    void _customEvent_NewSpeed() { ++_SpeedUps; }
    void _customEvent_KilledByMovSpike() { ++_Deaths; }
    void init() override {}
};

inline void registerStandIns()
{
    auto level = scripts::sceneClass<LevelStandIn>("FinalLevelStandIn");
    level ZV_FIELD(LevelStandIn, _FrameIsScaling) ZV_FIELD(LevelStandIn, _CoinsCollected)
        ZV_FIELD(LevelStandIn, _ParticleDirectionDown) ZV_FIELD(LevelStandIn, _FallingFast)
            ZV_FIELD(LevelStandIn, _StopLeaves) ZV_FIELD(LevelStandIn, _StopParticles) ZV_FIELD(LevelStandIn, _GoalsSaid)
                ZV_METHOD(LevelStandIn, _customEvent_GoalEvent_Boss);
    scripts::finishClass(level);
    auto hero = scripts::actorClass<HeroStandIn>("FinalHeroStandIn");
    hero ZV_FIELD(HeroStandIn, _MovingAnimation) ZV_FIELD(HeroStandIn, _Direction) ZV_FIELD(HeroStandIn, _SpeedUps)
        ZV_FIELD(HeroStandIn, _Deaths) ZV_METHOD(HeroStandIn, _customEvent_NewSpeed)
            ZV_METHOD(HeroStandIn, _customEvent_KilledByMovSpike);
    scripts::finishClass(hero);
}

inline const char* GAME_TEXT = R"(
atlas 0 Everything all-scenes=true members=all
group 0 Players
group 1 Terrain
group 2 Doodads
group 3 Actors
group 22 Butterflies
pair 0 1
pair 0 3
shape 1 0,0 1,0 1,1 0,1
tileset 1 Ground tile=32x32 sheet=1x1
tile 1 0
attribute SoundEffectsON bool true
attribute MusicON bool true
attribute HapticFeedback bool false
attribute LevelsCompleted map {Level_Boss_04: "1,0"}

sprite 5000 Plain default=0
animation 5000 0 Normal frame=20x20
sprite 5001 Hero default=0
animation 5001 0 Walking frame=30x40
box 5001 0 0 0 0 30 40
animation 5001 1 Box frame=30x40
box 5001 1 0 0 0 30 40
sprite 5002 Frame default=0
animation 5002 0 Normal frame=320x480
animation 5002 1 Pink frame=320x480
animation 5002 2 Green frame=320x480
animation 5002 3 Orange frame=320x480
animation 5002 4 Blue frame=320x480
animation 5002 5 Yellow frame=320x480
sprite 5003 Fly default=0
animation 5003 0 Moving frame=20x20
actortype 2 Hero sprite=5001 body=dynamic group=0 ignore-gravity=true fixed-rotation=true
actortype 96 ScreenFrame sprite=5002 body=static physics=minimal
actortype 98 Cover sprite=5000 body=static physics=minimal
actortype 33 Dust sprite=5000 body=static physics=minimal
actortype 55 PauseButton sprite=5000 body=static physics=minimal
actortype 310 SpeedLabel sprite=5000 body=static physics=minimal
actortype 283 Frost sprite=5002 body=static physics=minimal
actortype 751 Decor sprite=5000 body=static physics=minimal
actortype 35 Shaking sprite=5000 body=dynamic ignore-gravity=true group=2
actortype 207 Leaf207 sprite=5000 body=dynamic ignore-gravity=true group=2
actortype 209 Leaf209 sprite=5000 body=dynamic ignore-gravity=true group=2
actortype 247 Leaf247 sprite=5000 body=dynamic ignore-gravity=true group=2
actortype 249 Leaf249 sprite=5000 body=dynamic ignore-gravity=true group=2
actortype 300 Snow300 sprite=5000 body=dynamic ignore-gravity=true group=2
actortype 281 Spotlight sprite=5002 body=static physics=minimal
actortype 472 BabyDevil sprite=5000 body=static physics=minimal
actortype 371 Butterfly371 sprite=5003 body=dynamic ignore-gravity=true group=22
actortype 373 Butterfly373 sprite=5003 body=dynamic ignore-gravity=true group=22
actortype 375 Butterfly375 sprite=5003 body=dynamic ignore-gravity=true group=22
actortype 377 Butterfly377 sprite=5003 body=dynamic ignore-gravity=true group=22

behavior 7100 FinalLevelStandIn name=LevelBehavior kind=scene
behavior 7101 FinalHeroStandIn name=PlayerBehavior kind=actor
attach 2 FinalHeroStandIn
)";

// Every placed actor the script names, where the sample scene has it.
inline const char* SCENE_ACTORS = R"(
actor 41 Hero 470 430 layer=0
actor 222 FinalCreature 387 420 layer=0
actor 145 FinalTail 494 637 layer=0
actor 146 KillCollider 900 1100 layer=0
actor 200 KillCollider 900 1140 layer=0
actor 199 ColourCircle 450 560 layer=0
actor 219 BackgroundDisc 380 500 layer=0
actor 144 FinalArenaPillar 360 560 layer=0
actor 220 FallingScenery 340 780 layer=0
actor 221 FallingScenery 600 780 layer=0
actor 1 ScreenFrame 0 0 layer=4
actor 2 Cover 0 0 layer=4
)";

inline std::string holes(bool all)
{
    std::string text = "actor 114 FinalHole 335 418 layer=0\nactor 142 FinalHole 414 418 layer=0\n"
                       "actor 112 FinalHole 334 623 layer=0\nactor 143 FinalHole 414 623 layer=0\n"
                       "actor 113 FinalHole 494 623 layer=0\n";
    if (all) text += "actor 115 FinalHole 494 418 layer=0\n";
    return text;
}

inline std::string scenery()
{
    std::string text;
    for (int id : {138, 139, 140, 141, 148, 150, 151, 152, 153, 154, 155, 156, 157, 160, 162, 169, 170, 171, 172, 173,
                   175, 176, 177, 178, 179, 180, 189, 190, 191, 192, 193, 194})
        text += "actor " + std::to_string(id) + " Decor 400 700 layer=1\n";
    return text;
}

// The arena as scene 48, or as scene 49 without hole 115, the tail collider 146 and the scenery.
// Either is the game's one scene named Level_Boss_04, the name the save and the ending know the
// final boss's arena by (two scenes of one name would not build).
inline tools::builder::Game finalGame(int sceneID = 48)
{
    tools::builder::Game game;
    std::string error;
    const std::string types = testsupport::readSourceFile("sample/types-final-boss.txt");
    EXPECT_FALSE(types.empty());
    EXPECT_TRUE(tools::builder::readGameSource(game, std::string(GAME_TEXT) + types, "game.txt", error)) << error;
    const char* header = "layer 4 Front order=0\nlayer 2 Top01 order=1\nlayer 0 Collision order=2\nlayer 1 Back order=3\n"
                         "attach scene FinalLevelStandIn\nattach scene SceneEvents_48\n";
    if (sceneID == 48) {
        const std::string full = "scene 48 Level_Boss_04 size=960x1200 tile=32x32 gravity=0,0\n" + std::string(header) +
                                 SCENE_ACTORS + holes(true) + scenery();
        EXPECT_TRUE(tools::builder::readSceneSource(game, full, "scene-48.txt", error)) << error;
        return game;
    }
    std::string lacking = "scene " + std::to_string(sceneID) + " Level_Boss_04 size=960x1200 tile=32x32 gravity=0,0\n" + std::string(header);
    for (const char* line : {"actor 41 Hero 470 430 layer=0", "actor 222 FinalCreature 387 420 layer=0",
                             "actor 145 FinalTail 494 637 layer=0", "actor 200 KillCollider 900 1140 layer=0",
                             "actor 199 ColourCircle 450 560 layer=0"})
        lacking += std::string(line) + "\n";
    lacking += holes(false);
    EXPECT_TRUE(tools::builder::readSceneSource(game, lacking, "scene-" + std::to_string(sceneID) + ".txt", error)) << error;
    return game;
}

// The arena running scene 48 (or `sceneID`), with the random source seeded, or given by a test.
using zorvane::testsupport::SaveFolder;

class FinalBossGame {
public:
    explicit FinalBossGame(int sceneID = 48)
    {
        zorvane::registerEngineClasses();
        scripts::registerScriptClasses();
        registerStandIns();
        zorvane::utils::Random::seed(7);
        game = std::make_unique<zorvane::testsupport::EngineHarness>(finalGame(sceneID),
                                                                     zorvane::testsupport::HarnessOptions{.sceneID = sceneID});
    }
    ~FinalBossGame()
    {
        zorvane::utils::Random::reset();
        zorvane::Engine::STEP_SIZE = 10;
        game.reset();
    }
    FinalBossGame(const FinalBossGame&) = delete;
    FinalBossGame& operator=(const FinalBossGame&) = delete;

    zorvane::Engine& engine() { return game->engine(); }
    ActorPtr actor(int id) { return engine().getActor(id); }
    void steps(int n) { game->steps(n); }
    // Logic steps until `done` holds; false when it never did within `limit`.
    template <class F>
    bool until(F done, int limit)
    {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            steps(1);
        }
        return done();
    }

    // Past the intro with its first hole change skipped: from 7000 ms on nothing moves until a
    // test starts a move. The boss collider, on from the start, is switched off as that hole
    // change's dive would have, so a hero placed under the creature touches nothing.
    void quietAfterIntro()
    {
        steps(690);
        boss()._HIT = true;
        steps(10);
        boss()._HIT = false;
        if (boss()._BossCollision) boss()._BossCollision->setAnimation("NoCollision");
    }

    scripts::SceneEvents_48& boss()
    {
        auto found = engine().behaviors->cache.find("SceneEvents_48");
        EXPECT_NE(found, engine().behaviors->cache.end());
        return *std::static_pointer_cast<scripts::SceneEvents_48>(found->second->script);
    }
    ActorPtr hero() { return actor(41); }
    Value heroValue(const char* field) { return hero()->getValue("PlayerBehavior", field); }
    double level(const char* field) { return Script::getValueForScene("LevelBehavior", field).asDouble(); }

    // The live actors of a type.
    std::vector<ActorPtr> live(int type)
    {
        std::vector<ActorPtr> found;
        for (const auto& a : Script::getActorsOfType(Script::getActorType(type)))
            if (a && !a->dead && !a->recycled) found.push_back(a);
        return found;
    }
    // How many channels play the sound now.
    int playing(int soundID)
    {
        int count = 0;
        for (const auto& channel : engine().channels)
            if (channel && channel->currentSound && channel->currentClip && channel->currentClip->ID == soundID) ++count;
        return count;
    }
    // A contact of the hero with a collider, as the collider's listener receives it.
    static Value contact(const ActorPtr& hero, bool fromTop)
    {
        auto record = std::make_shared<zorvane::models::actor::Collision>();
        record->otherActor = hero.get();
        record->thisFromTop = fromTop;
        return Value(record);
    }
    long tracesWith(const std::string& part) const
    {
        long n = 0;
        for (const auto& line : game->traces.lines()) n += line.find(part) != std::string::npos;
        return n;
    }

    zorvane::testsupport::ManualAudio audio;
    std::unique_ptr<zorvane::testsupport::EngineHarness> game;
};

} // namespace finaltest
