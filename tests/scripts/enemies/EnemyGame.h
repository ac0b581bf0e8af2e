#pragma once

// A small level for the ground enemies, run by the terrain fixture's game runner: a 320 x 960
// scene without gravity (the view shows its top 480 pixels), where whatever a test places stays
// where it is put, with the real moving spike, evil twin and spinner behaviours, the spikes'
// sinking scripts and the shard's and the cannon shot's scripts, and stand-ins for what they
// talk to: the terrain fixture's level controller (the frame pulse's guard and the fragment
// reports), a hero counting the events he is told and holding his list of sunk blocks, ice that
// carries its destruction stage, and a push block counting its `BreakSelf`. Sounds play on a
// clock that stands still, so a sound once started keeps its channel: counting channels counts
// plays.

#include "scripts/terrain/TerrainGame.h"

#include "zorvane/event/EventDispatcher.h"
#include "zorvane/models/actor/Collision.h"
#include "zorvane/models/actor/CollisionPoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace enemytest {

using ActorPtr = std::shared_ptr<zorvane::models::Actor>;
using zorvane::behavior::Script;
using zorvane::lang::Value;

// The hero as the enemies reach him: what he is told, counted, and his list of sunk blocks.
class HeroStandIn : public scripts::GameActorScript {
public:
    using GameActorScript::GameActorScript;
    zorvane::lang::ListPtr _CurrentlySteppingOn = zorvane::lang::makeList();
    double _Kills = 0;
    double _SpikeSmashes = 0;
    double _Smashes = 0;
    void _customEvent_KilledByMovSpike() { ++_Kills; }
    void _customEvent_SmashMovSpike() { ++_SpikeSmashes; }
    void _customEvent_SmashingEvent() { ++_Smashes; }
    void init() override {}
};

class IceStandIn : public scripts::GameActorScript {
public:
    using GameActorScript::GameActorScript;
    std::string _DestructionStage = "A";
    void init() override {}
};

class PushBlockStandIn : public scripts::GameActorScript {
public:
    using GameActorScript::GameActorScript;
    double _Breaks = 0;
    void _customEvent_BreakSelf() { ++_Breaks; }
    void init() override {}
};

