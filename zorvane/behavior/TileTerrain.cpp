#include "zorvane/behavior/TileTerrain.h"

#include "physics/BodyExtras.h"
#include "physics/CollisionMatrix.h"
#include "physics/World.h"
#include "zorvane/Engine.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/lang/Function.h"
#include "zorvane/models/Actor.h"
#include "zorvane/models/GameModel.h"
#include "zorvane/models/Scene.h"
#include "zorvane/models/actor/Group.h"
#include "zorvane/models/scene/Layer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zorvane::behavior {

namespace {

// The stored tile shapes are drawn for 32-pixel tiles.
constexpr double STORED_TILE_SCALE = 1.0 / 32.0;

struct Edge {
    b2Vec2 a, b;
};

// The outline's edges in world metres; empty when the body holds anything but edges.
std::vector<Edge> outlineOf(const b2Body& body)
{
    std::vector<Edge> edges;
    const b2Transform& xf = body.GetTransform();
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        if (f->GetType() != b2Shape::e_edge) return {};
        const auto* edge = static_cast<const b2EdgeShape*>(f->GetShape());
        edges.push_back({b2Mul(xf, edge->m_vertex1), b2Mul(xf, edge->m_vertex2)});
    }
    return edges;
}

// Even-odd rule: a ray to the right crosses a closed outline an odd number of times from inside.
bool encloses(const std::vector<Edge>& edges, b2Vec2 p)
{
    bool inside = false;
    for (const Edge& e : edges) {
        if ((e.a.y > p.y) == (e.b.y > p.y)) continue;
        const float x = e.a.x + (p.y - e.a.y) * (e.b.x - e.a.x) / (e.b.y - e.a.y);
        if (x > p.x) inside = !inside;
    }
    return inside;
}

b2Vec2 cellCentre(int32_t column, int32_t row, int32_t tileWidth, int32_t tileHeight)
{
    return {static_cast<float>(Engine::toPhysicalUnits((column + 0.5) * tileWidth)),
            static_cast<float>(Engine::toPhysicalUnits((row + 0.5) * tileHeight))};
}

// Gives every solid tile inside the outline, other than the one being removed, its own body.
void rebuildEnclosedTiles(Engine& engine, const std::vector<Edge>& edges, int32_t skipColumn, int32_t skipRow,
                          int32_t skipLayer)
{
    const models::Scene& scene = *engine.scene;
    float left = edges.front().a.x, right = left, top = edges.front().a.y, bottom = top;
    for (const Edge& e : edges) {
        left = std::min({left, e.a.x, e.b.x});
        right = std::max({right, e.a.x, e.b.x});
        top = std::min({top, e.a.y, e.b.y});
        bottom = std::max({bottom, e.a.y, e.b.y});
    }
    const auto cell = [](float metres, int32_t size) {
        return static_cast<int32_t>(std::floor(Engine::toPixelUnits(metres) / size));
    };
    const auto& shapes = models::GameModel::get().shapes;
    for (const auto& layer : engine.interactiveLayers) {
        if (!layer || !layer->tiles) continue;
        const models::scene::TileLayer& tiles = *layer->tiles;
        const int32_t lastRow = std::min(cell(bottom, scene.tileHeight), tiles.numRows - 1);
        const int32_t lastColumn = std::min(cell(right, scene.tileWidth), tiles.numCols - 1);
        for (int32_t row = std::max(0, cell(top, scene.tileHeight)); row <= lastRow; ++row) {
            for (int32_t column = std::max(0, cell(left, scene.tileWidth)); column <= lastColumn; ++column) {
                if (row == skipRow && column == skipColumn && layer->ID == skipLayer) continue;
                const auto tile = tiles.getTileAt(row, column);
                if (!tile || tile->collisionID == -1) continue;
                if (!encloses(edges, cellCentre(column, row, scene.tileWidth, scene.tileHeight))) continue;
                auto stored = shapes.find(tile->collisionID);
                if (stored == shapes.end()) continue;
                auto polygon = scaledTilePolygon(stored->second, scene.tileWidth, scene.tileHeight);
                if (!polygon) continue;
                Script::createDynamicTile(std::make_shared<b2PolygonShape>(*polygon), column * scene.tileWidth,
                                          row * scene.tileHeight, layer->ID, scene.tileWidth, scene.tileHeight);
            }
        }
    }
}

} // namespace

