#pragma once

// A small level for the terrain devices and the breakable, shaking and sinking blocks: a
// 320 x 960 scene (the view shows its top 480 pixels) with an empty "Collision" tile layer,
// tileset 6, one actor type per block and device with the game's ids, and stand-ins for what
// the scripts talk to: a level controller that counts the fragment reports and frame pulses it
// is told, a hero that holds only his list of sunk blocks, and a walking spike behaviour that
// holds only its ground flag. Each test places its own actors. Sounds play on a clock that
// stands still, so a sound once started keeps its channel: counting channels counts plays.

#include "support/EngineHarness.h"
#include "support/audio/ManualAudio.h"

#include "scripts/ScriptClasses.h"
#include "scripts/ScriptFrame.h"
#include "tools/builder/SampleSource.h"
#include "zorvane/EngineClasses.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/lang/ValueMap.h"
#include "zorvane/models/Actor.h"
#include "zorvane/models/SoundChannel.h"
#include "zorvane/utils/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace terraintest {

using ActorPtr = std::shared_ptr<zorvane::models::Actor>;
using zorvane::behavior::Script;
using zorvane::lang::Value;

// The level controller as the blocks reach it: the frame pulse's guard, and counts of what it
// was told.
class LevelStandIn : public scripts::GameSceneScript {
public:
    using GameSceneScript::GameSceneScript;
    bool _FrameIsScaling = false;
    bool _LevelFinished = false;
    double _FragmentReports = 0;
    double _FramePulses = 0;
    void forwardMessage(const std::string& message) override
    {
        if (message == "_customEvent_FragmentEvent") ++_FragmentReports;
    }
    void _customEvent_FrameScaling() { ++_FramePulses; }
    // As the level controller, a fresh touch registry for the level's buttons.
    void init() override { setGameAttribute("touchMap", Value(zorvane::lang::makeMap())); }
};

class HeroStandIn : public scripts::GameActorScript {
public:
    using GameActorScript::GameActorScript;
    zorvane::lang::ListPtr _CurrentlySteppingOn = zorvane::lang::makeList();
    void init() override {}
};

class SpikeStandIn : public scripts::GameActorScript {
public:
    using GameActorScript::GameActorScript;
    bool _OnGround = false;
    void init() override {}
};

inline void registerStandIns()
{
    auto level = scripts::sceneClass<LevelStandIn>("TerrainLevelStandIn");
    level ZV_FIELD(LevelStandIn, _FrameIsScaling) ZV_FIELD(LevelStandIn, _LevelFinished) ZV_FIELD(LevelStandIn, _FragmentReports)
        ZV_FIELD(LevelStandIn, _FramePulses) ZV_METHOD(LevelStandIn, _customEvent_FrameScaling);
    scripts::finishClass(level);
    auto hero = scripts::actorClass<HeroStandIn>("TerrainHeroStandIn");
    hero ZV_FIELD(HeroStandIn, _CurrentlySteppingOn);
    scripts::finishClass(hero);
    auto spike = scripts::actorClass<SpikeStandIn>("TerrainSpikeStandIn");
    spike ZV_FIELD(SpikeStandIn, _OnGround);
    scripts::finishClass(spike);
}

inline const char* GAME_TEXT = R"(
atlas 0 Everything all-scenes=true members=all
group 0 Players
group 1 Terrain
group 3 Actors
group 4 Walls
group 6 Hazards
group 7 Breakables
group 8 MovingSpikes
group 11 Pushforms
group 17 GroundBlocks
group 19 SquashGround
pair 0 1
pair 0 3
pair 0 4
pair 0 6
pair 0 7
pair 6 4
pair 6 1
pair 3 1
pair 3 4
shape 1 0,0 1,0 1,1 0,1
tileset 1 Ground tile=32x32 sheet=1x1
tile 1 0
tileset 6 Solid tile=32x32 sheet=4x1
tile 6 0 collision=1
tile 6 1 collision=1
tile 6 2 collision=1
tile 6 3 collision=1

