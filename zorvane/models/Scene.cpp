/*
 * Turns a scene's two data files into plain definitions kept in the scene's own fields. load
 * empties the content, opens the .mbs record and hands it to readScene, which calls a reader for
 * each kind of content. The order matters: actors are read before the joints that are checked
 * against them, and the grids of the .scn file before the layer records that take them over.
 * Regions and terrain share regionShapes, which passes the outline's size to addPolygonPiece
 * through currW and currH. A placement, joint or atlas entry that names something unknown is
 * traced and left out, and the rest still loads.
 */
#include "zorvane/models/Scene.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <sstream>
#include <unordered_map>

#include "mbs/core/MbsError.h"
#include "zorvane/Data.h"
#include "zorvane/io/Assets.h"
#include "zorvane/io/mbs/Typedefs.h"
#include "zorvane/io/mbs/scene/layers/MbsColorBackground.h"
#include "zorvane/io/mbs/scene/layers/MbsGradientBackground.h"
#include "zorvane/io/mbs/scene/layers/MbsImageBackground.h"
#include "zorvane/io/mbs/scene/layers/MbsInteractiveLayer.h"
#include "zorvane/io/mbs/scene/physics/MbsHingeJoint.h"
#include "zorvane/io/mbs/scene/physics/MbsSlidingJoint.h"
#include "zorvane/io/mbs/scene/physics/MbsStickJoint.h"
#include "zorvane/io/mbs/shape/MbsCircle.h"
#include "zorvane/io/mbs/shape/MbsPolyRegion.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/Engine.h"
#include "zorvane/models/GameModel.h"
#include "zorvane/utils/PolyDecompBayazit.h"

