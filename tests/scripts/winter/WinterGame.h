#pragma once

// A small level for the winter enemies: a 640 x 480 scene (the view shows its left 320 pixels)
// with the real ice block behaviour, ice cannon and snowball, the ice wall's event script, and
// stand-ins for what they talk to: a level controller that holds only its finished flag and its
// frame-pulse guard, and a hero of type 2 without a behaviour. Each test places its own actors
// and chooses the scene's gravity (none: what it places stays where it is put). Sounds play on
// a clock that stands still, so counting the channels that play a sound counts its plays;
// haptics are recorded by the desktop's services.

#include "support/EngineHarness.h"
#include "support/audio/ManualAudio.h"
#include "support/native/NativeServices.h"

#include "platform/device/desktop/DesktopServices.h"
#include "scripts/ScriptClasses.h"
#include "scripts/ScriptFrame.h"
#include "scripts/frontend/MenuSupport.h"
#include "tools/builder/SampleSource.h"
#include "zorvane/EngineClasses.h"
#include "zorvane/behavior/BehaviorManager.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/event/EventDispatcher.h"
#include "zorvane/lang/ValueMap.h"
#include "zorvane/models/Actor.h"
#include "zorvane/models/SoundChannel.h"
#include "zorvane/models/actor/Collision.h"
#include "zorvane/models/actor/CollisionPoint.h"
#include "zorvane/utils/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wintertest {

using ActorPtr = std::shared_ptr<zorvane::models::Actor>;
using zorvane::behavior::Script;
using zorvane::lang::Value;

class LevelStandIn : public scripts::GameSceneScript {
public:
    using GameSceneScript::GameSceneScript;
    bool _FrameIsScaling = false;
    bool _LevelFinished = false;
    void init() override {}
};

inline void registerStandIns()
{
    auto level = scripts::sceneClass<LevelStandIn>("WinterLevelStandIn");
    level ZV_FIELD(LevelStandIn, _FrameIsScaling) ZV_FIELD(LevelStandIn, _LevelFinished);
    scripts::finishClass(level);
}

inline const char* GAME_TEXT = R"(
atlas 0 Everything all-scenes=true members=all
group 0 Players
group 1 Terrain
group 3 Actors
group 4 Walls
group 6 Hazards
group 14 Springs
group 16 IceBlocks
group 18 Snowballs
pair 0 16
pair 0 18
pair 18 1
pair 18 4
pair 18 6
pair 18 14
pair 18 16
pair 18 18
sound 573 IceBreak tone=400 ms=10
sound 575 IceCrack tone=450 ms=10
sound 584 CannonLoad tone=180 ms=10
sound 585 CannonShot tone=120 ms=10
sound 586 SnowballBreak tone=700 ms=10
attribute SoundEffectsON bool true
attribute HapticFeedback bool true

sprite 5000 Piece default=0
animation 5000 0 Normal frame=6x4
sprite 5001 Puff default=0
animation 5001 0 Normal frame=8x8
actortype 33 Dust sprite=5001 body=static physics=minimal
actortype 37 Fragment37 sprite=5000 body=static physics=minimal
actortype 319 SnowPiece sprite=5000 body=static physics=minimal

sprite 5010 Hero default=0
animation 5010 0 Walking frame=30x40
actortype 2 Hero sprite=5010 body=static group=0
sprite 5011 Snowball default=0
animation 5011 0 Snowball frame=40x40
circle 5011 0 0 0 0 20
actortype 317 Snowball sprite=5011 body=dynamic group=18 fixed-rotation=true ignore-gravity=true friction=0
sprite 5012 IceBlock default=0
animation 5012 0 A_Normal frame=64x32
box 5012 0 0 0 0 64 32
animation 5012 1 B_Normal frame=64x32
box 5012 1 0 0 0 64 32
actortype 721 IceBlock sprite=5012 body=static group=16
actortype 723 IceWithoutStage sprite=5012 body=static group=16
sprite 5013 IceWall default=0
animation 5013 0 IN frame=32x64
box 5013 0 0 0 0 32 64
animation 5013 1 Stage01 frame=32x64
box 5013 1 0 0 0 32 64
animation 5013 2 Stage02 frame=32x64
box 5013 2 0 0 0 32 64
actortype 313 IceWall sprite=5013 body=static group=4
sprite 5014 Wall default=0
animation 5014 0 Normal frame=32x64
box 5014 0 0 0 0 32 64
actortype 700 Wall sprite=5014 body=static group=4
actortype 711 Spring sprite=5014 body=static group=14
actortype 702 Spikes sprite=5014 body=static group=6
sprite 5015 Floor default=0
animation 5015 0 Normal frame=640x32
box 5015 0 0 0 0 640 32
actortype 701 Floor sprite=5015 body=static group=1
sprite 5016 Cannon default=0
animation 5016 0 Normal frame=48x60
animation 5016 1 AfterShotB frame=48x60
animation 5016 2 Loading frame=48x60
animation 5016 3 Shot frame=48x60
animation 5016 4 AfterShotA frame=48x60
actortype 722 IceCannon sprite=5016 body=static

