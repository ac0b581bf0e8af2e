/*
 * Builds the running engine, takes it down again for a restart, and answers the look-ups that
 * behaviours and scripts make by id. Engine::create fills the shared statics from the
 * configuration and the root sprite, hooks the engine onto the stage and the window, and starts
 * the first scene last. From then on the stage's frame event drives the engine through onUpdate.
 * resetStatics goes the other way: scene first, then listeners, then the static values. The
 * look-ups turn a missing or wrongly typed object into an empty lang::Value, so callers get no
 * wrapped null pointer.
 */
#include "zorvane/Engine.h"

#include "physics/DebugDraw.h"
#include "physics/World.h"
#include "platform/app/System.h"
#include "platform/display/Event.h"
#include "zorvane/Config.h"
#include "zorvane/Data.h"
#include "zorvane/models/Font.h"
#include "zorvane/models/GameModel.h"
#include "zorvane/models/Sound.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/debug/Stats.h"
#include "zorvane/graphics/G.h"
#include "zorvane/graphics/GLUtil.h"
#include "zorvane/graphics/shaders/PostProcess.h"
#include "zorvane/graphics/transitions/Transition.h"
#include "zorvane/lang/Function.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/Actor.h"
#include "zorvane/models/Region.h"
#include "zorvane/models/Scene.h"
#include "zorvane/models/Terrain.h"
#include "zorvane/models/actor/Group.h"
#include "zorvane/models/scene/Layer.h"
#include "zorvane/models/scene/layers/BackgroundLayer.h"

