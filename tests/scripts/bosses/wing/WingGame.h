#pragma once

// A small arena for the wing bosses, run by the terrain tests' harness: a 960 x 1200 scene whose
// view shows x 0 to 320 and y 0 to 480, with the two bosses' actor type (its forms taking hits
// in the boss's own group, the shut and changing forms in a shell group of their own), pupils,
// broken wings, screen frame, speed label, burst pieces, fragments, butterflies, spotlight,
// decor, push enemies and kamikaze holes with the game's ids and behaviours; and stand-ins for
// what the bosses talk to: a level controller that holds the frame pulse's guard, the
// butterflies flag and the coin count and counts `GoalEvent_Boss`, and a hero controller that
// holds the moving animation and direction and counts `NewSpeed`. Each test places its actors.

#include "scripts/terrain/TerrainGame.h"
#include "support/SaveFolder.h"
#include "support/TemporaryFolder.h"

#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "zorvane/event/EventDispatcher.h"
#include "zorvane/models/actor/Collision.h"
#include "zorvane/models/actor/CollisionPoint.h"
#include "zorvane/utils/SharedObject.h"

#include <box2d/box2d.h>

#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace wingtest {

using terraintest::ActorPtr;
using zorvane::behavior::Script;
using zorvane::lang::Value;

class LevelStandIn : public scripts::GameSceneScript {
public:
    using GameSceneScript::GameSceneScript;
    bool _FrameIsScaling = false;
    bool _LevelFinished = false;
    bool _Butterflies = true;
    double _CoinsCollected = 0;
    double _GoalEvents = 0;
    void _customEvent_GoalEvent_Boss() { ++_GoalEvents; }
    void init() override {}
};

class HeroStandIn : public scripts::GameActorScript {
public:
    using GameActorScript::GameActorScript;
    std::string _MovingAnimation = "Walking";
    std::string _Direction = "right";
    double _NewSpeeds = 0;
    void _customEvent_NewSpeed() { ++_NewSpeeds; }
    void init() override {}
};

inline void registerStandIns()
{
    auto level = scripts::sceneClass<LevelStandIn>("WingLevelStandIn");
    level ZV_FIELD(LevelStandIn, _FrameIsScaling) ZV_FIELD(LevelStandIn, _LevelFinished) ZV_FIELD(LevelStandIn, _Butterflies)
        ZV_FIELD(LevelStandIn, _CoinsCollected) ZV_FIELD(LevelStandIn, _GoalEvents)
            ZV_METHOD(LevelStandIn, _customEvent_GoalEvent_Boss);
    scripts::finishClass(level);
    auto hero = scripts::actorClass<HeroStandIn>("WingHeroStandIn");
    hero ZV_FIELD(HeroStandIn, _MovingAnimation) ZV_FIELD(HeroStandIn, _Direction) ZV_FIELD(HeroStandIn, _NewSpeeds)
        ZV_METHOD(HeroStandIn, _customEvent_NewSpeed);
    scripts::finishClass(hero);
}

inline std::string bossForms()
{
    // Forms that take a hit carry the boss's own group; the others the shell's (31).
    const char* hit[] = {"Yellow",         "Yellow_HIT",    "Green",       "Green_HIT",      "Red",
                         "Half_A",         "Half_A_HIT",    "Half_B",      "Half_B_HIT",     "Breakable",
                         "Yellow_Closing", "Green_Closing", "Red_Closing", "Half_A_Closing", "Half_B_Closing"};
    const char* shell[] = {"Closed", "Transform_Yellow", "Transform_Green", "Transform_Red", "Transform_Half_A",
                           "Transform_Half_B", "Transform_Breakable", "BodyOnly", "Transform_Completed", "Completed"};
    std::string text = "sprite 6735 Boss default=0\n";
    int id = 0;
    for (const char* form : shell) {
        text += "animation 6735 " + std::to_string(id) + " " + form + " frame=240x160\n";
        text += "box 6735 " + std::to_string(id++) + " 0 60 100 120 60 group=31\n";
    }
    for (const char* form : hit) {
        text += "animation 6735 " + std::to_string(id) + " " + form + " frame=240x160\n";
        text += "box 6735 " + std::to_string(id++) + " 0 60 100 120 60\n";
    }
    return text;
}

