#pragma once

// A small arena for the eye boss: a 960 x 960 scene without gravity holding, as each test
// places them, an eye (the main one, 732, or the simpler one, 733), a hero, a mouth, a screen
// frame, four spike holes and four ice cannons; the pupil and the background the eye makes.
// Stand-ins record what the eye tells the others: a hero behaviour (its deaths, speed-ups and
// running look), a level controller (the frame pulse's guard and the boss ending), a scene
// script (the final hit's two shouts) and an ice cannon (its shots). Every stand-in notes the
// fixture's clock, in milliseconds of logic time, when it is told something. An actor type of
// minimal physics runs no behaviours, so the types with stand-ins have bodies.

#include "support/EngineHarness.h"
#include "support/audio/ManualAudio.h"

#include "scripts/ScriptClasses.h"
#include "scripts/ScriptFrame.h"
#include "scripts/bosses/EyeBoss.h"
#include "tools/builder/SampleSource.h"
#include "zorvane/Engine.h"
#include "zorvane/EngineClasses.h"
#include "zorvane/behavior/Behavior.h"
#include "zorvane/behavior/BehaviorManager.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/lang/Function.h"
#include "zorvane/models/Actor.h"
#include "zorvane/models/actor/Collision.h"
#include "zorvane/utils/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eyetest {

using ActorPtr = std::shared_ptr<zorvane::models::Actor>;
using zorvane::behavior::Script;
using zorvane::lang::Value;

// Logic time in ms since the arena started: every logic step adds the length it ran with.
inline double clock = 0;
// What the stand-ins were told, with the time: "KilledByMovSpike@1230".
inline std::vector<std::string> told;
inline void note(const std::string& what) { told.push_back(what + "@" + std::to_string(static_cast<long>(clock))); }

class HeroStandIn : public scripts::GameActorScript {
public:
    using GameActorScript::GameActorScript;
    std::string _MovingAnimation = "Walking";
    void init() override {}
    void _customEvent_KilledByMovSpike() { note("KilledByMovSpike"); }
    void _customEvent_NewSpeed() { note("NewSpeed"); }
};

class LevelStandIn : public scripts::GameSceneScript {
public:
    using GameSceneScript::GameSceneScript;
    bool _FrameIsScaling = false;
    // The fixture's clock: a task of every step, started before the arena's own, so whatever
    // a step does is stamped with the time at that step's end.
    void init() override
    {
        runPeriodically(0, Value(zorvane::lang::Function::closure([](const zorvane::lang::Args&) {
                            clock += zorvane::Engine::STEP_SIZE;
                            return Value();
                        })));
    }
    void _customEvent_GoalEvent_Boss() { note("GoalEvent_Boss"); }
};

class ArenaStandIn : public scripts::GameSceneScript {
public:
    using GameSceneScript::GameSceneScript;
    void init() override {}
    void _customEvent_LevelCompleted() { note("LevelCompleted"); }
    void _customEvent_EndEvent() { note("EndEvent"); }
};

class CannonStandIn : public scripts::GameActorScript {
public:
    using GameActorScript::GameActorScript;
    void init() override {}
    void _customEvent_CreateSnowball()
    {
        auto a = ownActor();
        note("shot " + std::to_string(a ? a->getID() : -1));
    }
};

inline void registerStandIns()
{
    auto hero = scripts::actorClass<HeroStandIn>("EyeHeroStandIn");
    hero ZV_FIELD(HeroStandIn, _MovingAnimation) ZV_METHOD(HeroStandIn, _customEvent_KilledByMovSpike)
        ZV_METHOD(HeroStandIn, _customEvent_NewSpeed);
    scripts::finishClass(hero);
    auto level = scripts::sceneClass<LevelStandIn>("EyeLevelStandIn");
    level ZV_FIELD(LevelStandIn, _FrameIsScaling) ZV_METHOD(LevelStandIn, _customEvent_GoalEvent_Boss);
    scripts::finishClass(level);
    auto arena = scripts::sceneClass<ArenaStandIn>("EyeArenaStandIn");
    arena ZV_METHOD(ArenaStandIn, _customEvent_LevelCompleted) ZV_METHOD(ArenaStandIn, _customEvent_EndEvent);
    scripts::finishClass(arena);
    auto cannon = scripts::actorClass<CannonStandIn>("EyeCannonStandIn");
    cannon ZV_METHOD(CannonStandIn, _customEvent_CreateSnowball);
    scripts::finishClass(cannon);
}

