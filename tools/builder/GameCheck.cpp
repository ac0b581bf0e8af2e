/*
 * Checks a game description before it is written and returns the first broken rule as a message,
 * or nothing. checkGame goes through the game-wide ids and attributes, then the resources, then
 * the scenes, passing one Faults object along. A fault does not stop the run; later ones are
 * dropped, so the order of the checks decides which message appears. The functions after checkGame
 * test or list one thing at a time and can be called without it.
 */
#include "tools/builder/GameCheck.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "tools/builder/GameIcon.h"
#include "tools/builder/TypedList.h"
#include "zorvane/lang/ValueMap.h"

namespace tools::builder {

namespace {

using Fault = std::optional<std::string>;

// False for infinities as well as for NaN.
bool allFinite(std::initializer_list<double> values)
{
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

bool isFinite(const Point& p) { return allFinite({p.x, p.y}); }

// Whether every point lies on the line through the first point and the first one apart from it.
// The turn is compared with the lengths, so the test does not depend on the shape's size, and
// points that rounding moved off the line by a hair still count as on it.
bool onOneLine(const std::vector<Point>& points)
{
    // Needs at least one point; outlineFault makes sure of three before it calls this.
    const Point a = points.front();
    auto apart = std::find_if(points.begin(), points.end(), [&](const Point& p) { return p.x != a.x || p.y != a.y; });
    // All points coincide, which counts as lying on one line.
    if (apart == points.end()) return true;
    const Point b = *apart;
    return std::all_of(points.begin(), points.end(), [&](const Point& p) {
        // The cross product of the directions to b and to p, zero when they are parallel. For
        // (0,0), (4,0), (2,1) it is 4 * 1 - 0 * 2 = 4, far above the allowed 1e-9 * 4 * 2.24, so
        // these points form a real shape. The comparison includes equality because a point equal
        // to `a` gives 0 on both sides.
        const double turn = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        return std::abs(turn) <= 1e-9 * std::hypot(b.x - a.x, b.y - a.y) * std::hypot(p.x - a.x, p.y - a.y);
    });
}

// Keeps the first fault reported, so a check reads as a list of rules.
class Faults {
public:
    // `where` is put before the fault as in "sprite 3: ...". An empty fault is ignored, so the
    // result of shapeFault or outlineFault can be passed straight in.
    void add(const std::string& where, Fault fault)
    {
        if (fault && !first) first = where + ": " + *fault;
    }
    void add(Fault fault)
    {
        if (fault && !first) first = std::move(fault);
    }
    void finite(const std::string& where, const std::string& what, std::initializer_list<double> values)
    {
        if (!allFinite(values)) add(where, what + " is not a finite number");
    }
    // The first key that two entries share, as "duplicate <what> <key>".
    void unique(const std::string& where, const std::string& what, std::vector<int32_t> keys)
    {
        // Sorting brings equal keys together, so the smallest repeated key is reported: 7, 3, 7, 3
        // gives 3. The keys are a copy, and the caller's order is untouched. An empty `where`
        // marks a rule of the whole game and leaves out the prefix.
        std::sort(keys.begin(), keys.end());
        auto found = std::adjacent_find(keys.begin(), keys.end());
        if (found == keys.end()) return;
        const std::string fault = "duplicate " + what + " " + std::to_string(*found);
        add(where.empty() ? Fault(fault) : Fault(where + ": " + fault));
    }

    Fault first;
};

// The key defaults to `id`; scenes pass another member for records that are told apart by a
// different number.
template <class T>
std::vector<int32_t> idsOf(const std::vector<T>& items, int32_t T::*key = &T::id)
{
    std::vector<int32_t> ids;
    for (const T& item : items) ids.push_back(item.*key);
    return ids;
}

// Whether every number in the value, however deep in lists and maps, is finite.
bool finiteValue(const Value& value, int depth = 0)
{
    // The limit also bounds the recursion. The value given by the caller has depth 0.
    if (depth > 64) return true; // deeper values are not written as they are anyway
    if (value.isDouble()) return std::isfinite(value.asDouble());
    if (auto list = value.list()) return std::all_of(list->begin(), list->end(), [&](const Value& v) { return finiteValue(v, depth + 1); });
    if (auto map = value.map()) return std::all_of(map->begin(), map->end(), [&](const auto& e) { return finiteValue(e.second, depth + 1); });
    // A TypedList is reached through as<TypedList>(), so it needs this branch of its own beside
    // plain lists. Values that are neither numbers with a fraction nor containers fall through and
    // pass.
    if (auto typed = value.as<TypedList>()) return std::all_of(typed->items.begin(), typed->items.end(), [&](const Value& v) { return finiteValue(v, depth + 1); });
    return true;
}

void checkSnippets(const std::string& where, const std::vector<Snippet>& snippets, Faults& faults)
{
    for (const Snippet& s : snippets) {
        for (const Property& p : s.properties) {
            if (!finiteValue(p.value)) faults.add(where + " behaviour " + std::to_string(s.id), "a value is not a finite number");
        }
    }
}

// Ids are compared within one kind, except for resources: resourceIds gathers several kinds into
// one list, so a sound and a sprite with the same id clash.
void checkGameIds(const Game& game, Faults& faults)
{
    faults.unique("", "resource", resourceIds(game));
    faults.unique("", "atlas", idsOf(game.atlases));
    faults.unique("", "group", idsOf(game.groups));
    faults.unique("", "shape", idsOf(game.shapes));
    faults.unique("", "scene", idsOf(game.scenes));
    std::vector<std::string> names;
    for (const auto& [name, value] : game.gameAttributes) {
        // Names are searched in the order listed, so the fault names the first attribute that
        // repeats an earlier one.
        if (std::find(names.begin(), names.end(), name) != names.end()) faults.add("duplicate attribute \"" + name + "\"");
        names.push_back(name);
        if (!finiteValue(value)) faults.add("attribute \"" + name + "\": the value is not a finite number");
    }
    faults.unique("", "behaviour", idsOf(game.behaviors));
    for (const BehaviorDef& b : game.behaviors) {
        for (const AttributeDef& a : b.attributes) {
            if (!finiteValue(a.defaultValue)) faults.add("behaviour " + std::to_string(b.id) + " field \"" + a.name + "\": the default is not a finite number");
        }
    }
}

void checkResources(const Game& game, Faults& faults)
{
    for (const Tileset& t : game.tilesets) {
        const std::string where = "tileset " + std::to_string(t.id);
        // Tile ids need to be unique within their tileset only, just as animation ids do within
        // their sprite and shape ids within their animation.
        faults.unique(where, "tile", idsOf(t.tiles));
        for (const Tile& tile : t.tiles) {
            if (!frameInSheet(t, tile.frames)) {
                faults.add(where + " tile " + std::to_string(tile.id), "frame " + std::to_string(tile.frames) + " is outside the sheet");
            }
        }
    }
    for (const Sprite& s : game.sprites) {
        const std::string where = "sprite " + std::to_string(s.id);
        faults.unique(where, "animation", idsOf(s.animations));
        for (const Animation& a : s.animations) {
            const std::string animation = where + " animation " + std::to_string(a.id);
            faults.unique(animation, "shape", idsOf(a.shapes));
            for (const AnimShape& shape : a.shapes) {
                const std::string place = animation + " shape " + std::to_string(shape.id);
                // The geometry is tested before the physics settings, so a shape with both faults
                // reports its geometry.
                faults.add(place, shapeFault(shape.shape));
                faults.finite(place, "a physics setting", {shape.density, shape.friction, shape.restitution});
            }
        }
    }
    // A game without an icon passes. One that names an icon must have the sprite and animation it
    // points to.
    if (game.icon && !iconAnimation(game)) {
        faults.add("icon", "sprite " + std::to_string(game.icon->sprite) + " has no animation " + std::to_string(game.icon->animation));
    }
    for (const ActorType& t : game.actorTypes) {
        faults.finite("actor type " + std::to_string(t.id), "a physics setting",
                      {t.angularDamping, t.linearDamping, t.friction, t.restitution, t.mass, t.inertia});
        checkSnippets("actor type " + std::to_string(t.id), t.snippets, faults);
    }
    for (const Sound& s : game.sounds) {
        faults.finite("sound " + std::to_string(s.id), "the tone", {s.frequency, s.sweepTo});
        // Each note is tested alone because an initializer_list cannot be built from a vector.
        for (double note : s.notes) faults.finite("sound " + std::to_string(s.id), "a note", {note});
    }
    for (const Background& b : game.backgrounds) {
        faults.finite("background " + std::to_string(b.id), "a parallax factor or velocity",
                      {b.xParallaxFactor, b.yParallaxFactor, b.xVelocity, b.yVelocity});
    }
    for (const CollisionShape& s : game.shapes) faults.add("shape " + std::to_string(s.id), outlineFault(s.points));
    for (const AutotileFormat& f : game.autotileFormats) {
        for (const Corners& c : f.corners) {
            // The four corners are joined into one test, so the message names the format and not
            // the corner.
            if (!isFinite(c.topLeft) || !isFinite(c.topRight) || !isFinite(c.bottomLeft) || !isFinite(c.bottomRight)) {
                faults.add("autotile format " + std::to_string(f.id), "a corner is not a finite number");
            }
        }
    }
}

// A region's record stores its width and height in whole pixels.
void checkRegion(const std::string& where, const Region& r, Faults& faults)
{
    faults.add(where, shapeFault(r.shape));
    // A double holds this limit exactly, so a coordinate of 2147483647 passes and 2147483648 does
    // not. A NaN coordinate compares false here, but shapeFault has already reported it for a
    // polygon.
    constexpr double LARGEST = std::numeric_limits<int32_t>::max();
    for (const Point& p : r.shape.points) {
        if (std::abs(p.x) > LARGEST || std::abs(p.y) > LARGEST) faults.add(where, "a point is beyond 2147483647 pixels");
    }
}

void checkScene(const Scene& s, Faults& faults)
{
    // Ids are unique within one scene; two scenes may both have a layer 0. The prefix tells the
    // messages apart.
    const std::string where = "scene " + std::to_string(s.id);
    faults.unique(where, "layer", idsOf(s.layers));
    // Placed actors are told apart by `aid`, which is also the number that the messages below
    // show.
    faults.unique(where, "actor", idsOf(s.actors, &ActorInstance::aid));
    faults.unique(where, "tiles for layer", idsOf(s.tileLayers, &TileLayer::layerID));
    faults.finite(where, "the gravity", {s.gravityX, s.gravityY});
    for (const Layer& l : s.layers) {
        faults.finite(where + " layer " + std::to_string(l.id), "a scroll factor", {l.scrollFactorX, l.scrollFactorY});
    }
    for (const ActorInstance& a : s.actors) {
        faults.finite(where + " actor " + std::to_string(a.aid), "the angle or scale", {a.angle, a.scaleX, a.scaleY});
        checkSnippets(where + " actor " + std::to_string(a.aid), a.snippets, faults);
    }
    checkSnippets(where, s.snippets, faults);
    for (const Joint& j : s.joints) {
        faults.finite(where + " joint " + std::to_string(j.id), "a joint setting",
                      {j.damping, j.frequency, j.lower, j.upper, j.torque, j.force, j.speed, j.x, j.y});
    }
    for (const Region& r : s.regions) checkRegion(where + " region " + std::to_string(r.id), r, faults);
    for (const TerrainRegion& r : s.terrainRegions) checkRegion(where + " terrain region " + std::to_string(r.id), r, faults);
    // Terrain wireframes have to be finite and nothing more: the rules on three points and on one
    // line are not applied to them.
    for (const Wireframe& w : s.terrain) {
        const bool numbers = isFinite(w.position) && std::all_of(w.points.begin(), w.points.end(), isFinite);
        if (!numbers) faults.add(where + " terrain", "a point is not a finite number");
    }
}

} // namespace

std::optional<std::string> checkGame(const Game& game)
{
    Faults faults;
    checkGameIds(game, faults);
    checkResources(game, faults);
    for (const Scene& s : game.scenes) checkScene(s, faults);
    return faults.first;
}

// The order matters: NaN would make the comparisons in onOneLine meaningless, and onOneLine reads
// the first point, which an empty list does not have.
std::optional<std::string> outlineFault(const std::vector<Point>& points)
{
    if (!std::all_of(points.begin(), points.end(), isFinite)) {
        return "a point of the shape is not a finite number";
    }
    if (points.size() < 3) return "a shape needs at least three points";
    if (onOneLine(points)) return "the points of the shape lie on one line";
    return std::nullopt;
}

std::optional<std::string> shapeFault(const Shape& shape)
{
    // A polygon is judged by its points alone, and its position and radius are not looked at. For
    // a circle it is the other way round.
    if (shape.kind == Shape::Kind::Polygon) return outlineFault(shape.points);
    if (!isFinite(shape.position) || !allFinite({shape.radius})) return "the circle is not made of finite numbers";
    // Refuses zero as well as negative radii.
    if (!(shape.radius > 0)) return "a circle needs a positive radius";
    return std::nullopt;
}

// Ids come in the order forEachResource visits the resources, with repeats kept, since
// checkGameIds looks for them in this list.
std::vector<int32_t> resourceIds(const Game& game)
{
    std::vector<int32_t> ids;
    forEachResource(game, [&ids](const char*, const Resource& r) { ids.push_back(r.id); });
    return ids;
}

// In 64 bits: a description may hold a sheet whose cell count is beyond int.
bool frameInSheet(const Tileset& tileset, int32_t frame)
{
    // Frames count from 0, so a sheet 4 across and 3 down has frames 0 to 11. The first factor is
    // widened before the multiplication: 70000 by 70000 is 4900000000, which would overflow an
    // int.
    return frame >= 0 && frame < int64_t{tileset.across} * tileset.down;
}

} // namespace tools::builder