namespace zorvane::models {

// Not a using-directive: the scene records have a namespace named physics of their own.
namespace scenembs = io::mbs::scene;
using ::mbs::io::viewOf;

namespace {

// Gives the corners on one line for the trace, as in "(x=0, y=0),(x=32, y=0)"; an empty list gives
// an empty string.
std::string pointsText(const std::vector<io::ShapePoint>& points)
{
    std::ostringstream text;
    for (size_t i = 0; i < points.size(); ++i) text << (i ? "," : "") << "(x=" << points[i].x << ", y=" << points[i].y << ")";
    return text.str();
}

// The actor types looked up during one load. A scene places few types many times, mostly in
// runs of one type, so the last answer is checked before the table.
class ActorTypes {
public:
    // Null when the catalogue has no actor type of that ID.
    const actor::ActorTypePtr& get(int32_t actorID)
    {
        // last is tested first because lastID starts at 0, which would otherwise match a request
        // for type 0 before anything was looked up.
        if (last && lastID == actorID) return *last;
        auto known = types.find(actorID);
        // A miss is stored as null too, so an unknown ID, or a resource that is no actor type, is
        // looked up in the catalogue once however many placements name it.
        if (known == types.end())
            known = types.emplace(actorID, std::dynamic_pointer_cast<actor::ActorType>(Data::get().resources.get(actorID))).first;
        lastID = actorID;
        last = &known->second; // map entries stay put when the table grows
        return *last;
    }

private:
    std::unordered_map<int32_t, actor::ActorTypePtr> types;
    int32_t lastID = 0;
    const actor::ActorTypePtr* last = nullptr; // an entry of `types`
};

// Appends the placement to `into`, which has room for it; a placement of an unknown actor type is
// traced and left out.
void readPlacement(scenembs::MbsActorInstance& r, int32_t sceneID, ActorTypes& types, std::vector<scene::ActorInstance>& into)
{
    const int32_t elementID = r.getAid();
    const int32_t actorID = r.getId();
    const actor::ActorTypePtr& type = types.get(actorID);
    if (!type) {
        lang::trace("Error: placed actor " + std::to_string(elementID) + " in scene " + std::to_string(sceneID) +
                    " names actor type " + std::to_string(actorID) + ", which doesn't exist; it is left out.");
        return;
    }
    double scaleX = r.getScaleX();
    double scaleY = r.getScaleY();
    // A zero on either axis resets both, so a stored (0, 2) becomes (1, 1), not (1, 2).
    if (scaleX == 0.0 || scaleY == 0.0) scaleX = scaleY = 1.0;
    const double rawAngle = r.getAngle();
    // The fraction is cut off toward zero: 45.9 gives 45 and -45.9 gives -45. NaN, infinity and
    // values too large for 32 bits become 0, because casting those to an integer is undefined.
    const int32_t angle = std::isfinite(rawAngle) && std::abs(rawAngle) < 2147483647.0 ? static_cast<int32_t>(rawAngle) : 0;
    const bool customized = r.getCustomized();
    // readScene reserves one slot for each record, so adding a placement never moves the ones
    // already in the vector.
    assert(into.size() < into.capacity());
    // The placement's group is its type's: the stored one is not used.
    scene::ActorInstance& instance = into.emplace_back(elementID, r.getX(), r.getY(), scaleX, scaleY, r.getZ(),
                                                       r.getOrderInLayer(), angle, type->groupID, actorID, std::nullopt,
                                                       customized, type);
    if (customized) instance.behaviorValues = io::AttributeValues::readBehaviors(r.getSnippets());
}

} // namespace

Scene::Scene(int32_t ID, std::string name) : ID(ID), name(std::move(name)) {}

// The scene's sizes, gravity and atlas list are not touched here; they keep their last values
// until readScene writes them again.
void Scene::unload()
{
    colorBackground.reset();
    layers.clear();
    actors.clear();
    behaviorValues.clear();
    wireframes.clear();
    joints.clear();
    regions.clear();
    terrainRegions.clear();
    animatedTiles.clear();
    loaded = false;
}

// Can be called again: unloading first keeps old entries from mixing with new ones. Both early
// returns leave the scene without content and loaded false, and so does an exception on the way,
// since the flag is set only after readScene has come back.
void Scene::load()
{
    unload();
    const std::string base = "assets/data/scene-" + std::to_string(ID);
    auto bytes = io::Assets::bytes(base + ".mbs");
    if (!bytes) {
        lang::trace("Error: the scene file " + base + ".mbs is missing; scene " + std::to_string(ID) + " is empty.");
        return;
    }
    ::mbs::io::MbsReader reader(io::mbs::Typedefs::get(), false, true);
    reader.readData(std::move(*bytes));
    auto record = viewOf<scenembs::MbsScene>(reader.getRoot());
    if (!record) {
        lang::trace("Error: the scene file " + base + ".mbs holds no scene; scene " + std::to_string(ID) + " is empty.");
        return;
    }
    readScene(*record);
    loaded = true;
}

void Scene::readScene(scenembs::MbsScene& scene)
{
    const int32_t depth = scene.getDepth();
    sceneWidth = scene.getWidth();
    sceneHeight = scene.getHeight();
    tileWidth = scene.getTileWidth();
    tileHeight = scene.getTileHeight();
    gravityX = scene.getGravityX();
    gravityY = scene.getGravityY();

    auto& records = scene.getActorInstances();
    ActorTypes types;
    std::vector<scene::ActorInstance> placed;
    // A negative length is raised to 0, since converting it to size_t would ask for an enormous
    // block.
    placed.reserve(static_cast<size_t>(std::max(records.length(), 0)));
    for (int32_t i = 0; i < records.length(); ++i) readPlacement(records.getNextObject(), ID, types, placed);
    actors.assign(std::move(placed));
    behaviorValues = io::AttributeValues::readBehaviors(scene.getSnippets());
    // The scene's event behaviour is stored beside the others under its ID as text, with no
    // attribute values: 12 becomes the entry "12", replacing one already there. A negative ID
    // means there is none.
    if (const int32_t event = scene.getEventSnippetID(); event >= 0)
        behaviorValues[std::to_string(event)] = std::make_shared<behavior::BehaviorInstance>(event, lang::makeMap());
    // Needs actors to be filled, because each joint's actor IDs are looked up there.
    readJoints(scene.getJoints());
    readRegions(scene.getRegions());
    readTerrainRegions(scene.getTerrainRegions());
    readWireframes(scene.getTerrain());

    // Keyed by layer ID, which is how readAllLayers pairs grids with layer records. It stays empty
    // when the file is missing, and the interactive layers then get empty grids.
    std::map<int32_t, std::shared_ptr<scene::RawTileLayer>> raw;
    const std::string rawPath = "assets/data/scene-" + std::to_string(ID) + ".scn";
    if (auto rawBytes = io::Assets::bytes(rawPath)) {
        raw = readRawLayers(*rawBytes, depth);
    } else {
        lang::trace("Error: the tile-layer file " + rawPath + " is missing; the scene's tile layers are empty.");
    }
    readAllLayers(scene.getLayers(), raw);

    retainsAtlases = scene.getRetainAtlases();
    // Cleared even when the scene retains atlases, so that entries of an earlier load don't
    // linger; such a scene lists none.
    atlases.clear();
    if (!retainsAtlases) readAtlases(scene.getAtlasMembers());
}

void Scene::readJoints(::mbs::io::MbsDynamicList& list)
{
    for (int32_t i = 0; i < list.length(); ++i) {
        auto value = list.readObject();
        auto joint = viewOf<scenembs::physics::MbsJoint>(value);
        scene::JointDef def;
        // The record's concrete type picks the kind. If value is no joint at all, joint is null,
        // all three casts fail and the last branch skips it, so joint can be used without a check
        // after the branches.
        if (auto stick = std::dynamic_pointer_cast<scenembs::physics::MbsStickJoint>(joint)) {
            def.kind = scene::JointDef::Kind::Stick;
            def.dampingRatio = static_cast<float>(stick->getDamping());
            def.frequencyHz = static_cast<float>(stick->getFrequency());
        } else if (auto hinge = std::dynamic_pointer_cast<scenembs::physics::MbsHingeJoint>(joint)) {
            def.kind = scene::JointDef::Kind::Hinge;
            def.enableLimit = hinge->getLimit();
            def.enableMotor = hinge->getMotor();
            def.lower = static_cast<float>(hinge->getLower());
            def.upper = static_cast<float>(hinge->getUpper());
            // A hinge's torque and a sliding joint's force share maxMotor; kind tells which of the
            // two it holds.
            def.maxMotor = static_cast<float>(hinge->getTorque());
            def.motorSpeed = static_cast<float>(hinge->getSpeed());
        } else if (auto sliding = std::dynamic_pointer_cast<scenembs::physics::MbsSlidingJoint>(joint)) {
            def.kind = scene::JointDef::Kind::Sliding;
            def.enableLimit = sliding->getLimit();
            def.enableMotor = sliding->getMotor();
            def.lower = static_cast<float>(sliding->getLower());
            def.upper = static_cast<float>(sliding->getUpper());
            def.maxMotor = static_cast<float>(sliding->getForce());
            def.motorSpeed = static_cast<float>(sliding->getSpeed());
            def.axis.Set(static_cast<float>(sliding->getX()), static_cast<float>(sliding->getY()));
        } else {
            // Viewed again as a plain object, because joint may be null here and the message wants
            // the record's type name.
            auto view = viewOf<::mbs::core::MbsObject>(value);
            lang::trace("Error: unsuppported joint type: " +
                        (view && view->getMbsType() ? view->getMbsType()->getName() : std::string("none")));
            continue;
        }
        def.ID = joint->getId();
        def.actor1 = joint->getActor1();
        def.actor2 = joint->getActor2();
        def.collideConnected = joint->getCollide();
        const bool first = actors.contains(def.actor1);
        // -1 is accepted as the second actor without a lookup; the first actor has no such
        // exception.
        const bool second = def.actor2 == -1 || actors.contains(def.actor2);
        if (!first || !second) {
            // Names the first actor if that one is missing, even when the second is missing as
            // well.
            lang::trace("Error: joint " + std::to_string(def.ID) + " joins actor " +
                        std::to_string(first ? def.actor2 : def.actor1) + ", which is not in the scene; it is left out.");
            continue;
        }
        // The engine would destroy the earlier joint when the later one takes its ID.
        if (joints.count(def.ID) > 0)
            lang::trace("Error: joint " + std::to_string(def.ID) + " is defined twice; the later one is kept.");
        joints[def.ID] = def;
    }
}

// Adds one convex piece as one or more polygons. currW and currH must already hold the size of the
// whole outline; regionShapes sets them before it decomposes.
void Scene::addPolygonPiece(const std::vector<io::ShapePoint>& piece, std::vector<scene::ShapePtr>& into)
{
    lang::trace("THE POLY: " + pointsText(piece));
    lang::trace(std::to_string(currW) + ", " + std::to_string(currH));
    // A convex piece with more corners than a physics polygon holds is cut into a fan from its
    // first corner: each part is convex, and together they cover the piece.
    const size_t most = b2_maxPolygonVertices;
    // Each part takes the first corner and up to most - 1 corners from start on; stepping by most
    // - 2 makes neighbouring parts share an edge. With a limit of 8, corners 0 to 9 give the parts
    // 0 to 7 and then 0, 7, 8, 9. A piece of fewer than three corners gives none.
    for (size_t start = 1; start + 1 < piece.size(); start += most - 2) {
        std::vector<io::ShapePoint> part{piece.front()};
        for (size_t i = start; i < piece.size() && part.size() < most; ++i) part.push_back(piece[i]);
        auto made = io::ShapeReader::createPolygon("MbsPolyRegion", part, currW, currH);
        // Any result other than a polygon shape is dropped, and the remaining parts are still
        // tried.
        if (auto* polygon = std::get_if<b2PolygonShape>(&made)) into.push_back(std::make_shared<b2PolygonShape>(*polygon));
        if (piece.size() <= most) break;
    }
}

// Returns the physics shapes and writes the surrounding box to bounds. A polygon with decompose
// false yields only its box. A shape of neither kind yields no shapes and leaves bounds as the
// caller passed it.
std::vector<scene::ShapePtr> Scene::regionShapes(const ::mbs::io::MbsDynamic& shape, scene::SimpleBounds& bounds,
                                                 bool decompose)
{
    std::vector<scene::ShapePtr> shapes;
    if (auto polygon = viewOf<io::mbs::shape::MbsPolyRegion>(shape)) {
        currW = polygon->getWidth();
        currH = polygon->getHeight();
        bounds = {0.0, 0.0, double(currW), double(currH)};
        if (!decompose) return shapes;
        std::vector<utils::PolyPoint> outline;
        for (const io::ShapePoint& p : io::ShapeReader::readPoints(polygon->getPoints())) outline.push_back({p.x, p.y});
        // Physics polygons must be convex, so a concave outline is split into convex pieces, and
        // the callback turns each into shapes.
        utils::PolyDecompBayazit(std::move(outline)).decompose([&](const utils::PolyDecompBayazit& piece) {
            std::vector<io::ShapePoint> points;
            for (const utils::PolyPoint& p : piece.points) points.push_back({p.x, p.y});
            addPolygonPiece(points, shapes);
        });
    } else if (auto circle = viewOf<io::mbs::shape::MbsCircle>(shape)) {
        const double r = circle->getRadius();
        // The box of a circle is its diameter: radius 15 gives 30 x 30.
        bounds = {0.0, 0.0, 2 * r, 2 * r};
        auto made = std::make_shared<b2CircleShape>();
        // Only the shape is in physics units; bounds keeps the record's units.
        made->m_radius = static_cast<float>(Engine::toPhysicalUnits(r));
        shapes.push_back(made);
    } else {
        lang::trace("Error: a region of scene " + std::to_string(ID) + " has no polygon or circle shape.");
    }
    return shapes;
}

// Positions are kept as stored, unlike in readTerrainRegions, which converts them to physical
// units. A later region with the same ID replaces the earlier one without a trace.
void Scene::readRegions(::mbs::io::MbsListOf<scenembs::physics::MbsRegion>& list)
{
    for (int32_t i = 0; i < list.length(); ++i) {
        auto& r = list.getNextObject();
        scene::RegionDef def;
        def.ID = r.getId();
        def.name = r.getName();
        def.x = r.getX();
        def.y = r.getY();
        scene::SimpleBounds bounds;
        // Without physics only the box is needed, so polygons are not decomposed; a circle still
        // returns its shape, which is then ignored.
        auto shapes = regionShapes(r.getShape(), bounds, !Engine::NO_PHYSICS);
        if (Engine::NO_PHYSICS) {
            def.shapeID = 0;
            def.simpleBounds = bounds;
        } else {
            def.shapes = std::move(shapes);
        }
        regions[def.ID] = std::move(def);
    }
}

void Scene::readTerrainRegions(::mbs::io::MbsListOf<scenembs::physics::MbsTerrainRegion>& list)
{
    for (int32_t i = 0; i < list.length(); ++i) {
        auto& r = list.getNextObject();
        scene::TerrainDef def;
        def.ID = r.getId();
        def.name = r.getName();
        def.groupID = r.getGroupID();
        def.x = Engine::toPhysicalUnits(r.getX());
        def.y = Engine::toPhysicalUnits(r.getY());
        def.fillColor = r.getColor();
        scene::SimpleBounds bounds;
        // regionShapes needs somewhere to write the box, but terrain keeps only the shapes.
        def.shapes = regionShapes(r.getShape(), bounds);
        terrainRegions[def.ID] = std::move(def);
    }
}

void Scene::readWireframes(::mbs::io::MbsListOf<io::mbs::shape::MbsWireframe>& list)
{
    // The list then stays empty, as unload left it.
    if (Engine::NO_PHYSICS) return;
    for (int32_t i = 0; i < list.length(); ++i) {
        auto& r = list.getNextObject();
        auto& position = r.getPosition();
        scene::Wireframe wireframe;
        wireframe.x = position.getX();
        wireframe.y = position.getY();
        auto made = io::ShapeReader::createPolygon("MbsWireframe", io::ShapeReader::readPoints(r.getPoints()));
        auto* chain = std::get_if<io::EdgeChain>(&made);
        // Any other result means there is no usable outline, so this wireframe is skipped and the
        // rest are read.
        if (!chain) continue; // traced by the shape reader
        wireframe.width = chain->width;
        wireframe.height = chain->height;
        wireframe.shape = std::move(*chain);
        wireframes.push_back(std::move(wireframe));
    }
}

// Sorts the records by type. Colour and gradient records set the single colorBackground, so the
// last one wins, and they get no entry in layers. Interactive and image layers are stored by ID;
// other records are passed over.
void Scene::readAllLayers(::mbs::io::MbsDynamicList& list, std::map<int32_t, std::shared_ptr<scene::RawTileLayer>>& raw)
{
    for (int32_t i = 0; i < list.length(); ++i) {
        auto value = list.readObject();
        if (auto color = viewOf<scenembs::layers::MbsColorBackground>(value)) {
            colorBackground = std::make_shared<background::ColorBackground>(color->getColor());
            continue;
        }
        if (auto gradient = viewOf<scenembs::layers::MbsGradientBackground>(value)) {
            colorBackground = std::make_shared<background::GradientBackground>(gradient->getColor1(), gradient->getColor2());
            continue;
        }
        auto layer = viewOf<scenembs::layers::MbsLayer>(value);
        if (!layer) continue;
        scene::LayerDef def;
        def.ID = layer->getId();
        def.name = layer->getName();
        def.order = layer->getOrder();
        def.scrollFactorX = layer->getScrollFactorX();
        def.scrollFactorY = layer->getScrollFactorY();
        // Stored as a percentage: 75 becomes 0.75.
        def.opacity = layer->getOpacity() / 100.0;
        def.blendMode = layer->getBlendmode();
        if (std::dynamic_pointer_cast<scenembs::layers::MbsInteractiveLayer>(layer)) {
            def.kind = scene::LayerDef::Kind::Interactive;
            if (auto found = raw.find(def.ID); found != raw.end()) {
                // The grid is shared with raw, not copied, so the name set below goes to that same
                // object.
                def.tiles = found->second;
            } else {
                // An empty grid stands in, because the name is set on it below. Only whole tiles
                // count: a scene 650 wide with tiles of 32 gets 20 columns, and the last 10 pixels
                // get none. Sizes that fail the check give a 0 x 0 grid.
                const bool sized = gridSizesValid();
                def.tiles = std::make_shared<scene::RawTileLayer>(def.ID, sized ? sceneWidth / tileWidth : 0,
                                                                  sized ? sceneHeight / tileHeight : 0);
            }
            def.tiles->name = def.name;
        } else if (auto image = std::dynamic_pointer_cast<scenembs::layers::MbsImageBackground>(layer)) {
            def.kind = scene::LayerDef::Kind::Background;
            def.resourceID = image->getResourceID();
            def.customScroll = image->getCustomScroll();
        } else {
            continue;
        }
        layers[def.ID] = std::move(def);
    }
}

void Scene::readAtlases(::mbs::io::MbsIntList& list)
{
    for (int32_t i = 0; i < list.length(); ++i) {
        const int32_t id = list.readInt();
        const Atlas* atlas = GameModel::findAtlas(id);
        if (!atlas) {
            lang::trace("Error: scene " + std::to_string(ID) + " needs atlas " + std::to_string(id) +
                        ", which doesn't exist; it is left out.");
            continue;
        }
        // An atlas marked for all scenes is not listed, so the list holds only those this scene
        // asks for beyond them.
        if (!atlas->allScenes) atlases.push_back(id);
    }
}

bool Scene::gridSizesValid() const
{
    // Tested first, because a tile size of 0 would divide by zero in the next step.
    if (sceneWidth <= 0 || sceneHeight <= 0 || tileWidth <= 0 || tileHeight <= 0) return false;
    // Multiplied in 64 bits: 100000 by 100000 tiles make 10000000000 cells, more than an int32_t
    // holds. A tile wider or taller than the scene gives 0 cells, which is refused as well.
    const int64_t cells = int64_t(sceneWidth / tileWidth) * int64_t(sceneHeight / tileHeight);
    return cells > 0 && cells <= MAX_CELLS;
}

} // namespace zorvane::models