sound 531 PressA tone=900 ms=10
sound 532 PressB tone=1000 ms=10
sound 533 ReleaseA tone=700 ms=10
sound 560 Break tone=160 ms=10
sound 561 Rattle tone=300 ms=10
sound 573 IceBreak tone=400 ms=10
sound 601 PushformPress tone=520 ms=10
sound 602 PushformArrive tone=300 ms=10
sound 626 CannonFire tone=140 ms=10
sound 627 ShotShatter tone=900 ms=10
sound 628 SwitchPush tone=660 ms=10
sound 637 SpinA tone=700 ms=10
sound 638 SpinB tone=760 ms=10
sound 642 RotatePress tone=600 ms=10
sound 643 RotateRelease tone=450 ms=10
attribute SoundEffectsON bool true
attribute HapticFeedback bool false
attribute touchMap map {}

sprite 5000 Piece default=0
animation 5000 0 Normal frame=6x4
sprite 5001 Puff default=0
animation 5001 0 Normal frame=8x8
sprite 5002 Frame default=0
animation 5002 0 Normal frame=336x496
sprite 5003 Bubble default=0
animation 5003 0 Out frame=64x32
animation 5003 1 In frame=64x32
sprite 5004 Coin default=0
animation 5004 0 Normal frame=16x16
actortype 33 Dust sprite=5001 body=static physics=minimal
actortype 37 Fragment37 sprite=5000 body=static physics=minimal
actortype 80 Fragment80 sprite=5000 body=static physics=minimal
actortype 82 Fragment82 sprite=5000 body=static physics=minimal
actortype 106 Fragment106 sprite=5000 body=static physics=minimal
actortype 319 Fragment319 sprite=5000 body=static physics=minimal
actortype 355 Fragment355 sprite=5000 body=static physics=minimal
actortype 452 Fragment452 sprite=5000 body=static physics=minimal
actortype 96 ScreenFrame sprite=5002 body=static physics=minimal
actortype 151 Bubble sprite=5003 body=static physics=minimal
actortype 167 Coin sprite=5004 body=static physics=minimal

sprite 5010 Hero default=0
animation 5010 0 Walking frame=30x40
box 5010 0 0 0 0 30 40
actortype 2 Hero sprite=5010 body=dynamic group=0 ignore-gravity=true fixed-rotation=true
sprite 5011 Wall default=0
animation 5011 0 Normal frame=32x64
box 5011 0 0 0 0 32 64
actortype 700 Wall sprite=5011 body=static group=4
sprite 5012 GroundBlock default=0
animation 5012 0 Normal frame=32x32
animation 5012 1 Pressed frame=32x32
animation 5012 2 In frame=32x32
actortype 749 GroundBlock sprite=5012 body=static group=17
actortype 750 SquashGround sprite=5012 body=static group=19

sprite 5020 Block32 default=0
animation 5020 0 In frame=32x32
box 5020 0 0 0 0 32 32 sensor=true
animation 5020 1 Normal frame=32x32
box 5020 1 0 0 0 32 32 sensor=true
animation 5020 2 Shaking frame=32x32
box 5020 2 0 0 0 32 32 sensor=true
sprite 5021 Block64 default=0
animation 5021 0 In frame=64x32
box 5021 0 0 0 0 64 32 sensor=true
animation 5021 1 Normal frame=64x32
box 5021 1 0 0 0 64 32 sensor=true
animation 5021 2 Shaking frame=64x32
box 5021 2 0 0 0 64 32 sensor=true
sprite 5022 Block192 default=0
animation 5022 0 In frame=192x32
box 5022 0 0 0 0 192 32 sensor=true
animation 5022 1 Normal frame=192x32
box 5022 1 0 0 0 192 32 sensor=true
animation 5022 2 Shaking frame=192x32
box 5022 2 0 0 0 192 32 sensor=true
sprite 5023 Ice default=0
animation 5023 0 IN frame=32x64
box 5023 0 0 0 0 32 64
animation 5023 1 OUT frame=32x64
box 5023 1 0 0 0 32 64
animation 5023 2 Stage01 frame=32x64
box 5023 2 0 0 0 32 64
animation 5023 3 Stage02 frame=32x64
box 5023 3 0 0 0 32 64
sprite 5024 PushBlock default=0
animation 5024 0 Out frame=64x32
animation 5024 1 Pressed frame=64x32
animation 5024 2 In frame=64x32
animation 5024 3 Empty frame=64x32
actortype 35 ShakingOne sprite=5020 body=static group=7
actortype 265 CoinBox sprite=5020 body=static group=7
actortype 133 ShakingDouble sprite=5021 body=static group=7
actortype 306 BreakableDouble sprite=5021 body=static group=7
actortype 49 ShakingWide sprite=5022 body=static group=7
actortype 325 BreakableWide sprite=5022 body=static group=7
actortype 398 IceBlock sprite=5023 body=static group=4
actortype 313 IceWall sprite=5023 body=static group=4
actortype 104 PushBlock sprite=5024 body=static group=7

