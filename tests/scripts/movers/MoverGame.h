#pragma once

// A small world for the movers and path followers: a 960 x 960 scene without gravity whose
// camera stands at the origin (screen and scene pixels are the same until a test moves it), one
// actor type per behaviour with the game's ids, a hero that is only a body of group 0, a wall
// and a crate. Each test places its own actors with their values, as the game data does.

#include "support/EngineHarness.h"

#include "scripts/ScriptClasses.h"
#include "tools/builder/SampleSource.h"
#include "zorvane/EngineClasses.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/event/EventDispatcher.h"
#include "zorvane/models/Actor.h"
#include "zorvane/models/actor/Collision.h"
#include "zorvane/utils/Random.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace movertest {

using ActorPtr = std::shared_ptr<zorvane::models::Actor>;
using zorvane::behavior::Script;
using zorvane::lang::Value;

inline const char* GAME_TEXT = R"(
atlas 0 Everything all-scenes=true members=all
group 0 Players
group 1 Terrain
group 3 Actors
group 4 Walls
pair 0 3
pair 3 4
sprite 5000 Block default=0
animation 5000 0 Normal frame=32x32
box 5000 0 0 0 0 32 32
sprite 5001 Sensor default=0
animation 5001 0 Normal frame=32x32
box 5001 0 0 0 0 32 32 sensor=true
sprite 5002 Hero default=0
animation 5002 0 Walking frame=30x40
box 5002 0 0 0 0 30 40
sprite 5003 Wall default=0
animation 5003 0 Normal frame=32x64
box 5003 0 0 0 0 32 64
sprite 5004 Decor default=0
animation 5004 0 Normal frame=20x10
actortype 2 Hero sprite=5002 body=dynamic group=0 ignore-gravity=true fixed-rotation=true
actortype 700 Wall sprite=5003 body=static group=4
actortype 701 Crate sprite=5000 body=dynamic group=4 ignore-gravity=true fixed-rotation=true
actortype 724 Horizontal sprite=5000 body=dynamic group=3 ignore-gravity=true fixed-rotation=true
actortype 725 Vertical sprite=5000 body=dynamic group=3 ignore-gravity=true fixed-rotation=true
actortype 726 StopOnPlayer sprite=5001 body=kinematic group=3 ignore-gravity=true fixed-rotation=true
actortype 727 FollowPath sprite=5004 body=kinematic group=2 ignore-gravity=true fixed-rotation=true
actortype 728 FollowPathPlain sprite=5004 body=kinematic group=2 ignore-gravity=true fixed-rotation=true
actortype 729 FollowPathByCorner sprite=5004 body=kinematic group=2 ignore-gravity=true fixed-rotation=true
actortype 730 Drifter sprite=5004 body=kinematic group=2 ignore-gravity=true fixed-rotation=true

attach 724 Design_116_116_BackandForthHorizontally
attach 725 Design_298_298_BackandForthVertically
attach 726 Design_188_188
attach 727 Design_105_105_FollowPath
attach 728 Design_117_117
attach 729 Design_106_106
attach 730 Design_216_216_DieOnLeavingScreen
)";

// The definitions of the movers' and followers' behaviours, with their fields as the game data
// declares them.
inline std::string behaviourText()
{
    struct Row {
        int id;
        const char* cls;
        const char* name;
    };
    std::string text;
    const Row movers[] = {{116, "Design_116_116_BackandForthHorizontally", "BackandForthHorizontally"},
                          {298, "Design_298_298_BackandForthVertically", "BackandForthVertically"},
                          {188, "Design_188_188", "BackandForthStopOnPlayer"}};
    for (const Row& r : movers) {
        const std::string field = std::string("field ") + r.cls + " ";
        const bool vertical = r.id == 298;
        text += "behavior " + std::to_string(r.id) + " " + r.cls + " name=" + r.name + " kind=actor\n" + field +
                "_Speed number 10 label=Speed\n" + field + (vertical ? "_DistanceUp" : "_DistanceLeft") + " number 100\n" +
                field + (vertical ? "_DistanceDown" : "_DistanceRight") + " number 100\n" + field +
                "_InitialDirection number 0\n" + field + "_ChangeDirectiononCollision bool true\n";
        if (r.id == 188) text += field + "_Active bool true label=Active\n";
    }
    const Row followers[] = {{105, "Design_105_105_FollowPath", "FollowPath"},
                             {117, "Design_117_117", "FollowPathPlain"},
                             {106, "Design_106_106", "FollowPathByCorner"}};
    for (const Row& r : followers) {
        const std::string field = std::string("field ") + r.cls + " ";
        text += "behavior " + std::to_string(r.id) + " " + r.cls + " name=" + r.name + " kind=actor\n" + field +
                "_Coordinates list []\n" + field + "_Loop bool true\n" + field + "_DefaultSpeed number 10\n" + field +
                "_JumptoStart bool true\n";
    }
    return text + "behavior 216 Design_216_216_DieOnLeavingScreen name=DieOnLeavingScreen kind=actor\n";
}