std::optional<b2PolygonShape> scaledTilePolygon(const b2PolygonShape& stored, double width, double height)
{
    if (!(width > 0) || !(height > 0)) return std::nullopt;
    const int32 count = stored.m_count;
    if (count < 3 || count > b2_maxPolygonVertices) return std::nullopt;
    b2PolygonShape polygon = stored;
    const auto sx = static_cast<float>(width * STORED_TILE_SCALE);
    const auto sy = static_cast<float>(height * STORED_TILE_SCALE);
    for (int32 i = 0; i < count; ++i) polygon.m_vertices[i].Set(stored.m_vertices[i].x * sx, stored.m_vertices[i].y * sy);
    // Positive scales keep the polygon convex and its winding, so only the derived values change.
    b2Vec2 centroid(0, 0);
    float area = 0;
    const b2Vec2 origin = polygon.m_vertices[0];
    for (int32 i = 0; i < count; ++i) {
        const b2Vec2 a = polygon.m_vertices[i];
        const b2Vec2 b = polygon.m_vertices[(i + 1) % count];
        b2Vec2 edge = b - a;
        const float length = edge.Normalize();
        if (length <= b2_epsilon) return std::nullopt;
        polygon.m_normals[i].Set(edge.y, -edge.x);
        const float triangle = 0.5f * b2Cross(a - origin, b - origin);
        area += triangle;
        centroid += triangle / 3.0f * (a - origin + b - origin);
    }
    if (area <= b2_epsilon) return std::nullopt;
    polygon.m_centroid = origin + (1.0f / area) * centroid;
    return polygon;
}

void retireTerrainActor(Engine& engine, const std::shared_ptr<models::Actor>& actor)
{
    if (!actor) return;
    // The body leaves the world now, so nothing later in this step (a query, a tile put again in
    // the cell) meets the old tile. While the world steps no body may go: the task below then
    // removes it at the next task pass, which runs before the next physics step.
    const bool stepping = engine.world && engine.world->isLocked();
    if (!stepping) engine.removeActor(actor);
    // A collision record of this step may still point at the actor while it is dispatched: the
    // task holds it until the next task pass. It is bound to the terrain actor itself: type-less
    // actors are never paused, so it runs while the game is paused too.
    std::weak_ptr<Engine> game = std::dynamic_pointer_cast<Engine>(engine.shared_from_this());
    auto remove = lang::Function::closure([game, actor](const lang::Args&) {
        if (auto running = game.lock(); running && !actor->destroyed) running->removeActor(actor);
        return lang::Value();
    });
    engine.addTask(std::make_shared<TimedTask>(lang::Value(remove), 0, false, actor));
}

void carveSceneTerrain(Engine& engine, int32_t column, int32_t row, int32_t layerID)
{
    auto group = engine.getGroup(::physics::TERRAIN_ID);
    if (!group || !engine.scene || engine.scene->tileWidth <= 0 || engine.scene->tileHeight <= 0) return;
    const b2Vec2 centre = cellCentre(column, row, engine.scene->tileWidth, engine.scene->tileHeight);
    // Taken first: rebuilding adds run-time tiles, and the group's list may grow meanwhile.
    std::vector<std::shared_ptr<models::Actor>> outlines;
    for (const auto& actor : group->list) {
        if (!actor || actor->destroyed || actor->body == nullptr || actor->isTerrainRegion) continue;
        const std::vector<Edge> edges = outlineOf(*actor->body);
        if (!edges.empty() && encloses(edges, centre)) outlines.push_back(actor);
    }
    for (const auto& actor : outlines) {
        rebuildEnclosedTiles(engine, outlineOf(*actor->body), column, row, layerID);
        retireTerrainActor(engine, actor);
    }
}

} // namespace zorvane::behavior
