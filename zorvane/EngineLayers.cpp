// The scene's layer stack: building it, looking layers up, moving actors between layers and
// changing the stack at run time.

#include "zorvane/Engine.h"

#include "physics/World.h"
#include "zorvane/graphics/BlendModes.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/Actor.h"
#include "zorvane/models/Scene.h"
#include "zorvane/models/scene/Layer.h"
#include "zorvane/models/scene/TileLayer.h"
#include "zorvane/models/scene/layers/BackgroundLayer.h"

#include <algorithm>
#include <charconv>

namespace zorvane {

namespace {

using models::scene::Layer;
using models::scene::layers::BackgroundLayer;
using models::scene::layers::RegularLayer;

// Puts the quotes around value itself, so callers pass the rest of the sentence in two pieces. The
// second trace promises a fallback that the caller has to carry out by returning topLayer, as the
// lookups below do.
void traceMissing(const std::string& what, const std::string& value, const std::string& ending)
{
    lang::trace(what + "\"" + value + "\"" + ending);
    lang::trace("Assuming top layer");
}

// Turns one definition into a runtime layer. A background gets no tile layer; other kinds become
// an interactive Layer, with tiles read from the raw data or an empty grid the size of the scene.
// The order copied here is still the data's, counted from the front; initLayers() turns it round
// later.
Engine::RegularLayerPtr makeLayer(const models::scene::LayerDef& def, const models::ScenePtr& scene)
{
    const auto blend = graphics::BlendModes::get(def.blendMode);
    if (def.kind == models::scene::LayerDef::Kind::Background) {
        return std::make_shared<BackgroundLayer>(def.ID, def.name, def.order, def.scrollFactorX, def.scrollFactorY,
                                                 def.opacity, blend, def.resourceID, def.customScroll);
    }
    models::scene::TileLayerPtr tiles;
    if (def.tiles) {
        tiles = models::scene::TileLayer::fromRaw(*def.tiles, scene);
    } else {
        // Counts whole tiles and drops a part tile: a width of 650 over tiles of 32 is 20.3, so 20
        // columns. A tile size of zero gives 0 columns instead of a division by zero.
        const int cols = scene->tileWidth > 0 ? static_cast<int>(static_cast<double>(scene->sceneWidth) / scene->tileWidth) : 0;
        const int rows = scene->tileHeight > 0 ? static_cast<int>(static_cast<double>(scene->sceneHeight) / scene->tileHeight) : 0;
        tiles = std::make_shared<models::scene::TileLayer>(def.ID, scene, cols, rows);
    }
    return std::make_shared<Layer>(def.ID, def.name, def.order, def.scrollFactorX, def.scrollFactorY, def.opacity,
                                   blend, tiles);
}

} // namespace

// Takes one step of a back-to-front walk; the caller starts seen at 0 and passes the interactive
// layers in turn. interactiveLayers must already hold the full set, because its size fixes the
// middle. With four layers the middle is the one met when seen is 2, and with one layer all three
// pointers name it.
void Engine::noteInteractiveLayer(const LayerPtr& layer, std::size_t& seen)
{
    // Back to front: the first is the bottom, the last the top, the one at floor(n / 2) the middle.
    if (seen == 0) bottomLayer = layer;
    topLayer = layer;
    if (seen == interactiveLayers.size() / 2) middleLayer = layer;
    ++seen;
}

// Builds the stack in a fixed sequence: make the layers, sort them by kind, give each a place,
// then add them to master from the back. Stack order and master's child order therefore run the
// same way, with 0 at the back, and the run-time changes further down rely on that.
void Engine::initLayers()
{
    if (!scene) return;
    setColorBackground(std::dynamic_pointer_cast<models::Background>(scene->colorBackground));

    animatedTiles = scene->animatedTiles;
    // The tiles belong to the scene model and are not made here, so a frame left over from earlier
    // use has to be wound back.
    for (const auto& tile : animatedTiles) {
        tile->currFrame = 0;
        tile->updateSource = true;
    }

    layers.clear();
    layersToDraw.clear();
    layersByName.clear();
    interactiveLayers.clear();
    backgroundLayers.clear();
    for (const auto& [id, def] : scene->layers) layers.set(id, makeLayer(def, scene));

    // A scene without layer data still gets one interactive layer, so that the top, middle and
    // bottom layers exist for actors to go to.
    if (layers.empty()) {
        const int cols = scene->tileWidth > 0 ? static_cast<int>(static_cast<double>(sceneWidth) / scene->tileWidth) : 0;
        const int rows = scene->tileHeight > 0 ? static_cast<int>(static_cast<double>(sceneHeight) / scene->tileHeight) : 0;
        auto tiles = std::make_shared<models::scene::TileLayer>(0, scene, cols, rows);
        layers.set(0, std::make_shared<Layer>(0, "default", 0, 1, 1, 1, std::nullopt, tiles));
    }

    // Sorted by the order in the data. When two layers carry the same order the later one takes
    // the entry, and the earlier one is picked up by the last placing pass.
    std::map<int32_t, RegularLayerPtr> byDataOrder;
    int32_t largest = -1;
    layers.forEach([&](int32_t, const RegularLayerPtr& layer) {
        byDataOrder[layer->order] = layer;
        layersByName[layer->layerName] = layer;
        if (auto interactive = std::dynamic_pointer_cast<Layer>(layer)) {
            interactiveLayers.push_back(interactive);
        } else if (auto background = std::dynamic_pointer_cast<BackgroundLayer>(layer)) {
            backgroundLayers.push_back(background);
        }
        largest = std::max(largest, layer->order);
    });

    // The data counts orders from the front; the stack counts them from the back.
    for (int32_t i = 0; i <= largest; ++i) {
        auto found = byDataOrder.find(i);
        if (found == byDataOrder.end()) continue;
        // With data orders 0, 1 and 2, largest is 2: the layer at 0 gets stack order 2, the front,
        // and the layer at 2 gets 0, the back.
        found->second->order = largest - i;
        layersToDraw[largest - i] = found->second;
    }
    // Orders repeated or missing in the data: the layers that lost their place go on top, so
    // every layer is shown once.
    layers.forEach([&](int32_t, const RegularLayerPtr& layer) {
        // Compares the layer itself and not its order, since a layer that lost its place can carry
        // a number that now belongs to another.
        const bool placed = std::any_of(layersToDraw.begin(), layersToDraw.end(),
                                        [&](const auto& entry) { return entry.second == layer; });
        if (!placed) {
            // One above the highest key in use: with keys 0 to 2, the first leftover layer gets 3
            // and the next gets 4.
            const int32_t order = layersToDraw.empty() ? 0 : layersToDraw.rbegin()->first + 1;
            layer->order = order;
            layersToDraw[order] = layer;
        }
    });

    std::size_t seen = 0;
    for (const auto& [order, layer] : layersToDraw) {
        if (auto background = std::dynamic_pointer_cast<BackgroundLayer>(layer)) {
            background->load();
            if (master) master->addChild(background);
        } else if (auto interactive = std::dynamic_pointer_cast<Layer>(layer)) {
            if (master) master->addChild(interactive);
            if (interactive->tiles) interactive->tiles->mountGrid();
            noteInteractiveLayer(interactive, seen);
        }
    }
}

// Kind 0 reads value as a layer ID; other kinds take it as a name.
Engine::RegularLayerPtr Engine::getLayer(int32_t kind, const std::string& value)
{
    if (kind == 0) {
        int32_t id = 0;
        // from_chars leaves id at 0 when the text does not begin with a number or the number does
        // not fit, so such text asks for layer 0. Text after the digits is ignored: "12a" gives
        // 12.
        std::from_chars(value.data(), value.data() + value.size(), id);
        return getLayerById(id);
    }
    return getLayerByName(value);
}

Engine::RegularLayerPtr Engine::getLayerById(int32_t ID, bool warn)
{
    // -1 is the "no layer" value that getTopLayer() and its siblings return, so it gives null
    // without a trace, even when warn is set.
    if (ID == -1) return nullptr;
    if (RegularLayerPtr* found = layers.find(ID)) return *found;
    // With warn off the caller gets null and has to test for it. With warn on it gets topLayer
    // instead, which can itself be null while no interactive layer has been noted.
    if (!warn) return nullptr;
    traceMissing("Layer ID ", std::to_string(ID), " does not exist");
    return topLayer;
}

Engine::RegularLayerPtr Engine::getLayerByName(const std::string& name, bool warn)
{
    if (auto found = layersByName.find(name); found != layersByName.end()) return found->second;
    if (!warn) return nullptr;
    traceMissing("Layer name ", name, " does not exist");
    return topLayer;
}

// These identifiers run against Layer::order: 0 is the front here, while order 0 in the stack is
// the back. They reach the three noted interactive layers, so a background cannot be returned.
Engine::LayerPtr Engine::getLayerByOrder(int32_t order)
{
    switch (order) {
    case 2: return bottomLayer;
    case 1: return middleLayer;
    case 0: return topLayer;
    default:
        traceMissing("Layer order identifier ", std::to_string(order), " is not FRONT, MIDDLE, or BACK.");
        return topLayer;
    }
}

// Gives an ID and not an order, so the result fits getLayerById(), which turns -1 back into null.
int32_t Engine::getTopLayer() const { return topLayer ? topLayer->ID : -1; }
int32_t Engine::getBottomLayer() const { return bottomLayer ? bottomLayer->ID : -1; }
int32_t Engine::getMiddleLayer() const { return middleLayer ? middleLayer->ID : -1; }

// HUD actors stay put, because a move would take them off hudLayer and end their HUD state.
void Engine::sendToBack(const ActorPtr& actor)
{
    if (actor && !actor->isHUD) moveActorToLayer(actor, bottomLayer);
}

void Engine::bringToFront(const ActorPtr& actor)
{
    if (actor && !actor->isHUD) moveActorToLayer(actor, topLayer);
}

// Finds the next interactive layer in the given direction, 1 towards the front and -1 towards the
// back, passing over backgrounds. With a background at order 1, an actor going forward from order
// 0 lands on the layer at 2.
void Engine::stepActorLayer(const ActorPtr& actor, int32_t direction)
{
    if (!actor || actor->isHUD) return;
    const auto current = actor->getLayer();
    if (!current) return;
    int32_t order = current->order + direction;
    while (true) {
        auto found = layersToDraw.find(order);
        // An order without an entry, such as -1 below the back, ends the search and the actor
        // keeps its layer.
        if (found == layersToDraw.end()) return;
        if (auto interactive = std::dynamic_pointer_cast<Layer>(found->second)) {
            moveActorToLayer(actor, interactive);
            return;
        }
        order += direction;
    }
}

void Engine::sendBackward(const ActorPtr& actor) { stepActorLayer(actor, -1); }
void Engine::bringForward(const ActorPtr& actor) { stepActorLayer(actor, 1); }

// Backgrounds hold no actors, so they and a null layer count as 0.
int32_t Engine::getNumberOfActorsWithinLayer(const RegularLayerPtr& layer) const
{
    auto interactive = std::dynamic_pointer_cast<Layer>(layer);
    return interactive ? interactive->actorContainer->numChildren() : 0;
}

int32_t Engine::getNumberOfLayers() const { return master ? master->numChildren() : 0; }

int32_t Engine::getOrderOfLayer(const RegularLayerPtr& layer) const { return layer ? layer->order : -1; }

// order is an index among master's children, 0 being the back. Values out of range are clamped:
// with four layers, a request for 9 becomes 3.
void Engine::moveLayerToOrder(const RegularLayerPtr& layer, int32_t order)
{
    if (!layer || !master || !master->contains(layer.get())) return;
    const int32_t count = master->numChildren();
    if (order < 0) order = 0;
    if (order >= count) order = count - 1;
    if (order == layer->order) return;
    master->setChildIndex(layer, order);
    // Moving one child shifts those between its old and new place, so the orders are read afresh
    // from master.
    refreshLayers();
}

// After a run-time change master's child list is the authority: orders, layersToDraw and the three
// noted layers are brought into line with it. Callers must update interactiveLayers first, because
// the middle is found from its size.
void Engine::refreshLayers()
{
    if (!master) return;
    std::size_t seen = 0;
    for (int32_t j = 0; j < master->numChildren(); ++j) {
        auto layer = std::dynamic_pointer_cast<RegularLayer>(master->getChildAt(j));
        if (!layer) continue;
        layersToDraw[j] = layer;
        layer->order = j;
        if (auto interactive = std::dynamic_pointer_cast<Layer>(layer)) noteInteractiveLayer(interactive, seen);
    }
    // Entries past the stack belong to removed layers: a stale entry must never be the target
    // of an actor's move.
    for (auto it = layersToDraw.lower_bound(master->numChildren()); it != layersToDraw.end();)
        it = layersToDraw.erase(it);
}

// One above the highest ID, so gaps are not filled: 0, 1 and 5 give 6. An empty table gives 0.
int32_t Engine::getNextLayerID() const
{
    int32_t largest = -1;
    for (int32_t id : layers.keys()) largest = std::max(largest, id);
    return largest + 1;
}

// The layer should bring an ID and a name not yet in use, since the tables hold one layer for each
// and a repeat takes over the entry.
void Engine::insertLayer(const RegularLayerPtr& layer, int32_t order)
{
    if (!layer || !master) return;
    // numChildren() itself is allowed and puts the new layer in front of the rest.
    order = std::clamp(order, 0, master->numChildren());
    master->addChildAt(layer, order);
    if (auto background = std::dynamic_pointer_cast<BackgroundLayer>(layer)) {
        backgroundLayers.push_back(background);
    } else if (auto interactive = std::dynamic_pointer_cast<Layer>(layer)) {
        interactiveLayers.push_back(interactive);
    }
    layers.set(layer->ID, layer);
    layersByName[layer->layerName] = layer;
    refreshLayers();
}

// Takes the layer out of master and the tables, then renumbers what is left. Actors on it are not
// moved to another layer here.
void Engine::removeLayer(const RegularLayerPtr& layer)
{
    if (!layer) return;
    if (master && master->contains(layer.get())) master->removeChild(layer);
    if (auto background = std::dynamic_pointer_cast<BackgroundLayer>(layer)) {
        if (auto it = std::find(backgroundLayers.begin(), backgroundLayers.end(), background); it != backgroundLayers.end())
            backgroundLayers.erase(it);
    } else if (auto interactive = std::dynamic_pointer_cast<Layer>(layer)) {
        if (auto it = std::find(interactiveLayers.begin(), interactiveLayers.end(), interactive); it != interactiveLayers.end())
            interactiveLayers.erase(it);
    }
    layers.erase(layer->ID);
    layersByName.erase(layer->layerName);
    refreshLayers();
}

// Keeps an actor's HUD state in step with its layer: entering hudLayer sets isHUD and remembers
// the old layer, and leaving it undoes both through removeActorFromLayer().
void Engine::moveActorToLayer(const ActorPtr& actor, const LayerPtr& layer)
{
    if (!actor || !layer) return;
    const auto current = actor->getLayer();
    if (current == layer) return;
    // Another scroll factor changes where the actor appears for the same camera, so its matrix is
    // marked and postUpdate() rebuilds it.
    if (!current || current->scrollFactorX != layer->scrollFactorX || current->scrollFactorY != layer->scrollFactorY)
        actor->updateMatrix = true;
    if (layer == hudLayer) {
        // In the HUD the body is held active whatever alwaysSimulate says; removeActorFromLayer()
        // puts the actor's own setting back.
        if (actor->physicsMode == models::NORMAL_PHYSICS && actor->body) physics::setAlwaysActive(*actor->body, true);
        actor->isHUD = true;
        actor->cachedLayer = current;
    }
    // current cannot be hudLayer when the HUD fields were just set, so this removal does not clear
    // them again.
    if (current) removeActorFromLayer(actor, current);
    layer->actorContainer->addChild(actor);
    // Has to follow the removal, which resets actor->layer.
    actor->layer = layer;
}

// Does nothing unless the actor is on this very layer, so a late call for an old layer cannot
// clear the HUD state of an actor that has moved on.
void Engine::removeActorFromLayer(const ActorPtr& actor, const LayerPtr& layer)
{
    if (!actor || !layer || actor->getLayer() != layer) return;
    if (layer == hudLayer) {
        if (actor->physicsMode == models::NORMAL_PHYSICS && actor->body)
            physics::setAlwaysActive(*actor->body, actor->alwaysSimulate);
        actor->isHUD = false;
        actor->cachedLayer.reset();
    }
    if (layer->actorContainer->contains(actor.get())) {
        layer->actorContainer->removeChild(actor);
        actor->layer.reset();
    }
}

} // namespace zorvane