behavior 7200 WinterLevelStandIn name=LevelBehavior kind=scene
behavior 205 Design_205_205_IceBlockBehavior name=IceBlockBehavior kind=actor
field Design_205_205_IceBlockBehavior _DestructionStage text A label=DestructionStage
field Design_205_205_IceBlockBehavior _AlwaysActive bool false label=AlwaysActive
behavior 213 Design_213_213_IceCanonBehavior name=IceCanonBehavior kind=actor
field Design_213_213_IceCanonBehavior _TimeBetweenShots number 4 label=TimeBetweenShots
field Design_213_213_IceCanonBehavior _SnowballSpeed number 8 label=SnowballSpeed
field Design_213_213_IceCanonBehavior _ShotDirection text right label=ShotDirection
field Design_213_213_IceCanonBehavior _TimeToStart number 0 label=TimeToStart
field Design_213_213_IceCanonBehavior _ActiveFromStart bool true label=ActiveFromStart
field Design_213_213_IceCanonBehavior _ShootingSpeed number 7 label=ShootingSpeed
behavior 214 Design_214_214_SnowBallBehavior name=SnowBallBehavior kind=actor
behavior 8313 ActorEvents_313 kind=actor event=true
attach 721 Design_205_205_IceBlockBehavior
attach 313 Design_205_205_IceBlockBehavior
attach 313 ActorEvents_313
attach 722 Design_213_213_IceCanonBehavior
attach 317 Design_214_214_SnowBallBehavior
)";

// The winter game with one scene per entry of `scenes` (ids 1, 2, ...), each holding its entry's
// lines (actors, attachments), under the given gravity.
inline tools::builder::Game winterGame(const std::vector<std::string>& scenes, const std::string& gravity)
{
    tools::builder::Game game;
    std::string error;
    EXPECT_TRUE(tools::builder::readGameSource(game, GAME_TEXT, "game.txt", error)) << error;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const std::string id = std::to_string(i + 1);
        const std::string scene = "scene " + id + " Winter" + id + " size=640x480 tile=32x32 gravity=" + gravity + "\n" +
                                  "layer 0 Collision order=0\n" + scenes[i] + "attach scene WinterLevelStandIn\n";
        EXPECT_TRUE(tools::builder::readSceneSource(game, scene, "scene-" + id + ".txt", error)) << error;
    }
    return game;
}

class WinterGame {
public:
    WinterGame(const std::vector<std::string>& scenes, const std::string& gravity = "0,0")
    {
        zorvane::registerEngineClasses();
        scripts::registerScriptClasses();
        registerStandIns();
        zorvane::utils::Random::seed(7);
        game = std::make_unique<zorvane::testsupport::EngineHarness>(winterGame(scenes, gravity),
                                                                     zorvane::testsupport::HarnessOptions{.sceneID = 1});
    }
    explicit WinterGame(const std::string& lines, const std::string& gravity = "0,0")
        : WinterGame(std::vector<std::string>{lines}, gravity)
    {
    }
    ~WinterGame()
    {
        zorvane::utils::Random::reset();
        game.reset();
    }
    WinterGame(const WinterGame&) = delete;
    WinterGame& operator=(const WinterGame&) = delete;

    zorvane::Engine& engine() { return game->engine(); }
    // Loads a scene at once (no logic step yet), with every sound and haptic before forgotten.
    void enter(int scene)
    {
        engine().enterScene(scene);
        forget();
    }
    void forget()
    {
        Script::stopAllSounds();
        haptics().calls.clear();
    }
    ActorPtr actor(int id) { return engine().getActor(id); }
    void steps(int n) { game->steps(n); }

    // How many channels play the sound now.
    int playing(int soundID)
    {
        int count = 0;
        for (const auto& channel : engine().channels)
            if (channel && channel->currentSound && channel->currentClip && channel->currentClip->ID == soundID) ++count;
        return count;
    }
    std::vector<std::string>& hapticCalls() { return haptics().calls; }

    // The live actors of a type, and of the whole scene.
    std::vector<ActorPtr> live(int type) { return scripts::menu::liveActorsOfType(type); }
    std::size_t liveActors()
    {
        std::size_t count = 0;
        for (const auto& a : engine().allActors.values())
            if (a && !a->dead && !a->recycled) ++count;
        return count;
    }

    // A new actor of a type at a place on layer 0.
    ActorPtr create(int type, double x, double y)
    {
        return Script::createRecycledActorOnLayer(Script::getActorType(type), x, y, engine().getLayerById(0));
    }
    long traced(const std::string& text) const
    {
        const auto& lines = game->traces.lines();
        return std::count(lines.begin(), lines.end(), text);
    }

    zorvane::testsupport::NativeServices native;
    zorvane::testsupport::ManualAudio audio;
    std::unique_ptr<zorvane::testsupport::EngineHarness> game;

private:
    platform::device::desktop::DesktopHaptics& haptics()
    {
        return dynamic_cast<platform::device::desktop::DesktopHaptics&>(*platform::device::services().haptics);
    }
};

// A collision record as the engine hands it to `self`'s collision listeners: `other` (null for
// the ground) touched on the given sides, with contact points in scene pixels.
struct Touch {
    bool thisFromTop = false;
    bool thisFromBottom = false;
    bool thisFromLeft = false;
    bool thisFromRight = false;
    bool otherFromLeft = false;
    bool otherFromRight = false;
    bool otherFromTop = false;
    std::vector<std::pair<double, double>> points{};
};

inline void collide(const ActorPtr& self, const ActorPtr& other, const Touch& touch)
{
    auto c = std::make_shared<zorvane::models::actor::Collision>();
    c->thisActor = self.get();
    c->otherActor = other.get();
    c->thisFromTop = touch.thisFromTop;
    c->thisFromBottom = touch.thisFromBottom;
    c->thisFromLeft = touch.thisFromLeft;
    c->thisFromRight = touch.thisFromRight;
    c->otherFromLeft = touch.otherFromLeft;
    c->otherFromRight = touch.otherFromRight;
    c->otherFromTop = touch.otherFromTop;
    c->thisCollidedWithActor = other != nullptr;
    for (const auto& [x, y] : touch.points)
        c->points->push_back(std::make_shared<zorvane::models::actor::CollisionPoint>(x / 10, y / 10, 0, 1));
    zorvane::event::dispatch(self->whenCollided, {Value(c)});
}

} // namespace wintertest
