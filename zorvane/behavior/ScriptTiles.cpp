// The script API's tiles: reading the tile layers, putting and removing tiles with the
// collision they carry, and finding the tile a collision touched. Scripts call these at any
// moment with any cell, so none of them raises or traces: a wrong layer or a cell outside the
// grid does nothing and the queries answer their "none".
#include "zorvane/behavior/Script.h"

#include "physics/CollisionMatrix.h"
#include "zorvane/Data.h"
#include "zorvane/Engine.h"
#include "zorvane/behavior/ScriptArgs.h"
#include "zorvane/behavior/TileTerrain.h"
#include "zorvane/lang/Numbers.h"
#include "zorvane/lang/ClassRegistry.h"
#include "zorvane/models/Actor.h"
#include "zorvane/models/Font.h"
#include "zorvane/models/GameModel.h"
#include "zorvane/models/Scene.h"
#include "zorvane/models/actor/Collision.h"
#include "zorvane/models/actor/CollisionPoint.h"
#include "zorvane/models/scene/Layer.h"
#include "zorvane/models/scene/Tileset.h"

#include <algorithm>
#include <cmath>

namespace zorvane::behavior {

namespace {

using models::scene::Layer;
using models::scene::Tile;
using models::scene::TileLayer;

// The tile map of an interactive layer; null for any other layer.
TileLayer* tilesOf(const Script::LayerRef& layer)
{
    // The cast also maps a null layer to null, so callers need one test. The result is borrowed
    // from the layer and is valid only while the layer is held.
    auto* interactive = dynamic_cast<Layer*>(layer.get());
    return interactive ? interactive->tiles.get() : nullptr;
}

// Rows run from 0 to numRows - 1 and columns from 0 to numCols - 1.
bool inGrid(const TileLayer& tiles, int32_t row, int32_t col)
{
    return row >= 0 && col >= 0 && row < tiles.numRows && col < tiles.numCols;
}

// The running engine with a scene whose tile size can divide.
Engine* tiledEngine()
{
    Engine* game = args::engine();
    // collisionCell() and getTilePosition() divide by the tile size, so a size of zero or less
    // counts as having no usable engine.
    if (!game || !game->scene || game->scene->tileWidth <= 0 || game->scene->tileHeight <= 0) return nullptr;
    return game;
}

// The common path of the single-cell queries: a null layer, a background layer and an empty cell
// all come out as null. The range test is left to the tile map.
Script::TileRef tileIn(int32_t row, int32_t col, const Script::LayerRef& layer)
{
    TileLayer* tiles = tilesOf(layer);
    return tiles ? tiles->getTileAt(row, col) : nullptr;
}

// The tile ID is an index into the tileset's list: with 20 tiles, 0 to 19 are valid and -1 or 20
// give null. A resource that is no tileset gives null too.
Script::TileRef tilesetTile(int32_t tilesetID, int32_t tileID)
{
    auto tileset = std::dynamic_pointer_cast<models::scene::Tileset>(Data::get().resources.get(tilesetID));
    if (!tileset || tileID < 0 || static_cast<std::size_t>(tileID) >= tileset->tiles.size()) return nullptr;
    return tileset->tiles[static_cast<std::size_t>(tileID)];
}

// Registers the tile with the engine's animated tiles. Expects a tile that is not null, which
// setTileAt() has tested before the call.
void noteAnimated(Engine& game, const Script::TileRef& tile)
{
    // Fewer than two frame durations means there is nothing to alternate between.
    if (!tile->pixels || !tile->durations || tile->durations->size() < 2) return;
    // One tile can be put into many cells but must be listed once, so the list is searched before
    // adding.
    if (std::find(game.animatedTiles.begin(), game.animatedTiles.end(), tile) == game.animatedTiles.end()) {
        game.animatedTiles.push_back(tile);
    }
}

// Pixels to the nearest whole pixel, halves upwards.
int32_t nearestPixel(double metres) { return static_cast<int32_t>(std::floor(Engine::toPixelUnits(metres) + 0.5)); }

// The cell a collision touched at that point: (column, row), or none when no side hit a tile.
std::optional<std::pair<int32_t, int32_t>> collisionCell(const models::actor::Collision* collision,
                                                         const models::actor::CollisionPoint* point)
{
    Engine* game = tiledEngine();
    if (!game || !collision || !point) return std::nullopt;
    // If neither side of the collision was a tile, there is no cell to name.
    if (!collision->thisCollidedWithTile && !collision->otherCollidedWithTile) return std::nullopt;
    // Of the normal only the signs matter below. Rounding turns a tiny component into 0, so that
    // slight noise in the direction does not move the point into a neighbouring cell.
    int32_t nx = nearestPixel(point->normalX), ny = nearestPixel(point->normalY);
    int32_t px = nearestPixel(point->x), py = nearestPixel(point->y);
    // The normal then points from the tile towards this record's actor.
    if (collision->thisCollidedWithTile) nx = -nx, ny = -ny;
    const int32_t tw = game->scene->tileWidth, th = game->scene->tileHeight;
    // On a cell border the point belongs to the cell the normal points away from.
    if (nx < 0 && px % tw == 0) px -= 1;
    // With tiles 32 high, a py of 64 and a negative ny become 63, which is row 1 instead of row 2.
    // A py of 65 is inside row 2 and is left alone.
    if (ny < 0 && py % th == 0) py -= 1;
    // The column comes first, the reverse of the (row, col) order of the tile operations, so
    // callers have to swap the two.
    return std::pair{Script::getTilePosition(0, px), Script::getTilePosition(1, py)};
}

} // namespace

// The three layer queries forward to the engine and answer -1 without one.
int32_t Script::getTopLayer()
{
    Engine* game = args::engine();
    return game ? game->getTopLayer() : -1;
}

int32_t Script::getMiddleLayer()
{
    Engine* game = args::engine();
    return game ? game->getMiddleLayer() : -1;
}

int32_t Script::getBottomLayer()
{
    Engine* game = args::engine();
    return game ? game->getBottomLayer() : -1;
}

// Shares ownership of the tile map with the caller, unlike the borrowed pointer of tilesOf().
// Background layers have none and give null.
std::shared_ptr<TileLayer> Script::getTileLayerAt(const LayerRef& layer)
{
    auto interactive = std::dynamic_pointer_cast<Layer>(layer);
    return interactive ? interactive->tiles : nullptr;
}

// The ID returned is the one setTileAt() takes. A name that is unknown or belongs to another kind
// of resource gives -1.
int32_t Script::getTilesetIDByName(const std::string& name)
{
    auto tileset = std::dynamic_pointer_cast<models::scene::Tileset>(Data::get().resourceMap.get(name));
    return tileset ? tileset->ID : -1;
}

// Replaces a cell in a fixed order: the old tile and its collision go, the new tile is put in,
// then its collision is built. Steps that find nothing to build end the call early, with the tile
// already shown.
void Script::setTileAt(int32_t row, int32_t col, const LayerRef& layer, int32_t tilesetID, int32_t tileID)
{
    Engine* game = tiledEngine();
    TileLayer* tiles = tilesOf(layer);
    // A cell outside the grid shows nothing, so it gets no collision either.
    if (!game || !tiles || !inGrid(*tiles, row, col)) return;
    // Must come before the cell is overwritten, because the removal learns from the old tile
    // whether there is collision to take away. Without it the old body would remain under the new
    // tile.
    removeTileAt(row, col, layer);
    // An unknown tileset or tile ID gives null here, so setting a cell to tile -1 clears it.
    const TileRef tile = tilesetTile(tilesetID, tileID);
    tiles->setTileAt(row, col, tile);
    // Raised before the null test, so that a cleared cell is reported as a change too.
    game->tileUpdated = true;
    if (!tile) return;
    noteAnimated(*game, tile);
    // A collisionID of -1 marks a tile without collision, which is only drawn.
    if (tile->collisionID == -1) return;
    const auto& shapes = models::GameModel::get().shapes;
    auto stored = shapes.find(tile->collisionID);
    if (stored == shapes.end()) return;
    const int32_t tw = game->scene->tileWidth, th = game->scene->tileHeight;
    if (Engine::NO_PHYSICS) {
        // Without physics the collision is one flag per cell in the layer's grid. The grid takes
        // the column first, the tile map the row.
        if (tiles->grid) tiles->grid->setTile(col, row, true);
        return;
    }
    // The stored polygon is fitted to the scene's tile size. If no polygon results, the tile is
    // shown but blocks nothing.
    if (auto polygon = scaledTilePolygon(stored->second, tw, th)) {
        // The body is placed by the cell's corner in pixels: column 3, row 2 with tiles of 32 by
        // 32 gives x 96 and y 64. removeTileAt() computes the same numbers to find it again.
        createDynamicTile(std::make_shared<b2PolygonShape>(*polygon), col * tw, row * th, layer->ID, tw, th);
    }
}

// Takes the collision away by the way it came: a grid flag without physics, an actor of its own
// for a tile set at run time, or a part of the scene's terrain for a tile from the scene file.
void Script::removeTileAt(int32_t row, int32_t col, const LayerRef& layer)
{
    Engine* game = tiledEngine();
    TileLayer* tiles = tilesOf(layer);
    if (!game || !tiles) return;
    const TileRef tile = tiles->getTileAt(row, col);
    // An empty cell has no collision to undo, and the engine is not told of an update.
    if (!tile) return;
    if (tile->collisionID != -1) {
        if (Engine::NO_PHYSICS) {
            if (tiles->grid) tiles->grid->setTile(col, row, false);
        } else {
            const int32_t tw = game->scene->tileWidth, th = game->scene->tileHeight;
            // The key has to be built from the same pixel position and layer ID as in setTileAt();
            // a mismatch would send a tile set at run time down the terrain branch.
            auto found = game->dynamicTiles.find(dynamicTileKey(col * tw, row * th, layer->ID));
            if (found != game->dynamicTiles.end()) {
                // The actor is copied out first: erasing ends both the map's entry and the
                // iterator, and the actor is still needed for the call after it.
                const ActorRef actor = found->second;
                game->dynamicTiles.erase(found);
                retireTerrainActor(*game, actor);
            } else {
                // A tile of the scene file: its collision is part of the scene's terrain outlines.
                carveSceneTerrain(*game, col, row, layer->ID);
            }
        }
    }
    // Common to all the branches above, including the tile that had no collision.
    tiles->setTileAt(row, col, nullptr);
    game->tileUpdated = true;
}

// Builds an invisible, immovable terrain actor that carries the shape and files it by position and
// layer. It does not touch the tile map, so a script can use it to block a place where no tile is
// drawn.
void Script::createDynamicTile(const std::shared_ptr<b2Shape>& shape, double x, double y, int32_t layerID, double width,
                               double height)
{
    Engine* game = args::engine();
    if (!game || !shape) return;
    const std::string key = dynamicTileKey(x, y, layerID);
    // One body per cell: an actor already filed under the key would stay in the world unseen.
    if (auto old = game->dynamicTiles.find(key); old != game->dynamicTiles.end()) {
        // Held by a copy for the same reason as in removeTileAt(): the erase ends the entry that
        // the iterator refers to.
        const ActorRef previous = old->second;
        game->dynamicTiles.erase(old);
        retireTerrainActor(*game, previous);
    }
    models::Actor::Setup setup;
    setup.ID = models::Actor::TERRAIN_ACTOR_ID;
    // Puts the actor into the terrain group, so that physics treats it as ground and not as a game
    // actor.
    setup.groupID = ::physics::TERRAIN_ID;
    setup.x = x;
    setup.y = y;
    setup.layerID = layerID;
    setup.width = width;
    setup.height = height;
    setup.stationary = true;
    setup.shapes = {shape};
    // The shape arrives in its final size, since scaledTilePolygon() has already stretched it to
    // the tile.
    setup.autoScale = false;
    auto actor = models::Actor::create(Engine::engine, setup);
    actor->name = "Terrain";
    actor->typeID = -1;
    // The tile's picture is drawn by the tile layer; this actor only supplies the collision.
    actor->visible = false;
    // From here on removeTileAt() can find the actor by its cell. An actor missing from this map
    // could no longer be removed through the tile operations.
    game->dynamicTiles[key] = actor;
}

bool Script::tileExistsAt(int32_t row, int32_t col, const LayerRef& layer) { return tileIn(row, col, layer) != nullptr; }

// With a layer, looks at that one cell; with null, asks whether the cell has a colliding tile in
// any interactive layer.
bool Script::tileCollisionAt(int32_t row, int32_t col, const LayerRef& layer)
{
    if (layer) {
        const TileRef tile = tileIn(row, col, layer);
        return tile && tile->collisionID != -1;
    }
    Engine* game = args::engine();
    if (!game) return false;
    for (const auto& interactive : game->interactiveLayers) {
        // Calls itself once per layer and stops at the first hit. The list must hold no null
        // entries, because null would start the search of the whole list again.
        if (tileCollisionAt(row, col, interactive)) return true;
    }
    return false;
}

// Turns a pixel coordinate into a column (axis 0) or a row (any other axis). It answers 0 when
// there is no scene with a usable tile size.
int32_t Script::getTilePosition(int32_t axis, double value)
{
    Engine* game = tiledEngine();
    if (!game) return 0;
    const double size = axis == 0 ? game->scene->tileWidth : game->scene->tileHeight;
    // Rounds down and not towards zero, so that positions left of or above the scene do not fall
    // into cell 0. With tiles of 32, a value of 70 gives 2 and -1 gives -1.
    return lang::wrapToInt32(std::floor(value / size));
}

int32_t Script::getTileIDAt(int32_t row, int32_t col, const LayerRef& layer)
{
    const TileRef tile = tileIn(row, col, layer);
    return tile ? tile->tileID : -1;
}

// The answer -1 covers both an empty cell and a tile without collision; tileExistsAt() tells them
// apart.
int32_t Script::getTileColIDAt(int32_t row, int32_t col, const LayerRef& layer)
{
    const TileRef tile = tileIn(row, col, layer);
    return tile ? tile->collisionID : -1;
}

// An empty text can mean an empty cell or a tile that carries no data.
std::string Script::getTileDataAt(int32_t row, int32_t col, const LayerRef& layer)
{
    const TileRef tile = tileIn(row, col, layer);
    return tile ? tile->metadata : std::string();
}

// A tile that belongs to no tileset answers -1, like an empty cell.
int32_t Script::getTilesetIDAt(int32_t row, int32_t col, const LayerRef& layer)
{
    const TileRef tile = tileIn(row, col, layer);
    return tile && tile->parent ? tile->parent->ID : -1;
}

// The tile is an object that other cells can show as well, since setTileAt() puts in the tileset's
// own entry. A change made to it is not limited to this cell.
Script::TileRef Script::getTileAt(int32_t row, int32_t col, const LayerRef& layer) { return tileIn(row, col, layer); }

// Works out the touched cell and then searches the interactive layers in list order. If several
// have a colliding tile there, the first one is returned.
Script::TileRef Script::getTileForCollision(const models::actor::Collision* collision,
                                            const models::actor::CollisionPoint* point)
{
    const auto cell = collisionCell(collision, point);
    Engine* game = args::engine();
    if (!cell || !game) return nullptr;
    for (const auto& layer : game->interactiveLayers) {
        // The cell holds (column, row) while tileIn() takes the row first, hence second before
        // first.
        const TileRef tile = tileIn(cell->second, cell->first, layer);
        // Tiles without collision are passed over: they may cover the cell but cannot have been
        // what was hit.
        if (tile && tile->collisionID != -1) return tile;
    }
    return nullptr;
}

std::string Script::getTileDataForCollision(const models::actor::Collision* collision,
                                            const models::actor::CollisionPoint* point)
{
    const TileRef tile = getTileForCollision(collision, point);
    return tile ? tile->metadata : std::string();
}

// Axis 0 gives the column, any other the row. The cell is reported from the geometry alone, even
// if no layer has a tile there.
int32_t Script::getTilePositionForCollision(int32_t axis, const models::actor::Collision* collision,
                                            const models::actor::CollisionPoint* point)
{
    const auto cell = collisionCell(collision, point);
    if (!cell) return -1;
    return axis == 0 ? cell->first : cell->second;
}

// An ID that is unknown or belongs to another kind of resource gives null.
std::shared_ptr<models::Font> Script::getFont(int32_t id)
{
    return std::dynamic_pointer_cast<models::Font>(Data::get().resources.get(id));
}

// Names a cell's collision actor in the engine's map. Position 96, 64 on layer 2 gives
// "ID-96-64-2". Creating and removing both go through here, so the format can change only in this
// one place.
std::string Script::dynamicTileKey(double x, double y, int32_t layerID)
{
    // Whole pixels print without a fraction, so a key written from 64.0 reads back from 64.
    return "ID-" + lang::Value(x).toString() + "-" + lang::Value(y).toString() + "-" + std::to_string(layerID);
}

void Script::registerTileMembers(lang::ClassBuilder<Script>& builder)
{
    using lang::Args;
    using lang::Value;
    using namespace args;
    using models::actor::Collision;
    using models::actor::CollisionPoint;
    using models::scene::layers::RegularLayer;
    // Captured by copy in the operations below, because they are kept after this function has
    // returned.
    const auto layer = [](const Args& a, std::size_t i) { return object<RegularLayer>(a, i); };
    builder.operation("getTopLayer", [](Script&, const Args&) { return Value(getTopLayer()); })
        .operation("getMiddleLayer", [](Script&, const Args&) { return Value(getMiddleLayer()); })
        .operation("getBottomLayer", [](Script&, const Args&) { return Value(getBottomLayer()); })
        .operation("getTileLayerAt", [layer](Script&, const Args& a) { return Value(getTileLayerAt(layer(a, 0))); })
        .operation("getTilesetIDByName", [](Script&, const Args& a) { return Value(getTilesetIDByName(text(a, 0))); })
        .operation("setTileAt",
                   [layer](Script&, const Args& a) {
                       // Scripts pass row, column, layer, tileset ID and tile ID, with the row
                       // ahead of the column as in the C++ call.
                       setTileAt(integer(a, 0), integer(a, 1), layer(a, 2), integer(a, 3), integer(a, 4));
                       return Value();
                   })
        .operation("removeTileAt",
                   [layer](Script&, const Args& a) {
                       removeTileAt(integer(a, 0), integer(a, 1), layer(a, 2));
                       return Value();
                   })
        .operation("createDynamicTile",
                   [](Script&, const Args& a) {
                       // Physics shapes are no script values: by name the shape is the id of one
                       // of the game's tile collision shapes, stretched to the size given as a
                       // tile of that size would be.
                       if (at(a, 0).isNull()) return Value();
                       const auto& shapes = models::GameModel::get().shapes;
                       auto stored = shapes.find(integer(a, 0));
                       // An ID with no stored shape ends the call without an effect, in line with
                       // the other tile operations.
                       if (stored == shapes.end()) return Value();
                       // Arguments 4 and 5, the width and height, serve twice: to stretch the
                       // polygon here and to size the actor in the call below.
                       if (auto polygon = scaledTilePolygon(stored->second, number(a, 4), number(a, 5))) {
                           createDynamicTile(std::make_shared<b2PolygonShape>(*polygon), number(a, 1), number(a, 2),
                                             integer(a, 3), number(a, 4), number(a, 5));
                       }
                       return Value();
                   })
        .operation("tileExistsAt",
                   [layer](Script&, const Args& a) { return Value(tileExistsAt(integer(a, 0), integer(a, 1), layer(a, 2))); })
        .operation("tileCollisionAt",
                   [layer](Script&, const Args& a) {
                       return Value(tileCollisionAt(integer(a, 0), integer(a, 1), layer(a, 2)));
                   })
        .operation("getTilePosition",
                   [](Script&, const Args& a) { return Value(getTilePosition(integer(a, 0), number(a, 1))); })
        .operation("getTileIDAt",
                   [layer](Script&, const Args& a) { return Value(getTileIDAt(integer(a, 0), integer(a, 1), layer(a, 2))); })
        .operation("getTileColIDAt",
                   [layer](Script&, const Args& a) {
                       return Value(getTileColIDAt(integer(a, 0), integer(a, 1), layer(a, 2)));
                   })
        .operation("getTileDataAt",
                   [layer](Script&, const Args& a) {
                       return Value(getTileDataAt(integer(a, 0), integer(a, 1), layer(a, 2)));
                   })
        .operation("getTilesetIDAt",
                   [layer](Script&, const Args& a) {
                       return Value(getTilesetIDAt(integer(a, 0), integer(a, 1), layer(a, 2)));
                   })
        .operation("getTileForCollision",
                   [](Script&, const Args& a) {
                       // The plain pointers are good for this call only: the temporary shared
                       // pointers behind them live until the end of the full expression.
                       return Value(getTileForCollision(object<Collision>(a, 0).get(), object<CollisionPoint>(a, 1).get()));
                   })
        .operation("getTileDataForCollision",
                   [](Script&, const Args& a) {
                       return Value(getTileDataForCollision(object<Collision>(a, 0).get(), object<CollisionPoint>(a, 1).get()));
                   })
        .operation("getTilePositionForCollision",
                   [](Script&, const Args& a) {
                       return Value(getTilePositionForCollision(integer(a, 0), object<Collision>(a, 1).get(),
                                                                object<CollisionPoint>(a, 2).get()));
                   })
        .operation("getTileAt",
                   [layer](Script&, const Args& a) { return Value(getTileAt(integer(a, 0), integer(a, 1), layer(a, 2))); })
        .operation("getFont", [](Script&, const Args& a) { return Value(getFont(integer(a, 0))); });
    // What scripts read of the tiles these operations hand out.
    lang::ClassBuilder<Tile>("com.zorvane.models.scene.Tile")
        ZV_FIELD(Tile, tileID)
        ZV_FIELD(Tile, collisionID)
        ZV_FIELD(Tile, metadata);
}

} // namespace zorvane::behavior