inline const char* GAME_TEXT = R"(
atlas 0 Everything all-scenes=true members=all
group 0 Players
group 1 Terrain
group 3 Actors
group 20 BigSpikes
pair 0 3
pair 0 20
attribute MusicON bool true
attribute SoundEffectsON bool true
attribute HapticFeedback bool false
sound 589 Music tone=200 ms=10
sound 590 Music2 tone=200 ms=10
sound 591 Music3 tone=200 ms=10
sound 662 Music4 tone=200 ms=10
sound 592 Avalanche tone=200 ms=10
sound 593 Hit tone=300 ms=10
sound 594 AvalancheEnd tone=300 ms=10

sprite 5000 Small default=0
animation 5000 0 Normal frame=8x8
sprite 5001 Frame default=0
animation 5001 0 Normal frame=336x496
animation 5001 1 Yellow frame=336x496
animation 5001 2 Pink frame=336x496
animation 5001 3 Green frame=336x496
animation 5001 4 Orange frame=336x496
animation 5001 5 Moving frame=336x496
sprite 5002 Hero default=0
animation 5002 0 Walking frame=30x40
box 5002 0 0 0 0 30 40
animation 5002 1 Box frame=30x40
box 5002 1 0 0 0 30 40
sprite 5003 Eye default=0
animation 5003 0 Normal frame=96x96
box 5003 0 0 0 0 96 96
animation 5003 1 HIT frame=96x96
box 5003 1 0 0 0 96 96
animation 5003 2 Stage02 frame=96x96
box 5003 2 0 0 0 96 96
animation 5003 3 Stage03 frame=96x96
box 5003 3 0 0 0 96 96
animation 5003 4 Stage04 frame=96x96
box 5003 4 0 0 0 96 96
sprite 5004 Mouth default=0
animation 5004 0 NormalSmile frame=64x16
animation 5004 1 Smile frame=64x16
animation 5004 2 Lick frame=64x16
animation 5004 3 Transition_A frame=64x16
animation 5004 4 Transition_B frame=64x16
animation 5004 5 Transition_C frame=64x16
animation 5004 6 Surprised frame=64x16
animation 5004 7 Angry frame=64x16
sprite 5005 Hole default=0
animation 5005 0 Empty frame=32x32
animation 5005 1 Empty_Warning frame=32x32
animation 5005 2 Out1 frame=32x32
animation 5005 3 Out2 frame=32x32
sprite 5006 Pupil default=0
animation 5006 0 Normal frame=20x20
sprite 5007 Meteor default=0
animation 5007 0 Normal frame=24x24

actortype 2 Hero sprite=5002 body=dynamic group=0 ignore-gravity=true fixed-rotation=true
actortype 732 Eye sprite=5003 body=kinematic group=3 ignore-gravity=true fixed-rotation=true
actortype 733 SimpleEye sprite=5003 body=kinematic group=3 ignore-gravity=true fixed-rotation=true
actortype 345 Pupil sprite=5006 body=static physics=minimal
actortype 347 Mouth sprite=5004 body=static physics=minimal
actortype 353 Background sprite=5000 body=static physics=minimal
actortype 595 Backdrop sprite=5000 body=static physics=minimal
actortype 349 Hole sprite=5005 body=static physics=minimal
actortype 351 Meteor sprite=5007 body=static physics=minimal
actortype 33 Dust sprite=5000 body=static physics=minimal
actortype 96 ScreenFrame sprite=5001 body=static physics=minimal
actortype 281 Spotlight sprite=5000 body=static physics=minimal
actortype 317 Snowball sprite=5000 body=static physics=minimal
actortype 722 Cannon sprite=5000 body=static

behavior 7200 EyeHeroStandIn name=PlayerBehavior kind=actor
behavior 7201 EyeLevelStandIn name=LevelBehavior kind=scene
behavior 7202 EyeArenaStandIn name=EyeArena kind=scene
behavior 7203 EyeCannonStandIn name=IceCanonBehavior kind=actor
attach 2 EyeHeroStandIn
attach 722 EyeCannonStandIn