sprite 5030 Pushform default=0
animation 5030 0 Out frame=64x32
animation 5030 1 Pressed frame=64x32
animation 5030 2 Empty frame=64x32
actortype 713 Pushform sprite=5030 body=static group=11
sprite 5031 Line default=0
animation 5031 0 Off frame=8x64
animation 5031 1 On frame=8x64
actortype 714 MoveLine sprite=5031 body=static physics=minimal
sprite 5032 Toggle default=0
animation 5032 0 UP_OUT frame=64x96
box 5032 0 0 0 0 64 16 sensor=true group=6
animation 5032 1 UP_PRESSED frame=64x96
box 5032 1 0 0 0 64 16 sensor=true group=6
animation 5032 2 HALF frame=64x96
animation 5032 3 DOWN_OUT frame=64x96
box 5032 3 0 0 80 64 16 sensor=true group=6
animation 5032 4 DOWN_PRESSED frame=64x96
box 5032 4 0 0 80 64 16 sensor=true group=6
actortype 715 SpikeToggle sprite=5032 body=static group=3
sprite 5033 Rotating default=0
animation 5033 0 Out_SpikeUp frame=64x32
animation 5033 1 Press_SpikeUp frame=64x32
animation 5033 2 Out_SpikeDown frame=64x32
animation 5033 3 Press_SpikeDown frame=64x32
animation 5033 4 Rotate_SpikeUp_Part1 frame=64x32
animation 5033 5 Rotate_SpikeUp_Part2 frame=64x32
animation 5033 6 Rotate_SpikeDown_Part1 frame=64x32
animation 5033 7 Rotate_SpikeDown_Part2 frame=64x32
actortype 716 RotatingSpike sprite=5033 body=static group=7
sprite 5034 Cannon default=0
animation 5034 0 Normal frame=48x32
animation 5034 1 Pressed frame=48x32
actortype 717 TapCannon sprite=5034 body=static
sprite 5035 Switch default=0
animation 5035 0 Normal frame=32x32
animation 5035 1 Pushed frame=32x32
animation 5035 2 Done frame=32x32
animation 5035 3 Done_pressed frame=32x32
actortype 718 PushSwitch sprite=5035 body=static
sprite 5036 Shot default=0
animation 5036 0 Normal frame=8x8
box 5036 0 0 0 0 8 8 sensor=true
actortype 456 CannonShot sprite=5036 body=dynamic group=6 ignore-gravity=true fixed-rotation=true
actortype 450 Shard sprite=5036 body=dynamic group=6 ignore-gravity=true fixed-rotation=true
sprite 5037 Spike default=0
animation 5037 0 Walking frame=40x40
actortype 47 Spike47 sprite=5037 body=static group=8
actortype 263 Spike263 sprite=5037 body=static group=8
actortype 88 Spike88 sprite=5037 body=static group=8
sprite 5038 Hole default=0
animation 5038 0 Empty frame=64x32
actortype 349 SpikeHole sprite=5038 body=static
sprite 5039 Meteor default=0
animation 5039 0 Normal frame=16x16
box 5039 0 0 0 0 16 16
actortype 351 Meteor sprite=5039 body=dynamic group=3 ignore-gravity=true fixed-rotation=true

behavior 7100 TerrainLevelStandIn name=LevelBehavior kind=scene
behavior 7101 TerrainHeroStandIn name=PlayerBehavior kind=actor
behavior 7102 TerrainSpikeStandIn name=MovingSpikeBehavior kind=actor
field TerrainSpikeStandIn _OnGround bool false label="OnGround?"
attach 2 TerrainHeroStandIn
attach 47 TerrainSpikeStandIn
attach 263 TerrainSpikeStandIn
attach 88 TerrainSpikeStandIn

