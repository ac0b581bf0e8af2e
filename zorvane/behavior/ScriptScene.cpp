// The script API's scene queries and switches, and the operations on whole scene layers:
// blend mode, visibility, fades, and which layer the drawing context draws on.
#include "zorvane/behavior/Script.h"

#include "zorvane/Engine.h"
#include "zorvane/behavior/ScriptArgs.h"
#include "zorvane/graphics/G.h"
#include "zorvane/graphics/transitions/Transition.h"
#include "zorvane/lang/Numbers.h"
#include "zorvane/lang/ClassRegistry.h"
#include "zorvane/models/Actor.h"
#include "zorvane/models/GameModel.h"
#include "zorvane/models/Scene.h"
#include "zorvane/models/scene/Layer.h"
#include "zorvane/utils/motion/TweenFloat.h"

#include "platform/geom/BlendMode.h"

namespace zorvane::behavior {

namespace {

using models::scene::Layer;
using models::scene::layers::RegularLayer;

// Folds two cases into one null, no running engine and an engine without a scene, so each caller
// needs a single test. The pointer is borrowed from the engine's shared one: use it within the
// call and do not store it.
models::Scene* currentScene()
{
    Engine* game = args::engine();
    return game && game->scene ? game->scene.get() : nullptr;
}

// Redirects drawing by changing where the engine's drawing context points. Only the address is
// stored, so the surface has to outlive its use as a target. Without an engine, a context or a
// surface the former target stays in force.
void drawOn(platform::display::Graphics* graphics)
{
    Engine* game = args::engine();
    if (game && game->g && graphics) game->g->graphics = graphics;
}

} // namespace

// Unlike currentScene(), this hands out shared ownership: a script that keeps the result keeps
// that scene object alive, even after the engine has moved on to another one.
std::shared_ptr<models::Scene> Script::getScene()
{
    Engine* game = args::engine();
    return game ? game->scene : nullptr;
}

// Without a scene the answer is -1, the same value getIDForScene() gives for a name it cannot
// find.
int32_t Script::getCurrentScene()
{
    models::Scene* scene = currentScene();
    return scene ? scene->ID : -1;
}

std::string Script::getCurrentSceneName()
{
    models::Scene* scene = currentScene();
    return scene ? scene->name : std::string();
}

// Walks the game's scenes and compares names exactly, case included. If two scenes share a name,
// the first in the container's order wins.
int32_t Script::getIDForScene(const lang::Value& sceneName)
{
    // The null text is no scene's name, even one that reads "null".
    if (sceneName.isNull()) return -1;
    // Any other value is compared by its text, so the number 7 finds a scene named "7".
    const std::string name = sceneName.toString();
    for (const auto& [id, scene] : models::GameModel::get().scenes) {
        // Entries without a scene object are skipped. The answer is the scene's own ID, not the
        // key it is filed under.
        if (scene && scene->name == name) return scene->ID;
    }
    return -1;
}

// The size queries answer 0 without a scene, where the ID queries answer -1.
int32_t Script::getSceneWidth()
{
    models::Scene* scene = currentScene();
    return scene ? scene->sceneWidth : 0;
}

int32_t Script::getSceneHeight()
{
    models::Scene* scene = currentScene();
    return scene ? scene->sceneHeight : 0;
}

// A script that divides by the tile size has to rule out 0 first, as tiledEngine() does for the
// tile operations.
int32_t Script::getTileWidth()
{
    models::Scene* scene = currentScene();
    return scene ? scene->tileWidth : 0;
}

int32_t Script::getTileHeight()
{
    models::Scene* scene = currentScene();
    return scene ? scene->tileHeight : 0;
}

// The scene ID and both transitions go to the engine as given; nothing is checked here. Without an
// engine the call does nothing.
void Script::switchScene(int32_t sceneID, const TransitionRef& leave, const TransitionRef& enter)
{
    if (Engine* game = args::engine()) game->switchScene(sceneID, leave, enter);
}

// A reload is an ordinary switch to the ID of the scene now shown, so the leave and enter
// transitions are handed over as in any other switch.
void Script::reloadCurrentScene(const TransitionRef& leave, const TransitionRef& enter)
{
    Engine* game = args::engine();
    if (game && game->scene) game->switchScene(game->scene->ID, leave, enter);
}

// Both arguments are checked before anything is written, so a refused layer or code leaves the
// blend mode as it was.
void Script::setBlendModeForLayer(const LayerRef& layer, int32_t blendMode)
{
    // The cast discards whatever refuse() yields, which lets a void function report and return in
    // one statement.
    if (!layer) return (void)args::refuse("setBlendModeForLayer", "layer");
    const std::optional<platform::geom::BlendMode> mode = platform::geom::blendModeFromCode(blendMode);
    if (!mode) return (void)args::refuse("setBlendModeForLayer", "blend mode " + std::to_string(blendMode));
    layer->blendMode = *mode;
    // An interactive layer keeps its tiles in a separate object with a blend mode of its own;
    // without this step the tiles would stay in the old mode. A background layer fails the cast
    // and is finished already.
    if (auto interactive = std::dynamic_pointer_cast<Layer>(layer); interactive && interactive->tiles) {
        interactive->tiles->blendMode = *mode;
    }
}

// Showing and hiding work through alpha alone: the layer stays in the scene, and an earlier
// partial opacity is not remembered.
void Script::showTileLayer(const LayerRef& layer)
{
    if (!layer) return (void)args::refuse("showTileLayer", "layer");
    layer->alpha = 1;
}

void Script::hideTileLayer(const LayerRef& layer)
{
    if (!layer) return (void)args::refuse("hideTileLayer", "layer");
    layer->alpha = 0;
}

// Fades from the alpha the layer has now, so a fade begun halfway through another continues from
// the value on screen without a jump. The target is a fraction from 0 to 1, while
// getTileLayerOpacity() answers in percent.
void Script::fadeTileLayerTo(const LayerRef& layer, double alpha, double duration,
                             const std::shared_ptr<utils::motion::EasingFunction>& easing)
{
    if (!layer) return (void)args::refuse("fadeTileLayerTo", "layer");
    // The tween is made at the first fade and reused by later ones, so the update callback is
    // attached once per layer.
    if (!layer->alphaTween) {
        layer->alphaTween = std::make_shared<utils::motion::TweenFloat>();
        // The layer owns its tween; the tween's callback must not keep the layer alive.
        std::weak_ptr<RegularLayer> target = layer;
        // A plain pointer, because a shared one captured by the tween's own callback would form a
        // cycle and the tween would never be freed. It stays valid since the callback belongs to
        // the tween it reads.
        utils::motion::TweenFloat* tween = layer->alphaTween.get();
        layer->alphaTween->doOnUpdate([target, tween] {
            if (auto owner = target.lock()) owner->alpha = tween->value;
        });
    }
    // The duration is converted here because the tween counts in milliseconds.
    layer->alphaTween->tween(layer->alpha, alpha, easing, lang::durationMilliseconds(duration));
}

// Gives percent: an alpha of 0.25 reads as 25. A refused layer answers 0, the same as a hidden
// one.
double Script::getTileLayerOpacity(const LayerRef& layer)
{
    if (!layer) return args::refuse("getTileLayerOpacity", "layer"), 0.0;
    return layer->alpha * 100;
}

void Script::setDrawingLayer(const LayerRef& layer)
{
    if (!layer) return (void)args::refuse("setDrawingLayer", "layer");
    // Background layers have no overlay to draw on.
    auto interactive = std::dynamic_pointer_cast<Layer>(layer);
    // An interactive layer without an overlay is passed over as well, and drawing goes on where it
    // went before.
    if (interactive && interactive->overlay) drawOn(&interactive->overlay->graphics);
}

void Script::setDrawingLayerToActorLayer(const std::shared_ptr<models::Actor>& actor)
{
    // A dead actor is refused like a missing one, before its layer is asked for.
    if (!actor || !actor->isAlive()) return (void)args::refuse("setDrawingLayerToActorLayer", "live actor");
    std::shared_ptr<Layer> layer = actor->getLayer();
    if (layer && layer->overlay) drawOn(&layer->overlay->graphics);
}

// Targets the engine's transition layer instead of the overlay of any one scene layer, which takes
// back an earlier setDrawingLayer().
void Script::setDrawingLayerToSceneLayer()
{
    Engine* game = args::engine();
    if (game && game->transitionLayer) drawOn(&game->transitionLayer->graphics);
}

// Makes the static operations callable by name. Each lambda reads its arguments by position,
// converts them and returns an empty Value where the operation has no result; the Script instance
// is ignored, as none of them needs one.
void Script::registerSceneMembers(lang::ClassBuilder<Script>& builder)
{
    using lang::Args;
    using lang::Value;
    using namespace args;
    using Transition = graphics::transitions::Transition;
    using Easing = utils::motion::EasingFunction;
    // getIDForScene() receives the unconverted value, because its null test must see the argument
    // before it becomes text.
    builder.operation("getScene", [](Script&, const Args&) { return Value(getScene()); })
        .operation("getCurrentScene", [](Script&, const Args&) { return Value(getCurrentScene()); })
        .operation("getCurrentSceneName", [](Script&, const Args&) { return Value(getCurrentSceneName()); })
        .operation("getIDForScene", [](Script&, const Args& a) { return Value(getIDForScene(at(a, 0))); })
        .operation("getSceneWidth", [](Script&, const Args&) { return Value(getSceneWidth()); })
        .operation("getSceneHeight", [](Script&, const Args&) { return Value(getSceneHeight()); })
        .operation("getTileWidth", [](Script&, const Args&) { return Value(getTileWidth()); })
        .operation("getTileHeight", [](Script&, const Args&) { return Value(getTileHeight()); })
        .operation("switchScene",
                   [](Script&, const Args& a) {
                       switchScene(integer(a, 0), object<Transition>(a, 1), object<Transition>(a, 2));
                       return Value();
                   })
        .operation("reloadCurrentScene",
                   [](Script&, const Args& a) {
                       reloadCurrentScene(object<Transition>(a, 0), object<Transition>(a, 1));
                       return Value();
                   })
        .operation("setBlendModeForLayer",
                   [](Script&, const Args& a) {
                       setBlendModeForLayer(object<RegularLayer>(a, 0), integer(a, 1));
                       return Value();
                   })
        .operation("showTileLayer",
                   [](Script&, const Args& a) {
                       showTileLayer(object<RegularLayer>(a, 0));
                       return Value();
                   })
        .operation("hideTileLayer",
                   [](Script&, const Args& a) {
                       hideTileLayer(object<RegularLayer>(a, 0));
                       return Value();
                   })
        .operation("fadeTileLayerTo",
                   [](Script&, const Args& a) {
                       fadeTileLayerTo(object<RegularLayer>(a, 0), number(a, 1), number(a, 2), object<Easing>(a, 3));
                       return Value();
                   })
        .operation("getTileLayerOpacity",
                   [](Script&, const Args& a) { return Value(getTileLayerOpacity(object<RegularLayer>(a, 0))); })
        .operation("setDrawingLayer",
                   [](Script&, const Args& a) {
                       setDrawingLayer(object<RegularLayer>(a, 0));
                       return Value();
                   })
        .operation("setDrawingLayerToActorLayer",
                   [](Script&, const Args& a) {
                       setDrawingLayerToActorLayer(object<models::Actor>(a, 0));
                       return Value();
                   })
        .operation("setDrawingLayerToSceneLayer", [](Script&, const Args&) {
            setDrawingLayerToSceneLayer();
            return Value();
        });
}

} // namespace zorvane::behavior
