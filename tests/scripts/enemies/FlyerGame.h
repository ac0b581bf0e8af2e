#pragma once

// A small level for the flying and falling enemies, run by the terrain tests' harness with its
// level-controller stand-in (the frame pulse's guard, `_LevelFinished`, and counts of the frame
// pulses and fragment reports it is told): a 960 x 480 scene (the view shows its left 320
// pixels) with a "Collision" tile layer that a test fills with rows of ground, gravity down or
// none, the enemies' own types with the game's ids and behaviours, their pieces, a hero without
// a behaviour (an actor of the players' group that a test moves and fades itself), walls and
// ground blocks. The mouse stands in for a finger.

#include "scripts/terrain/TerrainGame.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace flyertest {

using terraintest::ActorPtr;
using zorvane::behavior::Script;
using zorvane::lang::Value;

// What the enemies add to the terrain tests' game: the devil's groups, the enemies' sounds and
// pieces, and the enemies themselves.
inline const char* ENEMY_TEXT = R"(
group 28 DevilBlast
group 30 BabyDevils
pair 28 0
pair 30 0
pair 30 1
pair 30 4
pair 30 30

sound 604 KamikazeRelease tone=300 ms=10
sound 605 KamikazeImpact tone=180 ms=10
sound 606 KamikazeDive tone=900 ms=10
sound 607 PopA tone=520 ms=10
sound 608 PopB tone=600 ms=10
sound 609 PopC tone=680 ms=10

actortype 141 Fragment141 sprite=5000 body=static physics=minimal
actortype 243 Fragment243 sprite=5000 body=static physics=minimal
sprite 1147 PressBubble default=0
animation 1147 0 Out frame=40x40
animation 1147 1 In frame=40x40
actortype 147 PressBubble sprite=1147 body=static physics=minimal
sprite 1751 Block default=0
animation 1751 0 Normal frame=32x32
animation 1751 1 Pressed frame=32x32
animation 1751 2 In frame=32x32
animation 1751 3 Empty frame=32x32
actortype 751 Block sprite=1751 body=static group=17
sprite 1472 BabyDevil default=0
animation 1472 0 Falling frame=32x32
box 1472 0 0 2 0 28 32
box 1472 0 1 0 0 32 32 sensor=true group=28
animation 1472 1 HitGround frame=32x32
box 1472 1 0 2 0 28 32
box 1472 1 1 0 0 32 32 sensor=true group=28
animation 1472 2 OnGround frame=32x32
box 1472 2 0 2 0 28 32
box 1472 2 1 0 0 32 32 sensor=true group=28
animation 1472 3 TransitionToFalling frame=32x32
box 1472 3 0 2 0 28 32
box 1472 3 1 0 0 32 32 sensor=true group=28
animation 1472 4 Explode frame=32x32
animation 1472 5 Crash frame=32x32
box 1472 5 0 2 0 28 32
actortype 472 BabyDevil sprite=1472 body=dynamic group=30 fixed-rotation=true friction=0
sprite 1394 PushEnemy default=0
animation 1394 0 Flying frame=96x64
box 1394 0 0 8 8 80 48
animation 1394 1 Pressed frame=96x64
box 1394 1 0 8 8 80 48
animation 1394 2 Diving frame=96x64
box 1394 2 0 8 8 80 48
actortype 394 PushEnemy sprite=1394 body=dynamic group=3 fixed-rotation=true ignore-gravity=true friction=0
sprite 1392 Kamikaze default=0
animation 1392 0 Hanging frame=48x48
box 1392 0 0 4 0 40 40
animation 1392 1 Transition frame=48x48
box 1392 1 0 4 0 40 40
animation 1392 2 Diving frame=48x48
box 1392 2 0 4 0 40 40
animation 1392 3 HitGround frame=48x48
box 1392 3 0 4 0 40 40
actortype 392 Kamikaze sprite=1392 body=dynamic group=3 fixed-rotation=true
sprite 1390 KamikazeHole default=0
animation 1390 0 Empty frame=64x32
animation 1390 1 ComingOut frame=64x32
actortype 390 KamikazeHole sprite=1390 body=static