behavior 5 Design_5_5_OnScreenButton name=PushformBehavior kind=actor
field Design_5_5_OnScreenButton _NormalAnimation text Out label="Normal Animation"
field Design_5_5_OnScreenButton _PressedAnimation text Pressed label="Pressed Animation"
field Design_5_5_OnScreenButton _TileWidth number 0 label=TileWidth
attach 104 Design_5_5_OnScreenButton _NormalAnimation=Out _PressedAnimation=Pressed _TileWidth=2
behavior 79 Design_79_79 name=MovePushformBehavior kind=actor
field Design_79_79 _NormalAnimation text Out label="Normal Animation"
field Design_79_79 _PressedAnimation text Pressed label="Pressed Animation"
field Design_79_79 _TileWidth number 0 label=TileWidth
field Design_79_79 _Active bool false label=Active
field Design_79_79 _NextPlaceToArrive actor label=NextPlaceToArrive
field Design_79_79 _TimeToNextPlace number 1 label=TimeToNextPlace
field Design_79_79 _MoveLine actor label=MoveLine
field Design_79_79 _TouchBuffer number 0 label=TouchBuffer
attach 713 Design_79_79 _NormalAnimation=Out _PressedAnimation=Pressed _TileWidth=2
behavior 352 Design_352_352 name=SpikeToggleBehavior kind=actor
field Design_352_352 _NormalAnimation text UP_OUT label="Normal Animation"
field Design_352_352 _PressedAnimation text UP_PRESSED label="Pressed Animation"
field Design_352_352 _SpikesUP bool true label=SpikesUP
field Design_352_352 _NegativeTouchBuffer number 45 label=NegativeTouchBuffer
attach 715 Design_352_352 _NormalAnimation=UP_OUT _PressedAnimation=UP_PRESSED _NegativeTouchBuffer=16
behavior 348 Design_348_348 name=RotatingSpikeBehavior kind=actor
field Design_348_348 _NormalAnimation text Out_SpikeUp label="Normal Animation"
field Design_348_348 _PressedAnimation text Press_SpikeUp label="Pressed Animation"
field Design_348_348 _SpikesUP bool true label=SpikesUP
field Design_348_348 _TileWidth number 0 label=TileWidth
attach 716 Design_348_348 _NormalAnimation=Out_SpikeUp _PressedAnimation=Press_SpikeUp _TileWidth=2
behavior 316 Design_316_316 name=TapCannonBehavior kind=actor
field Design_316_316 _NormalAnimation text Normal label="Normal Animation"
field Design_316_316 _PressedAnimation text Pressed label="Pressed Animation"
field Design_316_316 _DirectionRight bool true label=DirectionRight
attach 717 Design_316_316 _NormalAnimation=Normal _PressedAnimation=Pressed
behavior 295 Design_295_295 name=PushSwitchBehavior kind=actor
attach 718 Design_295_295
)";

// The event scripts, one per type, added after the types' own behaviours.
inline std::string eventScripts()
{
    std::string text;
    for (int type : {35, 49, 133, 265, 325, 306, 398, 313, 104, 47, 263, 88, 450, 456, 349, 351}) {
        const std::string id = std::to_string(type);
        text += "behavior " + std::to_string(8000 + type) + " ActorEvents_" + id + " kind=actor event=true\n";
        text += "attach " + id + " ActorEvents_" + id + "\n";
    }
    return text;
}

// A game read from `text` with one scene per entry of `scenes` (ids 1, 2, ...): each scene
// starts with `head` (its size, layers and anything every scene shares), then holds its entry's
// lines, then `tail` (the scene's behaviours).
inline tools::builder::Game smallGame(const std::string& text, const std::vector<std::string>& scenes, const std::string& head,
                                      const std::string& tail)
{
    tools::builder::Game game;
    std::string error;
    EXPECT_TRUE(tools::builder::readGameSource(game, text, "game.txt", error)) << error;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const std::string id = std::to_string(i + 1);
        const std::string scene = "scene " + id + " Scene" + id + " " + head + scenes[i] + tail;
        EXPECT_TRUE(tools::builder::readSceneSource(game, scene, "scene-" + id + ".txt", error)) << error;
    }
    return game;
}

// The terrain game with one scene per entry of `scenes` (ids 1, 2, ...), each holding its
// entry's lines (actors, attachments).
inline tools::builder::Game terrainGame(const std::vector<std::string>& scenes)
{
    std::string head = "size=320x960 tile=32x32 gravity=0,0\n"
                       "layer 0 Collision order=0\n"
                       "legend # 1:0\n"
                       "tiles 0\n";
    for (int row = 0; row < 30; ++row) head += "..........\n";
    head += "end\n";
    return smallGame(std::string(GAME_TEXT) + eventScripts(), scenes, head, "attach scene TerrainLevelStandIn\n");
}