behavior 239 Design_239_239_Boss02EyeBehavior name=Boss02_EyeBehavior kind=actor
field Design_239_239_Boss02EyeBehavior _PositionAx number 0 label=Position_A_x
field Design_239_239_Boss02EyeBehavior _PositionBx number 0 label=Position_B_x
field Design_239_239_Boss02EyeBehavior _BigSpikeHole1 actor -1 label=BigSpikeHole_1
field Design_239_239_Boss02EyeBehavior _BigSpikeHole2 actor -1 label=BigSpikeHole_2
field Design_239_239_Boss02EyeBehavior _BigSpikeHole3 actor -1 label=BigSpikeHole_3
field Design_239_239_Boss02EyeBehavior _BigSpikeHole4 actor -1 label=BigSpikeHole_4
field Design_239_239_Boss02EyeBehavior _IceCanonUpLeft actor -1 label=IceCanon_UpLeft
field Design_239_239_Boss02EyeBehavior _IceCanonUpRight actor -1 label=IceCanon_UpRight
field Design_239_239_Boss02EyeBehavior _IceCanonDownLeft actor -1 label=IceCanon_DownLeft
field Design_239_239_Boss02EyeBehavior _IceCanonDownRight actor -1 label=IceCanon_DownRight
attach 732 Design_239_239_Boss02EyeBehavior
behavior 361 Design_361_361 name=Boss02EyeSimpleBehavior kind=actor
field Design_361_361 _PositionAx number 0 label=Position_A_x
field Design_361_361 _PositionBx number 0 label=Position_B_x
field Design_361_361 _BigSpikeHole1 actor -1 label=BigSpikeHole_1
field Design_361_361 _BigSpikeHole2 actor -1 label=BigSpikeHole_2
field Design_361_361 _BigSpikeHole3 actor -1 label=BigSpikeHole_3
field Design_361_361 _BigSpikeHole4 actor -1 label=BigSpikeHole_4
attach 733 Design_361_361
)";

// The placed ids of the full arena.
constexpr int EYE = 1, HERO = 2, MOUTH = 3, FRAME = 4, HOLES[] = {11, 12, 13, 14};
constexpr int UP_LEFT = 21, UP_RIGHT = 22, DOWN_LEFT = 23, DOWN_RIGHT = 24;

// The arena's lines: the eye (main or simple) at (432, 400) with its holes and cannons, the
// hero on the floor below, the mouth and the frame; `leaveOut` drops placed ids.
inline std::string arena(bool simple, const std::vector<int>& leaveOut = {})
{
    auto kept = [&](int id) { return std::find(leaveOut.begin(), leaveOut.end(), id) == leaveOut.end(); };
    std::string text;
    auto place = [&](int id, const std::string& type, int x, int y) {
        if (kept(id)) text += "actor " + std::to_string(id) + " " + type + " " + std::to_string(x) + " " + std::to_string(y) + " layer=0\n";
    };
    place(HERO, "Hero", 360, 600);
    place(MOUTH, "Mouth", 448, 260);
    place(FRAME, "ScreenFrame", 312, 232);
    for (int i = 0; i < 4; ++i) place(HOLES[i], "Hole", 352 + 64 * i, 640);
    if (!simple) {
        place(UP_LEFT, "Cannon", 330, 300);
        place(UP_RIGHT, "Cannon", 600, 300);
        place(DOWN_LEFT, "Cannon", 330, 560);
        place(DOWN_RIGHT, "Cannon", 600, 560);
    }
    place(EYE, simple ? "SimpleEye" : "Eye", 432, 400);
    std::string values = " _PositionAx=340 _PositionBx=540";
    for (int i = 0; i < 4; ++i)
        if (kept(HOLES[i])) values += " _BigSpikeHole" + std::to_string(i + 1) + "=" + std::to_string(HOLES[i]);
    if (!simple) {
        const std::pair<const char*, int> cannons[] = {
            {"_IceCanonUpLeft", UP_LEFT}, {"_IceCanonUpRight", UP_RIGHT}, {"_IceCanonDownLeft", DOWN_LEFT}, {"_IceCanonDownRight", DOWN_RIGHT}};
        for (const auto& [field, id] : cannons)
            if (kept(id)) values += " " + std::string(field) + "=" + std::to_string(id);
    }
    if (kept(EYE)) text += "attach " + std::to_string(EYE) + (simple ? " Design_361_361" : " Design_239_239_Boss02EyeBehavior") + values + "\n";
    return text;
}