inline const char* WING_TEXT = R"(
atlas 0 Everything all-scenes=true members=all
group 0 Players
group 1 Terrain
group 3 Actors
group 31 Shell
pair 0 1
pair 0 3
pair 0 31
pair 3 1
attribute SoundEffectsON bool true
attribute MusicON bool true
attribute HapticFeedback bool false
attribute touchMap map {}
attribute LevelsCompleted map {}
attribute ArrowButtonOpen04 bool false
sound 549 Spin tone=500 ms=10
sound 604 KamikazeRelease tone=300 ms=10
sound 610 Hit tone=300 ms=10
sound 616 LastHit tone=200 ms=10
sound 611 Music0 tone=200 ms=10 loop=true
sound 612 Music1 tone=210 ms=10 loop=true
sound 613 Music2 tone=220 ms=10 loop=true
sound 614 Music3 tone=230 ms=10 loop=true
sound 615 Music4 tone=240 ms=10 loop=true

sprite 5000 Piece default=0
animation 5000 0 Normal frame=6x4
sprite 5002 Frame default=0
animation 5002 0 Stage0 frame=336x496
animation 5002 1 Yellow frame=336x496
animation 5002 2 Pink frame=336x496
animation 5002 3 Blue frame=336x496
animation 5002 4 Green frame=336x496
animation 5002 5 Moving frame=336x496
sprite 5003 Moving default=0
animation 5003 0 Moving frame=20x20
sprite 5004 Decor default=0
animation 5004 0 Normal frame=32x32
sprite 5005 Pupil default=0
animation 5005 0 Normal frame=24x24
sprite 5006 Spotlight default=0
animation 5006 0 Normal frame=100x150
sprite 5010 Hero default=0
animation 5010 0 Walking frame=30x40
box 5010 0 0 0 0 30 40
animation 5010 1 Box frame=30x40
box 5010 1 0 0 0 30 40
animation 5010 2 Standing frame=30x40
box 5010 2 0 0 0 30 40
animation 5010 3 Spinning frame=30x40
box 5010 3 0 0 0 30 40
sprite 1394 PushEnemy default=0
animation 1394 0 Flying frame=96x64
box 1394 0 0 8 8 80 48
animation 1394 1 Pressed frame=96x64
box 1394 1 0 8 8 80 48
animation 1394 2 Diving frame=96x64
box 1394 2 0 8 8 80 48
sprite 1390 KamikazeHole default=0
animation 1390 0 Empty frame=64x32
animation 1390 1 ComingOut frame=64x32
)";