// The terrain game running its first scene, with the random draws seeded, or given by a test.
// A test of several cases gives each case a scene of its own and enters them in turn.
class TerrainGame {
public:
    explicit TerrainGame(const std::vector<std::string>& scenes) : TerrainGame(terrainGame(scenes)) {}
    // A game of a test's own making with this game's stand-ins, running its scene 1.
    explicit TerrainGame(const tools::builder::Game& built)
    {
        zorvane::registerEngineClasses();
        scripts::registerScriptClasses();
        registerStandIns();
        zorvane::utils::Random::seed(7);
        game = std::make_unique<zorvane::testsupport::EngineHarness>(built, zorvane::testsupport::HarnessOptions{.sceneID = 1});
    }
    explicit TerrainGame(const std::string& lines) : TerrainGame(std::vector<std::string>{lines}) {}
    ~TerrainGame()
    {
        zorvane::utils::Random::reset();
        game.reset();
    }
    TerrainGame(const TerrainGame&) = delete;
    TerrainGame& operator=(const TerrainGame&) = delete;

    zorvane::Engine& engine() { return game->engine(); }
    // Loads a scene at once, as the end of a transition does (no logic step yet), with every
    // sound of the scene before stopped.
    void enter(int scene)
    {
        Script::stopAllSounds();
        engine().enterScene(scene);
        drawn = 0;
    }
    ActorPtr actor(int id) { return engine().getActor(id); }
    void steps(int n) { game->steps(n); }

    bool tileAt(int row, int col) { return Script::tileExistsAt(row, col, engine().getLayerByName("Collision")); }
    int32_t tileIdAt(int row, int col) { return Script::getTileIDAt(row, col, engine().getLayerByName("Collision")); }
    // The cells of the "Collision" layer that hold a tile, as (row, column), row by row.
    std::vector<std::pair<int, int>> tiles()
    {
        std::vector<std::pair<int, int>> cells;
        for (int row = 0; row < 30; ++row)
            for (int col = 0; col < 10; ++col)
                if (tileAt(row, col)) cells.emplace_back(row, col);
        return cells;
    }

    // How many channels play the sound now.
    int playing(int soundID)
    {
        int count = 0;
        for (const auto& channel : engine().channels)
            if (channel && channel->currentSound && channel->currentClip && channel->currentClip->ID == soundID) ++count;
        return count;
    }

    // The live actors of a type.
    std::vector<ActorPtr> live(int type)
    {
        std::vector<ActorPtr> found;
        for (const auto& a : Script::getActorsOfType(Script::getActorType(type)))
            if (a && !a->dead && !a->recycled) found.push_back(a);
        return found;
    }

    double level(const char* field) { return Script::getValueForScene("LevelBehavior", field).asDouble(); }

    // A finger on the screen point over an actor's centre (the view is the scene's top), put
    // down, moved or lifted between two logic steps.
    void down(const ActorPtr& a, double dy = 0, int64_t finger = 1)
    {
        game->fingerDown(finger, a->getXCenter() - Script::getScreenX(), a->getYCenter() + dy - Script::getScreenY());
    }
    void up(const ActorPtr& a, int64_t finger = 1)
    {
        game->fingerUp(finger, a->getXCenter() - Script::getScreenX(), a->getYCenter() - Script::getScreenY());
    }
    // A tap: down for one step, up for the next.
    void tap(const ActorPtr& a)
    {
        down(a);
        steps(1);
        up(a);
        steps(1);
    }

    // The next draws of the one random source, in order; after the last one, the last one again.
    // `drawn` counts the draws taken.
    void draws(std::vector<double> values)
    {
        auto list = std::make_shared<std::vector<double>>(std::move(values));
        drawn = 0;
        zorvane::utils::Random::useSource([this, list] {
            const std::size_t at = drawn++;
            return list->empty() ? 0.0 : (*list)[std::min(at, list->size() - 1)];
        });
    }
    std::size_t drawn = 0;

    zorvane::testsupport::ManualAudio audio;
    std::unique_ptr<zorvane::testsupport::EngineHarness> game;
};

} // namespace terraintest