inline tools::builder::Game eyeGame(const std::string& lines)
{
    tools::builder::Game game;
    std::string error;
    EXPECT_TRUE(tools::builder::readGameSource(game, GAME_TEXT, "game.txt", error)) << error;
    std::string scene = "scene 1 Arena size=960x960 tile=32x32 gravity=0,0\nlayer 0 Collision order=0\n" + lines +
                        "attach scene EyeLevelStandIn\nattach scene EyeArenaStandIn\n";
    EXPECT_TRUE(tools::builder::readSceneSource(game, scene, "scene-1.txt", error)) << error;
    return game;
}

class EyeGame {
public:
    explicit EyeGame(const std::string& lines)
    {
        zorvane::registerEngineClasses();
        scripts::registerScriptClasses();
        registerStandIns();
        zorvane::utils::Random::seed(7);
        clock = 0;
        told.clear();
        game = std::make_unique<zorvane::testsupport::EngineHarness>(eyeGame(lines), zorvane::testsupport::HarnessOptions{.sceneID = 1});
    }
    ~EyeGame()
    {
        zorvane::Engine::STEP_SIZE = 10;
        zorvane::utils::Random::reset();
        game.reset();
    }
    EyeGame(const EyeGame&) = delete;
    EyeGame& operator=(const EyeGame&) = delete;

    zorvane::Engine& engine() { return game->engine(); }
    ActorPtr actor(int id) { return engine().getActor(id); }
    scripts::bosses::EyeBoss* eye()
    {
        auto a = actor(EYE);
        if (!a || !a->behaviors) return nullptr;
        for (const char* name : {"Boss02_EyeBehavior", "Boss02EyeSimpleBehavior"}) {
            auto found = a->behaviors->cache.find(name);
            if (found == a->behaviors->cache.end() || !found->second) continue;
            if (auto s = std::dynamic_pointer_cast<scripts::bosses::EyeBoss>(found->second->script)) return s.get();
        }
        return nullptr;
    }
    std::string shown(int id)
    {
        auto a = actor(id);
        return a ? a->getAnimation() : "none";
    }

    // One frame of one logic step (a hit-stop ending inside it may run a few more).
    void step() { game->steps(1); }
    // Steps until the clock reaches `ms` (or past it, by less than one step).
    void until(double ms)
    {
        while (clock < ms) step();
    }
    void wait(double ms) { until(clock + ms); }
    // Steps until `done` holds, at most `limitMs`; false when it never did.
    bool until(const std::function<bool()>& done, double limitMs)
    {
        const double end = clock + limitMs;
        while (!done()) {
            if (clock >= end) return false;
            step();
        }
        return true;
    }

    // A contact as the engine hands it to a listener: `self` touches `other`.
    static Value contact(const ActorPtr& self, const ActorPtr& other, bool otherFromTop = false)
    {
        auto record = std::make_shared<zorvane::models::actor::Collision>();
        record->thisActor = self.get();
        record->otherActor = other.get();
        record->otherFromTop = otherFromTop;
        return Value(std::static_pointer_cast<zorvane::lang::Object>(record));
    }
    // The hero touches the eye.
    void touchEye() { eye()->_event_SelfPlayer(contact(actor(EYE), actor(HERO))); }

    // What the stand-ins were told, by name, with the times.
    std::vector<double> timesOf(const std::string& what) const
    {
        std::vector<double> times;
        for (const auto& t : told) {
            const auto at = t.rfind('@');
            if (t.substr(0, at) == what) times.push_back(std::stod(t.substr(at + 1)));
        }
        return times;
    }

    zorvane::testsupport::ManualAudio audio;
    std::unique_ptr<zorvane::testsupport::EngineHarness> game;
};

} // namespace eyetest