behavior 329 Design_329_329_BabyDevilBehavior name=BabyDevilBehavior kind=actor
behavior 272 Design_272_272 name=PushEnemyBehavior kind=actor
field Design_272_272 _Speed number 5 label=Speed
field Design_272_272 _DistanceLeft number 100 label="Distance Left"
field Design_272_272 _DistanceRight number 100 label="Distance Right"
field Design_272_272 _InitialDirection number 0 label="Initial Direction"
field Design_272_272 _Moving bool false label=Moving
field Design_272_272 _BossStage bool false label="BossStage?"
behavior 269 Design_269_269_KamikazeBehavior name=KamikazeBehavior kind=actor
behavior 267 Design_267_267_KamikazeHoleBehavior name=KamikazeHoleBehavior kind=actor
field Design_267_267_KamikazeHoleBehavior _CreationInterval number 6 label=CreationInterval
field Design_267_267_KamikazeHoleBehavior _TimeToStart number 1 label=TimeToStart
field Design_267_267_KamikazeHoleBehavior _AutoMode bool true label=AutoMode
attach 472 Design_329_329_BabyDevilBehavior
attach 394 Design_272_272
attach 392 Design_269_269_KamikazeBehavior
attach 390 Design_267_267_KamikazeHoleBehavior
)";

// One scene: `rows` maps a tile row (0 to 14) to its 30 cells, "#" ground and "." empty (rows
// not given are empty), `gravity` is the downward pull in metres per second squared, `lines`
// the placed actors. Each run of ground cells is drawn as tiles and made solid by a terrain
// outline over it, its top corners bevelled as in the game's levels.
struct SceneSetup {
    std::map<int, std::string> rows{};
    double gravity = 0;
    std::string lines{};
};

// A row solid over the whole width.
inline std::pair<const int, std::string> floorRow(int row) { return {row, std::string(30, '#')}; }

inline std::string outlines(const std::map<int, std::string>& rows)
{
    std::string text;
    for (const auto& [row, cells] : rows) {
        for (std::size_t from = cells.find('#'); from != std::string::npos; from = cells.find('#', from)) {
            std::size_t to = cells.find('.', from);
            if (to == std::string::npos) to = cells.size();
            const int left = static_cast<int>(from) * 32, right = static_cast<int>(to) * 32, top = row * 32;
            const auto point = [](double x, double y) { return std::to_string(x) + "," + std::to_string(y) + " "; };
            text += "outline " + point(left, top + 0.5) + point(left + 2, top) + point(right - 2, top) + point(right, top + 0.5) +
                    point(right, top + 32) + point(left, top + 32) + "\n";
            from = to;
        }
    }
    return text;
}

inline tools::builder::Game flyerGame(const std::vector<SceneSetup>& scenes)
{
    tools::builder::Game game;
    std::string error;
    EXPECT_TRUE(tools::builder::readGameSource(game, std::string(terraintest::GAME_TEXT) + ENEMY_TEXT, "game.txt", error))
        << error;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const std::string id = std::to_string(i + 1);
        std::string scene = "scene " + id + " Flyers" + id + " size=960x480 tile=32x32 gravity=0," +
                            std::to_string(scenes[i].gravity) + "\nlayer 0 Collision order=0\nlegend # 1:0\ntiles 0\n";
        for (int row = 0; row < 15; ++row) {
            auto given = scenes[i].rows.find(row);
            scene += (given == scenes[i].rows.end() ? std::string(30, '.') : given->second) + "\n";
        }
        scene += "end\n" + outlines(scenes[i].rows) + scenes[i].lines + "attach scene TerrainLevelStandIn\n";
        EXPECT_TRUE(tools::builder::readSceneSource(game, scene, "scene-" + id + ".txt", error)) << error;
    }
    return game;
}

class FlyerGame : public terraintest::TerrainGame {
public:
    explicit FlyerGame(const std::vector<SceneSetup>& scenes) : TerrainGame(flyerGame(scenes)) {}
    explicit FlyerGame(const SceneSetup& scene) : FlyerGame(std::vector<SceneSetup>{scene}) {}
    explicit FlyerGame(const tools::builder::Game& built) : TerrainGame(built) {}

    ActorPtr create(int type, double x, double y)
    {
        return Script::createRecycledActor(Script::getActorType(type), x, y, Script::FRONT);
    }
    std::size_t liveActors() { return engine().allActors.size(); }
    std::size_t regions() { return engine().regions.size(); }
    // The random pops, 607 to 609, that have played.
    int pops() { return playing(607) + playing(608) + playing(609); }
    void setLevel(const char* field, const Value& value) { Script::setValueForScene("LevelBehavior", field, value); }
    void setFlag(const char* name, bool on) { engine().setGameAttribute(name, Value(on)); }

    // The mouse pressed on an actor's middle for a step, then let go for a step.
    void click(const ActorPtr& a)
    {
        const double x = a->getXCenter() - Script::getScreenX(), y = a->getYCenter() - Script::getScreenY();
        game->mouseDown(x, y);
        steps(1);
        game->mouseUp(x, y);
        steps(1);
    }
};

} // namespace flyertest
