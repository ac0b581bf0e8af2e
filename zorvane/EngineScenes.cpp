// Engine start and scene loading: the one-time set-up, the per-scene tables and the load steps.

#include "zorvane/Engine.h"

#include "physics/CollisionMatrix.h"
#include "physics/DebugDraw.h"
#include "physics/World.h"
#include "zorvane/Config.h"
#include "platform/display/Event.h"
#include "zorvane/Data.h"
#include "zorvane/Input.h"
#include "zorvane/behavior/Attribute.h"
#include "zorvane/behavior/Behavior.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/graphics/G.h"
#include "zorvane/graphics/shaders/PostProcess.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/Actor.h"
#include "zorvane/models/GameModel.h"
#include "zorvane/models/Region.h"
#include "zorvane/models/Scene.h"
#include "zorvane/models/SoundChannel.h"
#include "zorvane/models/Terrain.h"
#include "zorvane/models/actor/Group.h"
#include "zorvane/models/scene/Layer.h"

#include <algorithm>
#include <set>

namespace zorvane {

namespace {

constexpr int32_t CAMERA_GROUP = 2;

} // namespace

// Works only while a shared_ptr owns the engine, so it cannot be used from the constructor:
// shared_from_this has nothing to share before then.
std::shared_ptr<Engine> Engine::self() { return std::dynamic_pointer_cast<Engine>(shared_from_this()); }

// One-time start. Input, screen size, model data, display layers, game attributes and sound
// channels are all set up before loadScene at the end, because loading a scene already runs its
// scripts. Later scenes come through handOver, which repeats only the scene part.
void Engine::begin(int32_t sceneID)
{
    loadedAtlases.clear();
    atlasesToLoad.clear();
    atlasesToUnload.clear();

    beginInput();

    landscape = Config::landscape;
    // Without a root the logical size is 0 by 0, and the layers below are still created but
    // attached to nothing.
    const double logicalWidth = root ? root->viewWidth() : 0;
    const double logicalHeight = root ? root->viewHeight() : 0;
    screenWidth = static_cast<int>(logicalWidth);
    screenHeight = static_cast<int>(logicalHeight);
    screenWidthHalf = static_cast<int>(logicalWidth * 0.5);
    screenHeightHalf = static_cast<int>(logicalHeight * 0.5);

    Data::get();
    models::GameModel& model = models::GameModel::get();
    model.loadScenes();
    // Only queued here: applyAtlases does the loading during the loadScene call below, so the
    // queue has to be filled before it.
    for (const auto& [id, atlas] : model.atlases)
        if (atlas.active) atlasesToLoad[id] = id;

    g = std::make_shared<graphics::G>();
    started = true;
    tileUpdated = false;
    shakeTimer = 0;
    shakeIntensity = 0.01;
    isShaking = false;
    leave = nullptr;
    enter = nullptr;
    cameraX = cameraY = 0;
    acc = 0;
    lastTime = getTimer();
    sceneWidth = screenWidth;
    sceneHeight = screenHeight;

    // The layers must exist before loadScene, since initPhysics draws its debug shapes into
    // debugLayer. The addChild calls below fix the stacking: a later child is drawn over the
    // earlier ones, which puts the mask above everything the engine draws.
    colorLayer = std::make_shared<platform::display::Shape>();
    colorLayer->name = "Color Layer";
    master = std::make_shared<platform::display::Sprite>();
    master->name = "Master";
    hudLayer = std::make_shared<models::scene::Layer>(-1, "__hud__", -1, 0, 0, 1, std::nullopt, nullptr);
    hudLayer->name = "HUD Layer";
    transitionLayer = std::make_shared<platform::display::Sprite>();
    transitionLayer->name = "Transition Layer";
    debugLayer = std::make_shared<platform::display::Sprite>();
    debugLayer->name = "Debug Layer";
    if (root) {
        root->addChild(colorLayer);
        root->addChild(master);
        root->addChild(hudLayer);
        root->addChild(transitionLayer);
        root->addChild(debugLayer);
        if (shaderLayer && graphics::shaders::PostProcess::isSupported()) root->addChild(shaderLayer);
        if (root->maskLayer) root->addChild(root->maskLayer);
    }

    actorsToCreateInNextScene.clear();
    gameAttributes = lang::makeMap();
    savableAttributes.clear();
    setStatsVisible(Config::showConsole);
    fillGameAttributes();
    makeChannels();

    sceneToEnter = sceneID;
    loadScene(sceneID);
    // Raised only once the load has returned. handOver lowers the same flag before its cleanup and
    // raises it again after its own loadScene.
    sceneInitialized = true;
}

// Works out the set of atlases this scene needs, then unloads and loads only the difference. Say
// 1, 2 and 3 are loaded, 1 is marked allScenes, the scene lists 3 and 4, and there are requests to
// load 5 and unload 3. The wanted set becomes 1, 4, 5, so 2 and 3 are unloaded, 4 and 5 are
// loaded, and 1 is not touched. Needs a non-null scene.
void Engine::applyAtlases()
{
    const models::GameModel& model = models::GameModel::get();
    std::set<int32_t> wanted;
    if (scene->retainsAtlases) {
        for (const auto& [id, loaded] : loadedAtlases) wanted.insert(id);
    } else {
        // allScenes only keeps an atlas that is already loaded; it does not cause one to be loaded
        // here.
        for (const auto& [id, loaded] : loadedAtlases) {
            auto atlas = model.atlases.find(id);
            if (atlas != model.atlases.end() && atlas->second.allScenes) wanted.insert(id);
        }
        wanted.insert(scene->atlases.begin(), scene->atlases.end());
    }
    for (const auto& [id, requested] : atlasesToLoad) wanted.insert(id);
    // Unload requests are applied last, so an id that was asked for both ways ends up unloaded,
    // even if the scene lists it.
    for (const auto& [id, requested] : atlasesToUnload) wanted.erase(id);

    for (auto it = loadedAtlases.begin(); it != loadedAtlases.end();) {
        if (wanted.count(it->first) != 0) {
            ++it;
            continue;
        }
        Data::get().unloadAtlas(it->first);
        // erase returns the next entry, which keeps the walk valid while entries are removed.
        it = loadedAtlases.erase(it);
    }
    for (int32_t id : wanted) {
        if (loadedAtlases.count(id) != 0) continue;
        Data::get().loadAtlas(id);
        loadedAtlases[id] = id;
    }
    // Requests count for one scene load only; what they loaded stays recorded in loadedAtlases.
    atlasesToLoad.clear();
    atlasesToUnload.clear();
}

// Builds a scene from empty tables, in an order the steps depend on: the world before anything
// with a body, layers before actors, actors before the joints that name them, and scripts last,
// when everything they may look up is in place. On a scene switch, cleanup has to run first,
// because this method clears tables without destroying what they held.
void Engine::loadScene(int32_t sceneID)
{
    collisionPairs.clear();
    if (!preservePadding) paddingLeft = paddingRight = paddingTop = paddingBottom = 0;
    tasks.clear();
    // A slow motion ends with its scene: the task that would have restored the step went with
    // the scene's other tasks just now.
    STEP_SIZE = 10;

    models::GameModel& model = models::GameModel::get();
    // An id of -1 is treated as no choice and goes straight to the configured first scene, as does
    // an id the model does not have. If that one is missing too, scene stays null and the frame
    // listener is removed.
    auto found = sceneID == -1 ? model.scenes.end() : model.scenes.find(sceneID);
    if (found == model.scenes.end()) found = model.scenes.find(Config::initSceneID);
    if (found == model.scenes.end()) {
        scene = nullptr;
        lang::trace("Could not load scene: " + std::to_string(sceneID));
        stopFrames(sceneID);
        return;
    }
    scene = found->second;
    scene->load();
    applyAtlases();

    sceneWidth = scene->sceneWidth;
    sceneHeight = scene->sceneHeight;
    behaviors = std::make_shared<behavior::BehaviorManager>();

    groups.clear();
    reverseGroups.clear();
    // Fills both look-ups, by id and by name. Two groups with the same name keep separate ids, but
    // the name then finds the one added last.
    auto addGroup = [this](int32_t id, const std::string& name) {
        auto group = std::make_shared<models::actor::Group>(id, name);
        groups.set(id, group);
        reverseGroups[name] = group;
    };
    for (const models::GroupDef& def : model.groups) addGroup(def.ID, def.name);
    addGroup(::physics::REGION_ID, "Regions");

    disableCollisionList.clear();
    actorsOfType.clear();
    recycledActorsOfType.clear();
    regions.clear();
    terrainRegions.clear();
    joints.clear();
    dynamicTiles.clear();
    animatedTiles.clear();
    allActors.clear();
    nextID = 0;
    makeListeners();

    // Without physics the world stays null, and the joint and terrain region steps below return
    // early.
    if (!NO_PHYSICS) initPhysics();
    gravityX = scene->gravityX;
    gravityY = scene->gravityY;

    loadTerrain();
    loadRegions();
    loadTerrainRegions();
    loadActors();
    loadCamera();
    loadJoints();
    loadDeferredActors();

    // The scene's own behaviours start before the actors' scripts. The null parent makes the
    // engine their owner.
    initBehaviors(*behaviors, scene->behaviorValues, nullptr, self(), true);
    initActorScripts();
}

void Engine::initPhysics()
{
    if (!scene) return;
    world = std::make_unique<physics::World>(b2Vec2(static_cast<float>(scene->gravityX), static_cast<float>(scene->gravityY)));
    // These two are static switches shared by all worlds, not settings of this one.
    physics::World::continuousPhysics = false;
    physics::World::warmStarting = true;
    // Pixels are divided by physicsScale to get world units: at a scale of 10, a 640 pixel wide
    // screen is 64 units.
    world->setScreenBounds({0, 0, screenWidth / physicsScale, screenHeight / physicsScale});
    world->setJointGone([this](b2Joint& joint) { forgetJoint(joint); }); // the world is ours
    if (debugLayer) {
        debugDrawer = std::make_shared<physics::DebugDraw>(debugLayer->graphics);
        debugDrawer->lineThickness = 3;
        debugDrawer->drawScale = SCALE * 10;
        debugDrawer->fillAlpha = 0;
        // Box2D keeps a bare pointer, so debugDrawer has to hold the drawer for as long as the
        // world uses it; cleanup detaches it before dropping the world.
        world->box2d().SetDebugDraw(debugDrawer.get());
    }
}

// Creates the layers first, even without a scene, then one invisible stationary actor per
// wireframe to carry its collision edges.
void Engine::loadTerrain()
{
    initLayers();
    if (!scene) return;
    for (const models::scene::Wireframe& wireframe : scene->wireframes) {
        models::Actor::Setup setup;
        setup.ID = models::scene::ActorInstance::UNPLACED_ID;
        setup.groupID = ::physics::TERRAIN_ID;
        setup.x = wireframe.x;
        setup.y = wireframe.y;
        setup.layerID = -1;
        setup.width = static_cast<int>(wireframe.width);
        setup.height = static_cast<int>(wireframe.height);
        setup.behaviorValues = io::BehaviorValues();
        setup.stationary = true;
        // Each edge is copied, so the actor's shapes do not point into the scene's data.
        for (const b2EdgeShape& edge : wireframe.shape.edges) setup.shapes.push_back(std::make_shared<b2EdgeShape>(edge));
        auto terrain = models::Actor::create(self(), setup);
        terrain->name = "Terrain";
        terrain->typeID = -1;
        terrain->visible = false;
        if (auto group = groups.get(::physics::TERRAIN_ID)) group->addChild(terrain);
        // Held by the terrain group for the scene: terrain actors are in no other table.
    }
}

void Engine::loadRegions()
{
    regions.clear();
    if (!scene) return;
    for (const auto& [key, def] : scene->regions) {
        auto region = makeRegion(def.x, def.y, def.shapes, def.simpleBounds);
        if (!region) continue;
        region->name = def.name;
        // The definition gives the top left corner while setXY takes the centre: x 100 with a
        // width of 40 becomes 120.
        if (!NO_PHYSICS) region->setXY(def.x + region->regionWidth * 0.5, def.y + region->regionHeight * 0.5);
        region->ID = def.ID;
        addRegion(region);
    }
}

void Engine::loadTerrainRegions()
{
    terrainRegions.clear();
    if (!scene || NO_PHYSICS) return;
    for (const auto& [key, def] : scene->terrainRegions) {
        auto terrain = makeTerrain(def.x, def.y, def.shapes, def.groupID, def.fillColor);
        if (!terrain) continue;
        terrain->name = def.name;
        // Unlike plain regions, these definitions are in world units, so the corner is scaled to
        // pixels before half the pixel width is added: x 5 at a scale of 10 with a width of 40
        // gives 70.
        terrain->setX(def.x * physicsScale + terrain->regionWidth * 0.5);
        terrain->setY(def.y * physicsScale + terrain->regionHeight * 0.5);
        // -1 marks a definition without an id of its own; it gets a fresh one so that it does not
        // replace another entry in the table.
        terrain->ID = def.ID == -1 ? nextTerrainRegionID() : def.ID;
        terrainRegions.set(terrain->ID, terrain);
    }
}

void Engine::loadActors()
{
    // The list exists from here until initActorScripts resets it, and holds the placed actors
    // whose scripts have yet to start. It is created even without a scene, so it is then simply
    // empty.
    actorsToCreate.emplace();
    if (!scene) return;
    for (const auto& placement : scene->actors)
        if (auto actor = createActor(placement)) actorsToCreate->push_back(actor);
    // Ordering waits until all placed actors exist, because an actor's target index only makes
    // sense among its full set of siblings.
    for (const auto& layer : interactiveLayers) orderActorsInLayer(*layer);
}

void Engine::orderActorsInLayer(models::scene::Layer& layer)
{
    // Each placed actor goes to the index its placement gives. The data should hold the orders
    // 0 to n - 1 once each; anything else (repeats, gaps, run-time actors) takes a stable sort
    // instead of the swap walk, which would never end on a repeated order.
    auto& container = *layer.actorContainer;
    const int count = container.numChildren();
    std::vector<int32_t> wanted(static_cast<std::size_t>(count), -1);
    std::vector<bool> taken(static_cast<std::size_t>(count), false);
    bool exact = true;
    for (int i = 0; i < count; ++i) {
        auto actor = std::dynamic_pointer_cast<models::Actor>(container.getChildAt(i));
        const models::scene::ActorInstance* placement = actor ? scene->actors.find(actor->ID) : nullptr;
        if (!placement) {
            exact = false;
            continue;
        }
        const int32_t order = placement->orderInLayer;
        // Stored before the range check, so an order that is too large still counts in the
        // fallback sort below.
        wanted[static_cast<std::size_t>(i)] = order;
        if (order < 0 || order >= count || taken[static_cast<std::size_t>(order)]) {
            exact = false;
            continue;
        }
        taken[static_cast<std::size_t>(order)] = true;
    }
    if (exact) {
        // `wanted` follows the children as they swap, so each step needs no look-up.
        int i = 0;
        // Each swap puts one child at its final index, so the walk ends after at most count - 1
        // swaps. For orders 2, 0, 1: swapping 0 with 2 gives 1, 0, 2, then swapping 0 with 1 gives
        // 0, 1, 2. The index moves on only when its own child is right.
        while (i < count) {
            const int32_t order = wanted[static_cast<std::size_t>(i)];
            if (order != i) {
                container.swapChildrenAt(i, order);
                std::swap(wanted[static_cast<std::size_t>(i)], wanted[static_cast<std::size_t>(order)]);
            } else {
                ++i;
            }
        }
        return;
    }
    lang::trace("Layer " + layer.layerName + ": the placed actors' orders in the layer are not 0 to " +
                std::to_string(count - 1) + " once each; keeping them in the order of their values.");
    std::vector<std::pair<int32_t, platform::display::DisplayObjectPtr>> children;
    for (int i = 0; i < count; ++i) {
        const int32_t order = wanted[static_cast<std::size_t>(i)];
        // Children without a usable order get the key count, placing them after all valid orders.
        // With four children of orders 5, none, 2, 2 the keys are 5, 4, 2, 2, so the new sequence
        // is third, fourth, second, first.
        children.emplace_back(order < 0 ? count : order, container.getChildAt(i));
    }
    std::stable_sort(children.begin(), children.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Going upwards is what makes this work: the child for index i still sits at i or later, so
    // moving it does not disturb those already placed.
    for (int i = 0; i < count; ++i) container.setChildIndex(children[static_cast<std::size_t>(i)].second, i);
}

// The camera is an actor too, but a sensor and kinematic, so it neither pushes other bodies nor
// reacts to forces. cleanup destroys it through this pointer and clears it.
void Engine::loadCamera()
{
    models::Actor::Setup setup;
    setup.ID = -1;
    setup.groupID = CAMERA_GROUP;
    setup.layerID = -1;
    setup.width = 2;
    setup.height = 2;
    setup.sensor = true;
    setup.kinematic = true;
    camera = models::Actor::create(self(), setup);
    camera->name = "Camera";
    camera->isCamera = true;
    cameraX = cameraY = 0;
}

// Joins bodies made by loadActors, finding them by actor id. A second actor of -1 ties the first
// to the world's ground body instead, which Stick joints do not accept. A joint that cannot be
// built is traced and skipped, so one bad entry does not stop the scene from loading.
void Engine::loadJoints()
{
    if (!scene || NO_PHYSICS || !world) return;
    using Kind = models::scene::JointDef::Kind;
    for (const auto& [key, def] : scene->joints) {
        const ActorPtr first = getActor(def.actor1);
        const ActorPtr second = def.actor2 == -1 ? nullptr : getActor(def.actor2);
        if (!first || !first->body || (def.actor2 != -1 && (!second || !second->body))) {
            lang::trace("Joint " + std::to_string(def.ID) + " names an actor that does not exist (" +
                        std::to_string(def.actor1) + ", " + std::to_string(def.actor2) + "); skipped.");
            continue;
        }
        if (def.kind == Kind::Stick && def.actor2 == -1) {
            lang::trace("Joint " + std::to_string(def.ID) + " has no second actor; skipped.");
            continue;
        }
        b2Body* bodyB = second ? second->body : world->groundBody();
        switch (def.kind) {
        case Kind::Hinge: {
            // The pivot is the first body's centre of mass in its own coordinates, scaled from
            // world units to pixels. The motor speed changes sign for hinges only; sliding joints
            // pass it as stored.
            b2Vec2 pivot = first->body->GetLocalCenter();
            pivot *= static_cast<float>(physicsScale);
            createHingeJoint(first->body, bodyB, pivot, def.ID, def.collideConnected, def.enableLimit, def.enableMotor,
                             def.lower, def.upper, def.maxMotor, -def.motorSpeed);
            break;
        }
        case Kind::Sliding:
            createSlidingJoint(first->body, bodyB, def.axis, def.ID, def.collideConnected, def.enableLimit,
                               def.enableMotor, def.lower, def.upper, def.maxMotor, def.motorSpeed);
            break;
        case Kind::Stick:
            // Rigid: the data's damping and frequency would make a spring of it.
            createStickJoint(first->body, bodyB, def.ID, def.collideConnected);
            break;
        }
    }
}

// Creates the actors that createActorInNextScene queued during the previous scene. The queue
// survives cleanup for this purpose.
void Engine::loadDeferredActors()
{
    // The queue is moved out and emptied first, so an actor queued while these are being created
    // waits for the following scene and does not disturb this loop.
    const auto queued = std::move(actorsToCreateInNextScene);
    actorsToCreateInNextScene.clear();
    for (const auto& deferred : queued) {
        auto actor = createActorOfType(deferred.type, deferred.x, deferred.y, deferred.layer);
        behavior::Script::lastCreatedActor = actor;
    }
}

void Engine::initActorScripts()
{
    if (!actorsToCreate) return;
    // Walked by index: a behaviour's init may create more actors, which start themselves.
    for (std::size_t i = 0; i < actorsToCreate->size(); ++i) {
        // Holds its own reference, since the vector may reallocate if the script adds to it.
        const ActorPtr actor = (*actorsToCreate)[i];
        if (actor) actor->initScripts();
    }
    actorsToCreate.reset();
}

// Turns stored behaviour settings into live behaviours, for an actor when parent is set and
// otherwise for the scene. Disabled entries are skipped, and an unknown behaviour id is traced and
// skipped. With initialize false the behaviours are only added, and the caller has to start them.
void Engine::initBehaviors(behavior::BehaviorManager& manager, const io::BehaviorValues& behaviorValues,
                           const std::shared_ptr<models::Actor>& parent, const std::shared_ptr<Engine>& game,
                           bool initialize)
{
    for (const auto& [key, instance] : behaviorValues) {
        if (!instance || !instance->enabled) continue;
        const behavior::BehaviorPtr templ = Data::get().behaviors.get(instance->behaviorID);
        if (!templ) {
            lang::trace("Non-Existent Behavior ID (Init): " + std::to_string(instance->behaviorID));
            continue;
        }
        behavior::AttributeMap attributes;
        // Event behaviours get a new empty list or map for each attribute of those types, so that
        // a script can add to it even if no value was stored. Attributes of other types are left
        // out unless a stored value follows.
        if (templ->isEvent) {
            for (const auto& [attributeKey, attribute] : templ->attributes) {
                if (!attribute) continue;
                lang::Value empty;
                if (attribute->type == "list") {
                    empty = lang::Value(lang::makeList());
                } else if (attribute->type == "map") {
                    empty = lang::Value(lang::makeMap());
                } else {
                    continue;
                }
                attributes[attributeKey] = std::make_shared<behavior::Attribute>(
                    attribute->ID, attribute->fieldName, attribute->fullName, empty, attribute->type, attribute->hidden);
            }
        }
        if (instance->values) {
            // Stored values replace the empty containers made above. A key the template does not
            // know is dropped, and a new Attribute is made each time so that instances do not
            // write into the shared template.
            for (const auto& [valueKey, value] : *instance->values) {
                auto found = templ->attributes.find(valueKey);
                if (found == templ->attributes.end() || !found->second) continue;
                const auto& attribute = found->second;
                attributes[valueKey] = std::make_shared<behavior::Attribute>(
                    attribute->ID, attribute->fieldName, attribute->fullName, value, attribute->type, attribute->hidden);
            }
        }
        const lang::Value owner = parent ? lang::Value(parent) : lang::Value(game);
        manager.add(std::make_shared<behavior::Behavior>(owner, game, templ->ID, templ->name, templ->classname, true,
                                                         false, std::move(attributes), templ->type, templ->isEvent));
    }
    // Scripts start only after all behaviours have been added, so one script's init can already
    // find the others.
    if (initialize) manager.initScripts();
}

// Ends frame processing when no scene could be loaded. onNoScene is told even when there is no
// stage to detach from.
void Engine::stopFrames(int32_t sceneID)
{
    stopped = true;
    if (onNoScene) onNoScene(sceneID);
    if (!stage) return;
    for (auto it = stageListeners.begin(); it != stageListeners.end(); ++it) {
        if (it->type != platform::display::ENTER_FRAME) continue;
        stage->removeEventListener(it->type, it->listener);
        // Erasing invalidates the iterator, so the loop must stop here. Dropping the record as
        // well keeps the list matching what the stage still has.
        stageListeners.erase(it);
        break;
    }
}

// Defines the engine's own controls once per start, before any scene script can run.
void Engine::beginInput()
{
    Input::enable();
    Input::define(INTERNAL_SHIFT, {16});
    Input::define(INTERNAL_CTRL, {17});
    Input::define(INTERNAL_COMMAND, {15});
}

void Engine::makeChannels()
{
    // The channels outlive nothing of the engine's: they tell it through a weak link.
    std::weak_ptr<Engine> self = std::dynamic_pointer_cast<Engine>(shared_from_this());
    channels = models::SoundChannel::createChannels([self](int32_t channelNum) {
        // The lock comes back empty once the engine is gone, so a sound that ends late does
        // nothing.
        if (auto engine = self.lock()) engine->soundFinished(channelNum);
    });
}

} // namespace zorvane
