// Scene switching, the hand-over to the next scene and the tear-down of the current one.

#include "zorvane/Engine.h"

#include "physics/DebugDraw.h"
#include "physics/World.h"
#include "zorvane/Input.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/graphics/transitions/Transition.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/Actor.h"
#include "zorvane/models/Region.h"
#include "zorvane/models/Scene.h"
#include "zorvane/models/Terrain.h"
#include "zorvane/models/actor/Group.h"
#include "zorvane/models/scene/Layer.h"
#include "zorvane/utils/Utils.h"

#include <vector>

namespace zorvane {

namespace {

using graphics::transitions::Transition;
using graphics::transitions::TransitionPtr;

// The plain transition a switch uses when it is given none: with duration 0 it is active and
// complete at once; with any other duration it never starts and never completes.
class PlainTransition : public Transition {
public:
    explicit PlainTransition(double seconds)
    {
        duration = seconds;
        active = complete = seconds == 0;
    }
    bool isComplete() const override { return complete; }
    bool isActive() const override { return active; }
    void start() override {}
    void deactivate() override { active = false; }
    void cleanup() override {}
    void reset() override { complete = false; }
    void update(double) override {}
    void draw(platform::display::Graphics*) override {}

private:
    bool active;
    bool complete;
};

bool runs(const TransitionPtr& transition) { return transition && transition->isActive(); }

} // namespace

void Engine::switchScene(int32_t sceneID, TransitionPtr leaveTransition, TransitionPtr enterTransition)
{
    if (runs(enter) || runs(leave)) return;
    lang::trace("Switching to scene " + std::to_string(sceneID));
    if (leaveTransition && leaveTransition->isComplete()) leaveTransition->reset();
    if (!leaveTransition || leaveTransition->duration == 0) leaveTransition = std::make_shared<PlainTransition>(0);
    if (!enterTransition || enterTransition->duration == 0) enterTransition = std::make_shared<PlainTransition>(1);
    leave = leaveTransition;
    enter = enterTransition;
    if (!leave->isComplete()) leave->start();
    sceneToEnter = sceneID;
}

void Engine::enterScene(int32_t sceneID, TransitionPtr leaveTransition, TransitionPtr enterTransition)
{
    // Scripts name the scene and may bring transitions; the hand-over happens now.
    sceneToEnter = sceneID;
    if (leaveTransition) leave = leaveTransition;
    if (enterTransition) enter = enterTransition;
    handOver(false);
}

void Engine::handOver(bool deactivateLeave)
{
    if (deactivateLeave && leave) leave->deactivate();
    if (enter && !enter->isComplete()) enter->start();
    // The leave transition always cleans up: an enter transition that was already complete
    // (one reused from an earlier switch) would otherwise leave the leave fade on screen.
    if (leave) leave->cleanup();
    leave = nullptr;
    sceneInitialized = false;
    cleanup();
    loadScene(sceneToEnter);
    sceneInitialized = true;
}

bool Engine::isTransitioning() const { return runs(enter) || runs(leave); }

bool Engine::isTransitioningOut() const { return runs(leave); }

void Engine::cleanup()
{
    if (debugDrawer) debugDrawer->graphics().clear();
    for (const auto& layer : interactiveLayers) layer->clear();
    if (hudLayer) hudLayer->clear();
    if (master) utils::Utils::removeAllChildren(*master);
    if (behaviors) behaviors->destroy();
    if (camera) {
        camera->destroy();
        camera = nullptr;
    }

    if (world) {
        for (b2Joint* joint = world->box2d().GetJointList(); joint;) {
            b2Joint* next = joint->GetNext();
            world->destroyJoint(joint);
            joint = next;
        }
        joints.clear();
        // Every body goes once, here: its actor forgets it first, so the actor's own
        // destruction below leaves it alone (pooled bodies included).
        std::vector<b2Body*> bodies;
        for (b2Body* body = world->box2d().GetBodyList(); body; body = body->GetNext())
            if (body != world->groundBody()) bodies.push_back(body);
        for (b2Body* body : bodies) {
            if (auto* actor = dynamic_cast<models::Actor*>(physics::ownerOf(body))) actor->body = nullptr;
            world->destroyBody(body);
        }
    }

    for (auto& [typeID, list] : actorsOfType) list.clear();
    for (auto& [typeID, pool] : recycledActorsOfType) {
        for (const auto& actor : pool)
            if (actor && !actor->destroyed) actor->destroy();
        pool.clear();
    }
    allActors.forEach([](int32_t, const ActorPtr& actor) {
        if (actor && !actor->destroyed) actor->destroy();
    });
    allActors.clear();
    regions.forEach([](int32_t, const std::shared_ptr<models::Region>& region) {
        if (region && !region->destroyed) region->destroy();
    });
    terrainRegions.forEach([](int32_t, const std::shared_ptr<models::Terrain>& terrain) {
        if (terrain && !terrain->destroyed) terrain->destroy();
    });
    groups.forEach([](int32_t, const std::shared_ptr<models::actor::Group>& group) {
        for (const auto& actor : group->list)
            if (actor && !actor->destroyed) actor->destroy();
    });

    if (scene) scene->unload();

    layersToDraw.clear();
    scene = nullptr;
    tasks.clear();
    regions.clear();
    terrainRegions.clear();
    joints.clear();
    groups.clear();
    reverseGroups.clear();
    actorsOfType.clear();
    recycledActorsOfType.clear();
    layers.clear();
    layersByName.clear();
    interactiveLayers.clear();
    backgroundLayers.clear();
    dynamicTiles.clear();
    animatedTiles.clear();
    collisionPairs.clear();
    disableCollisionList.clear();
    makeListeners();
    behaviors = nullptr;

    behavior::Script::lastCreatedActor = nullptr;
    behavior::Script::lastCreatedJoint = lang::Value();
    behavior::Script::lastCreatedRegion = nullptr;
    behavior::Script::lastCreatedTerrainRegion = lang::Value();

    // Touches held back for a later step go on now, to the fresh (empty) lists: none of them
    // reaches the new scene.
    Input::endScene();
    inputStep();
    if (world) world->box2d().SetDebugDraw(nullptr);
    world = nullptr;
}

void Engine::createActorInNextScene(const ActorTypePtr& type, double x, double y, int32_t layerID)
{
    actorsToCreateInNextScene.push_back({type, x, y, layerID});
}

} // namespace zorvane