// The level controller is the terrain fixture's, which its game runner registers.
inline void registerStandIns()
{
    zorvane::registerEngineClasses();
    scripts::registerScriptClasses();
    auto hero = scripts::actorClass<HeroStandIn>("EnemyHeroStandIn");
    hero ZV_FIELD(HeroStandIn, _CurrentlySteppingOn) ZV_FIELD(HeroStandIn, _Kills) ZV_FIELD(HeroStandIn, _SpikeSmashes)
        ZV_FIELD(HeroStandIn, _Smashes) ZV_METHOD(HeroStandIn, _customEvent_KilledByMovSpike)
            ZV_METHOD(HeroStandIn, _customEvent_SmashMovSpike) ZV_METHOD(HeroStandIn, _customEvent_SmashingEvent);
    scripts::finishClass(hero);
    auto ice = scripts::actorClass<IceStandIn>("EnemyIceStandIn");
    ice ZV_FIELD(IceStandIn, _DestructionStage);
    scripts::finishClass(ice);
    auto push = scripts::actorClass<PushBlockStandIn>("EnemyPushBlockStandIn");
    push ZV_FIELD(PushBlockStandIn, _Breaks) ZV_METHOD(PushBlockStandIn, _customEvent_BreakSelf);
    scripts::finishClass(push);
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
group 14 Springs
group 16 Ice
group 17 GroundBlocks
group 26 EvilTwins
pair 0 1
pair 0 3
pair 0 4
pair 0 8
pair 26 0
pair 26 4
pair 26 26
pair 6 4
pair 6 1
pair 8 4
pair 8 8
shape 1 0,0 1,0 1,1 0,1
tileset 6 Solid tile=32x32 sheet=1x1
tile 6 0 collision=1

sound 560 Break tone=160 ms=10
sound 573 IceBreak tone=400 ms=10
sound 575 IceCrack tone=450 ms=10
sound 626 Throw tone=140 ms=10
sound 627 ShotShatter tone=900 ms=10
sound 639 Spotted tone=700 ms=10
sound 640 Stuck tone=240 ms=10
attribute SoundEffectsON bool true
attribute HapticFeedback bool false
attribute touchMap map {}

sprite 5000 Piece default=0
animation 5000 0 Normal frame=6x4
sprite 5001 Puff default=0
animation 5001 0 Normal frame=8x8
sprite 5002 Frame default=0
animation 5002 0 Normal frame=336x496
sprite 5004 Coin default=0
animation 5004 0 Normal frame=16x16
actortype 33 Dust sprite=5001 body=static physics=minimal
actortype 82 Fragment82 sprite=5000 body=static physics=minimal
actortype 141 Fragment141 sprite=5000 body=static physics=minimal
actortype 452 Fragment452 sprite=5000 body=static physics=minimal
actortype 96 ScreenFrame sprite=5002 body=static physics=minimal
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
actortype 749 GroundBlock sprite=5012 body=static group=17
sprite 5013 Block default=0
animation 5013 0 Normal frame=32x32
actortype 35 Breakable sprite=5013 body=static group=7
actortype 104 PushBlock sprite=5013 body=static group=7
actortype 711 JumpButton sprite=5013 body=static group=14
sprite 5015 Spikes default=0
animation 5015 0 Normal frame=32x32
box 5015 0 0 0 0 32 32
actortype 702 Spikes sprite=5015 body=static group=6
sprite 5016 SpikeEdge default=0
animation 5016 0 Normal frame=32x32
box 5016 0 0 0 0 32 16 sensor=true group=6
actortype 715 SpikeEdge sprite=5016 body=static group=3
sprite 5014 Ice default=0
animation 5014 0 OUT frame=32x64
animation 5014 1 B_Normal frame=32x64
animation 5014 2 Stage02 frame=32x64
actortype 398 IceBlock sprite=5014 body=static group=16
actortype 313 IceWall sprite=5014 body=static group=4

sprite 5037 Spike default=0
animation 5037 0 Walking frame=40x40
box 5037 0 0 0 0 40 40
actortype 47 Spike47 sprite=5037 body=dynamic group=8 fixed-rotation=true
actortype 263 Spike263 sprite=5037 body=dynamic group=8 fixed-rotation=true
actortype 88 Spike88 sprite=5037 body=dynamic group=8 fixed-rotation=true
sprite 5040 Twin default=0
animation 5040 0 Idle frame=30x40 frames=10 durations=100,100,100,100,100,100,100,100,100,100 loop=false
box 5040 0 0 0 0 30 40
animation 5040 1 Spotted frame=30x40
box 5040 1 0 0 0 30 40
animation 5040 2 Transition frame=30x40
box 5040 2 0 0 0 30 40
animation 5040 3 Attack frame=30x40
box 5040 3 0 0 0 30 40
animation 5040 4 Falling frame=30x40
box 5040 4 0 0 0 30 40
animation 5040 5 Stuck frame=30x40
box 5040 5 0 0 0 30 40
actortype 719 EvilTwin sprite=5040 body=dynamic group=26 fixed-rotation=true
sprite 5041 Spinner default=0
animation 5041 0 Idle frame=40x40
box 5041 0 0 0 0 40 40
animation 5041 1 Anticipation frame=40x40
box 5041 1 0 0 0 40 40
animation 5041 2 Spinning frame=40x40
box 5041 2 0 0 0 40 40
actortype 720 Spinner sprite=5041 body=static group=3
sprite 5036 Shot default=0
animation 5036 0 Normal frame=8x8
box 5036 0 0 0 0 8 8 sensor=true
actortype 456 CannonShot sprite=5036 body=dynamic group=6 ignore-gravity=true fixed-rotation=true
actortype 450 Shard sprite=5036 body=dynamic group=6 ignore-gravity=true fixed-rotation=true

behavior 7200 TerrainLevelStandIn name=LevelBehavior kind=scene
behavior 7201 EnemyHeroStandIn name=PlayerBehavior kind=actor
behavior 7202 EnemyIceStandIn name=IceBlockBehavior kind=actor
behavior 7203 EnemyPushBlockStandIn name=PushformBehavior kind=actor
attach 2 EnemyHeroStandIn
attach 398 EnemyIceStandIn
attach 313 EnemyIceStandIn
attach 104 EnemyPushBlockStandIn

behavior 35 Design_35_35 name=MovingSpikeBehavior kind=actor
field Design_35_35 _Speed number 10 label=Speed
field Design_35_35 _WalkDirection text right label=WalkDirection
field Design_35_35 _TopSpike bool false label="TopSpike?"
field Design_35_35 _ycollision number 0 label=y-collision
field Design_35_35 _FragmentType actortype 82 label=FragmentType
attach 47 Design_35_35 _Speed=3 _ycollision=30
attach 263 Design_35_35 _Speed=3 _ycollision=30
attach 88 Design_35_35 _Speed=3 _ycollision=30 _FragmentType=141
behavior 305 Design_305_305_EvilTwinBehavior name=EvilTwinBehavior kind=actor
field Design_305_305_EvilTwinBehavior _Direction text right label=Direction
field Design_305_305_EvilTwinBehavior _Speed number 8 label=Speed
attach 719 Design_305_305_EvilTwinBehavior
behavior 313 Design_313_313_SpinnerBehavior name=SpinnerBehavior kind=actor
attach 720 Design_313_313_SpinnerBehavior
behavior 8047 ActorEvents_47 kind=actor event=true
behavior 8263 ActorEvents_263 kind=actor event=true
behavior 8088 ActorEvents_88 kind=actor event=true
behavior 8450 ActorEvents_450 kind=actor event=true
behavior 8456 ActorEvents_456 kind=actor event=true
attach 47 ActorEvents_47
attach 263 ActorEvents_263
attach 88 ActorEvents_88
attach 450 ActorEvents_450
attach 456 ActorEvents_456
)";

