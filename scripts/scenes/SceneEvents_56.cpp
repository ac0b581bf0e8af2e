/*
 * Sets which level select scene the level belongs to and keeps one spike drawn above its layer.
 * init attaches both handlers; _event_Updating raises the spike until _event_ActorCreated, which
 * despite its name answers the spike's kill, sets _MovingSpikeKilled.
 */
#include "scripts/scenes/SceneEvents_56.h"

#include "zorvane/Engine.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/lang/ClassRegistry.h"
#include "zorvane/models/Actor.h"

namespace scripts {

using zorvane::lang::Value;

namespace {

constexpr int MOVING_SPIKE = 145;

} // namespace

SceneEvents_56::SceneEvents_56(int placeholder, const Value& engine)
    : LevelSceneScript(placeholder, engine, "", {"Level_Boss_01_Winter"})
{
    nameMap["MovingSpikeKilled"] = "_MovingSpikeKilled";
}

void SceneEvents_56::init()
{
    setGameAttribute("CurrentLevelSelectScene", Value("LevelSelect_BONUS_02"));
    auto self = shared_from_this();
    if (auto* engine = zorvane::Engine::engine.get()) addListener(engine->whenUpdated, zorvane::lang::getMember(self, "_event_Updating"));
    if (auto spike = getActor(MOVING_SPIKE)) addWhenKilledListener(spike, zorvane::lang::getMember(self, "_event_ActorCreated"));
}

void SceneEvents_56::_event_Updating(double)
{
    // Once the flag is set, the actor is no longer looked up or moved.
    if (!behaviorEnabled() || _MovingSpikeKilled) return;
    // Fetched anew in each step instead of being stored, so a missing spike simply means nothing
    // to raise.
    if (auto spike = getActor(MOVING_SPIKE)) spike->moveToTop();
}

void SceneEvents_56::_event_ActorCreated()
{
    // A kill that comes while the behavior is disabled leaves the flag false.
    if (behaviorEnabled()) _MovingSpikeKilled = true;
}

void SceneEvents_56::registerClass()
{
    using T = SceneEvents_56;
    auto b = sceneClass<T>("SceneEvents_56");
    b ZV_FIELD(T, _MovingSpikeKilled) ZV_METHOD(T, _event_Updating) ZV_METHOD(T, _event_ActorCreated)
        ZV_METHOD(T, _customEvent_StageUnlock);
    finishClass(b);
}

} // namespace scripts