// The actor types and behaviours, after the boss's sprite.
inline const char* WING_TYPES = R"(
actortype 2 Hero sprite=5010 body=dynamic group=0 ignore-gravity=true fixed-rotation=true
actortype 96 ScreenFrame sprite=5002 body=static physics=minimal
actortype 310 SpeedLabel sprite=5000 body=static physics=minimal
actortype 33 Dust sprite=5000 body=static physics=minimal
actortype 51 Piece51 sprite=5000 body=static physics=minimal
actortype 245 Piece245 sprite=5000 body=static physics=minimal
actortype 141 Fragment141 sprite=5000 body=static physics=minimal
actortype 143 Fragment143 sprite=5000 body=static physics=minimal
actortype 37 Fragment37 sprite=5000 body=static physics=minimal
actortype 82 Fragment82 sprite=5000 body=static physics=minimal
actortype 106 Fragment106 sprite=5000 body=static physics=minimal
actortype 355 Fragment355 sprite=5000 body=static physics=minimal
actortype 371 Butterfly371 sprite=5003 body=static physics=minimal
actortype 373 Butterfly373 sprite=5003 body=static physics=minimal
actortype 375 Butterfly375 sprite=5003 body=static physics=minimal
actortype 377 Butterfly377 sprite=5003 body=static physics=minimal
actortype 388 Pupil sprite=5005 body=static physics=minimal
actortype 400 BrokenWings sprite=5005 body=static physics=minimal
actortype 281 Spotlight sprite=5006 body=static physics=minimal
actortype 365 Bush sprite=5004 body=static physics=minimal
actortype 369 Stone sprite=5004 body=static physics=minimal
actortype 751 Decor sprite=5004 body=static physics=minimal
actortype 735 WingBoss sprite=6735 body=kinematic group=3 fixed-rotation=true ignore-gravity=true
actortype 736 KamikazeWingBoss sprite=6735 body=kinematic group=3 fixed-rotation=true ignore-gravity=true
actortype 394 PushEnemy sprite=1394 body=dynamic group=3 fixed-rotation=true ignore-gravity=true friction=0
actortype 392 Kamikaze sprite=5000 body=static physics=minimal
actortype 390 KamikazeHole sprite=1390 body=static

behavior 1100 WingLevelStandIn name=LevelBehavior kind=scene
behavior 1101 WingHeroStandIn name=PlayerBehavior kind=actor
field WingHeroStandIn _Direction text right label=Direction
attach 2 WingHeroStandIn
behavior 262 Design_262_262_Boss03Behavior name=Boss03Behavior kind=actor
field Design_262_262_Boss03Behavior _EyeMaxTravel number 8 label=EyeMaxTravel
field Design_262_262_Boss03Behavior _CurrentBossStateB number 1 label=CurrentBossStateB
field Design_262_262_Boss03Behavior _FloatSpeed number 1 label=FloatSpeed
field Design_262_262_Boss03Behavior _Offset number 6 label=Offset
field Design_262_262_Boss03Behavior _MinimumSpeed number 5 label="Minimum Speed"
field Design_262_262_Boss03Behavior _MaximumSpeed number 10 label="Maximum Speed"
field Design_262_262_Boss03Behavior _CurrentBossState number 0 label=CurrentBossState
field Design_262_262_Boss03Behavior _CurrentKamikazeHole number 0 label=CurrentKamikazeHole
behavior 274 Design_274_274 name=Boss03KamikazeBehavior kind=actor
field Design_274_274 _KamikazeHoleA actor -1 label=KamikazeHole_A
field Design_274_274 _KamikazeHoleB actor -1 label=KamikazeHole_B
field Design_274_274 _CurrentBossStateB number 0 label=CurrentBossStateB
field Design_274_274 _FloatSpeed number 1 label=FloatSpeed
behavior 272 Design_272_272 name=PushEnemyBehavior kind=actor
field Design_272_272 _Moving bool false label=Moving
field Design_272_272 _BossStage bool false label="BossStage?"
behavior 267 Design_267_267_KamikazeHoleBehavior name=KamikazeHoleBehavior kind=actor
field Design_267_267_KamikazeHoleBehavior _AutoMode bool true label=AutoMode
behavior 2038 SceneEvents_38 kind=scene
field SceneEvents_38 _Size number 150 label=Size
field SceneEvents_38 _Seconds number 0.5 label=Seconds
attach 735 Design_262_262_Boss03Behavior
attach 736 Design_274_274
attach 394 Design_272_272
attach 390 Design_267_267_KamikazeHoleBehavior
)";