// The behaviour name each mover and follower type carries.
inline std::string behaviourOf(int type)
{
    switch (type) {
    case 724: return "BackandForthHorizontally";
    case 725: return "BackandForthVertically";
    case 726: return "BackandForthStopOnPlayer";
    case 727: return "FollowPath";
    case 728: return "FollowPathPlain";
    case 729: return "FollowPathByCorner";
    default: return "DieOnLeavingScreen";
    }
}

// The game with one scene per entry (ids 1, 2, ...), each holding its entry's lines, and the
// test's own `more` game entries.
inline tools::builder::Game moverGame(const std::vector<std::string>& scenes, const std::string& more)
{
    tools::builder::Game game;
    std::string error;
    EXPECT_TRUE(tools::builder::readGameSource(game, behaviourText() + GAME_TEXT + more, "game.txt", error)) << error;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const std::string id = std::to_string(i + 1);
        const std::string scene = "scene " + id + " Movers" + id + " size=960x960 tile=32x32 gravity=0,0\n"
                                  "layer 0 Collision order=0\n" +
                                  scenes[i];
        EXPECT_TRUE(tools::builder::readSceneSource(game, scene, "scene-" + id + ".txt", error)) << error;
    }
    return game;
}

// The mover game running its first scene; a test of several cases gives each case a scene of
// its own and enters them in turn.
class MoverGame {
public:
    explicit MoverGame(const std::vector<std::string>& scenes, const std::string& more = "") : game(start(scenes, more)) {}
    explicit MoverGame(const std::string& lines) : MoverGame(std::vector<std::string>{lines}) {}
    // The random source goes back to its start-up state with the engine.
    ~MoverGame() { zorvane::utils::Random::reset(); }
    MoverGame(const MoverGame&) = delete;
    MoverGame& operator=(const MoverGame&) = delete;

    zorvane::Engine& engine() { return game->engine(); }
    // Loads a scene at once, as the end of a transition does (no logic step yet).
    void enter(int scene) { engine().enterScene(scene); }
    ActorPtr actor(int id) { return engine().getActor(id); }
    void steps(int n) { game->steps(n); }
    Value value(int id, const std::string& field)
    {
        auto a = actor(id);
        return a ? a->getValue(behaviourOf(a->typeID), field) : Value();
    }

    // How many traces so far hold `part`.
    long tracesWith(const std::string& part) const
    {
        long n = 0;
        for (const auto& line : game->traces.lines()) n += line.find(part) != std::string::npos;
        return n;
    }

    std::unique_ptr<zorvane::testsupport::EngineHarness> game;

private:
    static std::unique_ptr<zorvane::testsupport::EngineHarness> start(const std::vector<std::string>& scenes, const std::string& more)
    {
        zorvane::registerEngineClasses();
        scripts::registerScriptClasses();
        zorvane::utils::Random::seed(7);
        return std::make_unique<zorvane::testsupport::EngineHarness>(moverGame(scenes, more), zorvane::testsupport::HarnessOptions{.sceneID = 1});
    }
};

// A contact record as the engine hands one to an actor's collision listeners, on the given
// sides of that actor, with `other` on the far side.
inline void collide(const ActorPtr& a, const ActorPtr& other, bool top, bool left, bool bottom, bool right)
{
    auto c = std::make_shared<zorvane::models::actor::Collision>();
    c->thisFromTop = top;
    c->thisFromLeft = left;
    c->thisFromBottom = bottom;
    c->thisFromRight = right;
    c->thisActor = a.get();
    c->otherActor = other.get();
    zorvane::event::dispatch(a->whenCollided, {Value(c)});
}

} // namespace movertest