// The enemy game with one scene per entry of `scenes` (ids 1, 2, ...), each holding its entry's
// lines (actors, attachments) and a screen frame (actor 99) where the view shows it.
inline tools::builder::Game enemyGame(const std::vector<std::string>& scenes)
{
    return terraintest::smallGame(GAME_TEXT, scenes,
                                  "size=320x960 tile=32x32 gravity=0,0\nlayer 0 Collision order=0\n"
                                  "actor 99 ScreenFrame -8 -8 layer=0\n",
                                  "attach scene TerrainLevelStandIn\n");
}

// The game as it is, once the stand-ins of this fixture are registered.
inline const tools::builder::Game& withStandIns(const tools::builder::Game& game)
{
    registerStandIns();
    return game;
}

// The enemy game running its first scene, with the random draws seeded.
class EnemyGame : public terraintest::TerrainGame {
public:
    explicit EnemyGame(const std::vector<std::string>& scenes) : TerrainGame(withStandIns(enemyGame(scenes))) {}
    explicit EnemyGame(const std::string& lines) : EnemyGame(std::vector<std::string>{lines}) {}

    // Every live actor of the scene, regions not counted.
    std::size_t liveActors()
    {
        std::size_t count = 0;
        engine().allActors.forEach([&](int32_t, const ActorPtr& a) { count += a && !a->dead && !a->recycled; });
        return count;
    }
    // What the hero stand-in counted.
    double told(const ActorPtr& hero, const char* field) { return hero->getValue("PlayerBehavior", field).asDouble(); }
};

// Runs `check` for each of `cases` in a scene of its own, made from the case by `scene`, entered
// in turn.
template <class Case, std::size_t N, class Scene, class Check>
void eachCase(const Case (&cases)[N], Scene scene, Check check)
{
    std::vector<std::string> scenes;
    for (const Case& c : cases) scenes.push_back(scene(c));
    EnemyGame game(scenes);
    for (std::size_t i = 0; i < N; ++i) {
        if (i > 0) game.enter(static_cast<int>(i) + 1);
        check(game, cases[i]);
    }
}

// A contact record as the engine hands it to `self`'s listeners: its sides, as seen from self
// and from the other actor, and its points (scene pixels, turned into metres).
struct Contact {
    bool top = false, left = false, bottom = false, right = false;
    bool otherTop = false, otherLeft = false, otherBottom = false, otherRight = false;
    std::vector<double> pointsY{}; // pixels
};

inline std::shared_ptr<zorvane::models::actor::Collision> record(const ActorPtr& self, const ActorPtr& other, const Contact& c)
{
    auto r = std::make_shared<zorvane::models::actor::Collision>();
    r->thisActor = self.get();
    r->otherActor = other.get();
    r->thisFromTop = c.top;
    r->thisFromLeft = c.left;
    r->thisFromBottom = c.bottom;
    r->thisFromRight = c.right;
    r->otherFromTop = c.otherTop;
    r->otherFromLeft = c.otherLeft;
    r->otherFromBottom = c.otherBottom;
    r->otherFromRight = c.otherRight;
    r->thisCollidedWithActor = other != nullptr;
    for (double y : c.pointsY) r->points->push_back(std::make_shared<zorvane::models::actor::CollisionPoint>(0.0, y / 10, 0.0, 0.0));
    return r;
}

// Hands the record to `self`'s collision listeners, as the engine's actor pass does; `shape`
// is the other actor's touching shape (none: its own group counts).
inline void touch(const ActorPtr& self, const ActorPtr& other, const Contact& c, b2Fixture* shape = nullptr)
{
    auto r = record(self, other, c);
    r->otherShape = shape;
    zorvane::event::dispatch(self->whenCollided, {Value(r)});
}

// Pieces made (and not yet moved) at one point, flying along one line.
inline void expectOneLine(const std::vector<ActorPtr>& pieces)
{
    for (const auto& p : pieces) {
        EXPECT_DOUBLE_EQ(p->getX(false), pieces[0]->getX(false));
        EXPECT_DOUBLE_EQ(p->getY(false), pieces[0]->getY(false));
        EXPECT_NEAR(std::atan2(p->getYVelocity(), p->getXVelocity()),
                    std::atan2(pieces[0]->getYVelocity(), pieces[0]->getXVelocity()), 1e-6);
    }
}

} // namespace enemytest