// The game with one scene per entry of `scenes` (ids 1, 2, ...): each the arena, named
// "Level_Boss_03", holding the entry's lines, a screen frame and the two scene scripts.
inline tools::builder::Game wingGame(const std::vector<std::string>& scenes)
{
    registerStandIns();
    tools::builder::Game game;
    std::string error;
    EXPECT_TRUE(tools::builder::readGameSource(game, std::string(WING_TEXT) + bossForms() + WING_TYPES, "game.txt", error)) << error;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const std::string id = std::to_string(i + 1);
        const std::string scene = "scene " + id + " Level_Boss_03 size=960x1200 tile=32x32 gravity=0,0\n"
                                  "layer 0 Collision order=0\n" +
                                  scenes[i] +
                                  "actor 90 ScreenFrame 0 0 layer=0\n"
                                  "attach scene WingLevelStandIn\nattach scene SceneEvents_38\n";
        EXPECT_TRUE(tools::builder::readSceneSource(game, scene, "scene-" + id + ".txt", error)) << error;
    }
    return game;
}

using zorvane::testsupport::SaveFolder;

class WingGame : private SaveFolder, public terraintest::TerrainGame {
public:
    // The view over x 0 to 320 and y 360 to 840, actors counting as on screen up to 100 px beyond it.
    explicit WingGame(const std::string& lines) : WingGame(wingGame({lines})) {}
    // The arena as built, for a test that writes into the data what the text cannot say.
    explicit WingGame(const tools::builder::Game& built) : TerrainGame(built)
    {
        engine().moveCamera(160, 600);
        Script::setOffscreenTolerance(100, 100, 100, 100);
    }

    // Logic steps until `done` holds, at most `limit`; the time they took, in ms, is added to
    // `clock`. False when it never held.
    bool until(const std::function<bool()>& done, int limit)
    {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            steps(1);
            clock += 10;
        }
        return done();
    }
    void run(int ms)
    {
        steps(ms / 10);
        clock += ms / 10 * 10;
    }
    int clock = 0; // ms of logic steps run

    ActorPtr boss() { return actor(BOSS); }
    Value bossValue(const char* behavior, const char* field) { return boss()->getValue(behavior, field); }
    Value level(const char* field) { return Script::getValueForScene("LevelBehavior", field); }

    // The colour the scene's background was last set to, or -1 for none.
    int64_t background()
    {
        auto layer = engine().colorLayer;
        if (!layer) return -1;
        for (const auto& command : layer->graphics.commands()) {
            if (const auto* fill = std::get_if<platform::display::Graphics::BeginFill>(&command)) {
                if (const auto* solid = std::get_if<platform::display::Graphics::SolidFill>(&fill->fill))
                    return solid->color & 0xFFFFFF;
            }
        }
        return -1;
    }

    // A contact record of the hero against the boss as the engine hands it out, with contact
    // points in scene pixels; `shape` is the boss's fixture in the contact (none: the boss's group).
    void touch(const ActorPtr& other, const std::vector<std::pair<double, double>>& points, b2Fixture* shape = nullptr)
    {
        auto c = std::make_shared<zorvane::models::actor::Collision>();
        auto b = boss();
        c->thisActor = b.get();
        c->otherActor = other.get();
        c->thisShape = shape;
        c->thisCollidedWithActor = true;
        for (const auto& [x, y] : points)
            c->points->push_back(std::make_shared<zorvane::models::actor::CollisionPoint>(x / 10, y / 10, 0, 1));
        zorvane::event::dispatch(b->whenCollided, {Value(c)});
    }

    static constexpr int BOSS = 1;
    static constexpr int HERO = 2;
};

// The boss at (40, 420) on the arena's layer, the hero below it.
inline std::string arena(int bossType, const std::string& bossValues = "")
{
    std::string text = "actor 1 " + std::string(bossType == 735 ? "WingBoss" : "KamikazeWingBoss") + " 40 420 layer=0\n" +
                       "actor 2 Hero 145 640 layer=0\n";
    if (!bossValues.empty())
        text += "attach 1 " + std::string(bossType == 735 ? "Design_262_262_Boss03Behavior" : "Design_274_274") + " " +
                bossValues + "\n";
    return text;
}

} // namespace wingtest