namespace zorvane {

namespace {

// A null window counts as having no context, so an engine made without a root sprite or window
// takes the warning path in create.
bool hasGlContext(const platform::app::Window* window)
{
    if (!window) return false;
    const std::string type = window->contextType();
    return type == "opengl" || type == "opengles" || type == "webgl";
}

// A stage listener that calls one operation of the engine without keeping it alive.
lang::FunctionPtr bindToEngine(const std::shared_ptr<Engine>& engine, const std::string& member, void (Engine::*operation)())
{
    return lang::Function::bound(engine, member, [operation](lang::Object& target, const lang::Args&) {
        if (auto* self = dynamic_cast<Engine*>(&target)) (self->*operation)();
        return lang::Value();
    });
}

} // namespace

// Sets plain flags only. Shared and weak references to the engine can be taken only once
// make_shared has returned, so the window, the listeners and the first scene are left to create.
Engine::Engine(std::shared_ptr<EngineRoot> root) : root(std::move(root))
{
    isFullScreen = false;
    ignoreResize = false;
    keyPollOccurred = false;
    sceneInitialized = false;
    isHUDZoomable = false;
    zoomMultiplier = 1;
}

Engine::~Engine()
{
    // The actors' bodies belong to the world: the actors go first (they are declared after it,
    // so they would anyway), and nothing may reach this engine through the statics any more.
    // A body that goes from here on takes its joints with it unreported: the table goes too.
    if (world) world->setJointGone(nullptr);
    // An actor is destroyed when its last shared pointer goes, so the type lists, the recycled
    // pool and the camera are emptied here too, while the world member still exists.
    allActors.clear();
    actorsOfType.clear();
    recycledActorsOfType.clear();
    regions.clear();
    terrainRegions.clear();
    camera.reset();
    groups.clear();
    reverseGroups.clear();
    joints.clear();
}

std::shared_ptr<Engine> Engine::create(std::shared_ptr<EngineRoot> root)
{
    auto self = std::make_shared<Engine>(std::move(root));
    self->window = self->root ? self->root->appWindow() : nullptr;

    // The GL limits are read once per run: a restart keeps the context, so it does not reset them.
    if (hasGlContext(self->window)) {
        graphics::GLUtil::initialize();
    } else {
        lang::trace("WARNING: Unexpectedly running without a GL context.");
    }
    if (graphics::shaders::PostProcess::isSupported()) {
        self->shaderLayer = std::make_shared<platform::display::Sprite>();
        self->shaderLayer->name = "Shader Layer";
    }
    if (self->root) {
        self->root->mouseEnabled = false;
        self->root->mouseChildren = false;
    }
    DEBUG_DRAW = Config::debugDraw;
    engine = self;
    behavior::Script::engine = self;
    self->isFullScreen = Config::startInFullScreen;
    // Both pairs start equal because no zoom is applied yet. Without a root the scales and offsets
    // keep the values they had.
    if (self->root) {
        unzoomedScaleX = screenScaleX = self->root->scaleX;
        unzoomedScaleY = screenScaleY = self->root->scaleY;
        // The cast drops the fraction toward zero: a root at x = 12.7 gives an offset of 12.
        screenOffsetX = static_cast<int>(self->root->x);
        screenOffsetY = static_cast<int>(self->root->y);
    }
    NO_PHYSICS = Config::physicsMode == models::SIMPLE_PHYSICS;

    if (stage) {
        // Each row pairs a stage event type with the member's name and the operation to call.
        // Without a stage no row is registered and no frame event reaches this engine.
        const std::pair<const char*, std::pair<const char*, void (Engine::*)()>> bindings[] = {
            {platform::display::ENTER_FRAME, {"onUpdate", &Engine::onUpdate}},
            {platform::display::DEACTIVATE, {"onFocusLost", &Engine::onFocusLost}},
            {platform::display::ACTIVATE, {"onFocus", &Engine::onFocus}},
            {platform::display::RESIZE, {"onWindowResize", &Engine::onWindowResize}},
        };
        for (const auto& [type, operation] : bindings) {
            auto listener = bindToEngine(self, operation.first, operation.second);
            stage->addEventListener(type, listener);
            // The same listener object is kept because resetStatics passes it back to the stage to
            // unregister it.
            self->stageListeners.push_back({type, listener});
        }
    }
    if (self->window) {
        *self->windowBound = true;
        std::weak_ptr<Engine> weak = self;
        // hook takes an operation and returns the argument-free function the window list wants.
        // The shared flag silences it after resetStatics even if something still holds the engine,
        // and the weak pointer covers an engine that is already destroyed.
        auto hook = [weak, bound = self->windowBound](void (Engine::*operation)()) {
            return [weak, bound, operation] {
                if (!*bound) return;
                if (auto engine = weak.lock()) (engine.get()->*operation)();
            };
        };
        self->window->onRestore.push_back(hook(&Engine::onWindowRestore));
        self->window->onMaximize.push_back(hook(&Engine::onWindowMaximize));
        self->window->onFullScreen.push_back(hook(&Engine::onWindowFullScreen));
        if (self->isFullScreen && !self->window->fullscreen()) self->window->setFullscreenFlag(true);
    }

    // Starting the scene comes last, so whatever begin runs already finds Engine::engine, the
    // screen geometry and NO_PHYSICS set.
    self->begin(Config::initSceneID);
    return self;
}

double Engine::getTimer()
{
    if (timer) return timer();
    return static_cast<double>(platform::app::getTimer());
}

void Engine::resetStatics()
{
    if (engine) {
        // The running scene goes as a scene change takes it down: the scripts of its actors hold
        // each other's actors (the hero's list of what he stands on, a spring's hero), and only
        // the actors' own tear-down lets go of them, whatever the scene is doing just now.
        engine->cleanup();
        // The listeners must come off while both engine and stage are still set, since the two
        // pointers are reset further down.
        if (stage) {
            for (const auto& binding : engine->stageListeners) stage->removeEventListener(binding.type, binding.listener);
        }
        engine->stageListeners.clear();
        *engine->windowBound = false;
        if (engine->stats) {
            if (auto* parent = engine->stats->parent()) parent->removeChild(engine->stats);
        }
    }
    NO_PHYSICS = false;
    DEBUG_DRAW = false;
    IMG_BASE.clear();
    SCALE = 1;
    checkedWideScreen = false;
    isStandardIOS = false;
    isExtendedIOS = false;
    isIPhone6 = false;
    isIPhone6Plus = false;
    isTabletIOS = false;
    engine.reset();
    landscape = false;
    cameraX = 0;
    cameraY = 0;
    screenScaleX = 0;
    screenScaleY = 0;
    unzoomedScaleX = 0;
    unzoomedScaleY = 0;
    screenOffsetX = 0;
    screenOffsetY = 0;
    screenWidth = 0;
    screenHeight = 0;
    sceneWidth = 0;
    sceneHeight = 0;
    screenWidthHalf = 0;
    screenHeightHalf = 0;
    paused = false;
    started = false;
    // A fresh object replaces the old one, so native events still waiting from the previous run
    // are dropped and the pointer is not left null.
    events = std::make_shared<event::EventMaster>();
    ITERATIONS = 3;
    physicsScale = 10;
    preservePadding = false;
    paddingLeft = 0;
    paddingRight = 0;
    paddingTop = 0;
    paddingBottom = 0;
    ngID.clear();
    ngKey.clear();
    movieClip.reset();
    stage.reset();
    STEP_SIZE = 10;
    MS_PER_SEC = 1000;
    elapsedTime = 0;
    timeScale = 1;
    totalElapsedTime = 0;
    debug = false;
    debugDrawer.reset();
}

// At the starting physicsScale of 10, a vector of (50, 20) pixels becomes (5, 2) metres. The
// division is done in double and narrowed back to float, and the caller's own vector changes.
b2Vec2& Engine::vToPhysicalUnits(b2Vec2& v)
{
    v.x = static_cast<float>(v.x / physicsScale);
    v.y = static_cast<float>(v.y / physicsScale);
    return v;
}

b2Vec2& Engine::vToPixelUnits(b2Vec2& v)
{
    v.x = static_cast<float>(v.x * physicsScale);
    v.y = static_cast<float>(v.y * physicsScale);
    return v;
}

// --- what behaviours and scripts look up ---

lang::Value Engine::findActor(int32_t id)
{
    const ActorPtr actor = getActor(id);
    return actor ? lang::Value(actor) : lang::Value();
}

lang::Value Engine::findRegion(int32_t id)
{
    const auto region = getRegion(id);
    return region ? lang::Value(region) : lang::Value();
}

lang::Value Engine::findGroup(int32_t id)
{
    const auto group = getGroup(id);
    return group ? lang::Value(group) : lang::Value();
}

// The catalogue may decode the resource on this call, so a first look-up can cost more than later
// ones. An unknown id gives null, which fails the cast just as a resource of another kind does,
// and both end in the empty value.
lang::Value Engine::findResource(int32_t id, behavior::ResourceKind kind)
{
    const models::ResourcePtr resource = Data::get().resources.get(id);
    switch (kind) {
    case behavior::ResourceKind::Sound:
        if (auto sound = std::dynamic_pointer_cast<models::Sound>(resource)) return lang::Value(sound);
        break;
    case behavior::ResourceKind::ActorType:
        if (auto type = std::dynamic_pointer_cast<models::actor::ActorType>(resource)) return lang::Value(type);
        break;
    case behavior::ResourceKind::Font:
        if (auto font = std::dynamic_pointer_cast<models::Font>(resource)) return lang::Value(font);
        break;
    }
    return lang::Value();
}

lang::Value Engine::findScene(int32_t id)
{
    auto& scenes = models::GameModel::get().scenes;
    // find is used rather than indexing, so asking for an unknown id adds no entry to the game
    // model. An entry holding null is treated as absent.
    auto found = scenes.find(id);
    return found != scenes.end() && found->second ? lang::Value(found->second) : lang::Value();
}

bool Engine::isSound(const lang::Value& value) const
{
    // isObject is tested first, so object() is asked for only on a value that holds one.
    return value.isObject() && std::dynamic_pointer_cast<models::Sound>(value.object()) != nullptr;
}

} // namespace zorvane
