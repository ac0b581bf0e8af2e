// scene-<id>.mbs: one MbsScene record with its layers, placed actors, joints, regions and terrain.
#include <memory>

#include "mbs/io/MbsDynamicHelper.h"
#include "mbs/io/MbsWriter.h"
#include "tools/builder/DataFiles.h"
#include "tools/builder/RecordWriting.h"
#include "zorvane/io/mbs/Typedefs.h"
#include "zorvane/io/mbs/scene/MbsScene.h"
#include "zorvane/io/mbs/scene/layers/MbsColorBackground.h"
#include "zorvane/io/mbs/scene/layers/MbsGradientBackground.h"
#include "zorvane/io/mbs/scene/layers/MbsImageBackground.h"
#include "zorvane/io/mbs/scene/layers/MbsInteractiveLayer.h"
#include "zorvane/io/mbs/scene/physics/MbsHingeJoint.h"
#include "zorvane/io/mbs/scene/physics/MbsSlidingJoint.h"
#include "zorvane/io/mbs/scene/physics/MbsStickJoint.h"

namespace tools::builder {

namespace views = zorvane::io::mbs;
namespace layers = zorvane::io::mbs::scene::layers;
namespace physics = zorvane::io::mbs::scene::physics;

namespace {

// The record type follows from whether a second colour is given: both colours go into a gradient
// record, one colour into a plain colour record. Both setters take signed 32-bit values, so the
// casts keep the bits and change just the reading: opaque black 0xFF000000 is stored as -16777216.
std::shared_ptr<mbs::core::MbsObject> backgroundRecord(mbs::io::MbsIO& data, const SceneColour& colour)
{
    if (colour.color2) {
        auto record = std::make_shared<layers::MbsGradientBackground>(data);
        record->allocateNew();
        record->setColor1(static_cast<int32_t>(colour.color1));
        record->setColor2(static_cast<int32_t>(*colour.color2));
        return record;
    }
    auto record = std::make_shared<layers::MbsColorBackground>(data);
    record->allocateNew();
    record->setColor(static_cast<int32_t>(colour.color1));
    return record;
}

// Works in two stages. The branch makes the concrete record, allocates it and sets the fields that
// belong to that kind; the fields shared by both kinds are then set through the common base
// pointer. A new shared field belongs below the branch, a new kind-specific one inside it.
std::shared_ptr<mbs::core::MbsObject> layerRecord(mbs::io::MbsIO& data, const Layer& l)
{
    std::shared_ptr<layers::MbsLayer> record;
    if (l.kind == Layer::Kind::Interactive) {
        auto interactive = std::make_shared<layers::MbsInteractiveLayer>(data);
        interactive->allocateNew();
        interactive->setColor(l.color);
        record = interactive;
    } else {
        // Any kind other than Interactive ends up here, so a further Layer::Kind would be written
        // as an image background unless it gets its own branch.
        auto image = std::make_shared<layers::MbsImageBackground>(data);
        image->allocateNew();
        image->setResourceID(l.resourceID);
        image->setCustomScroll(l.customScroll);
        record = image;
    }
    record->setId(l.id);
    record->setName(l.name);
    record->setOrder(l.order);
    record->setOpacity(l.opacity);
    record->setBlendmode(l.blendmode);
    record->setScrollFactorX(l.scrollFactorX);
    record->setScrollFactorY(l.scrollFactorY);
    record->setVisible(l.visible);
    record->setLocked(l.locked);
    return record;
}

// The source reader fills every numeric option of a joint whatever its kind, and this method
// decides which of them reach the file: torque is written for a hinge alone, force and the axis
// (x, y) for a sliding joint alone. A stick joint with torque=5 therefore loses that value here.
std::shared_ptr<mbs::core::MbsObject> jointRecord(mbs::io::MbsIO& data, const Joint& j)
{
    std::shared_ptr<physics::MbsJoint> record;
    if (j.kind == Joint::Kind::Stick) {
        auto stick = std::make_shared<physics::MbsStickJoint>(data);
        stick->allocateNew();
        stick->setDamping(j.damping);
        stick->setFrequency(j.frequency);
        record = stick;
    } else if (j.kind == Joint::Kind::Hinge) {
        auto hinge = std::make_shared<physics::MbsHingeJoint>(data);
        hinge->allocateNew();
        hinge->setLimit(j.limit);
        hinge->setMotor(j.motor);
        hinge->setLower(j.lower);
        hinge->setUpper(j.upper);
        hinge->setTorque(j.torque);
        hinge->setSpeed(j.speed);
        record = hinge;
    } else {
        // This is the fallback branch: a joint that is neither stick nor hinge is written as
        // sliding.
        auto sliding = std::make_shared<physics::MbsSlidingJoint>(data);
        sliding->allocateNew();
        sliding->setLimit(j.limit);
        sliding->setMotor(j.motor);
        sliding->setLower(j.lower);
        sliding->setUpper(j.upper);
        sliding->setForce(j.force);
        sliding->setSpeed(j.speed);
        sliding->setX(j.x);
        sliding->setY(j.y);
        record = sliding;
    }
    record->setId(j.id);
    record->setName(j.name);
    record->setActor1(j.actor1);
    record->setActor2(j.actor2);
    record->setCollide(j.collide);
    return record;
}

// Serves plain regions and terrain regions alike; sceneFile adds the group ID of a terrain region
// after this returns. The fields set here must therefore be ones both kinds have.
void writeRegion(physics::MbsRegion& view, const Region& r)
{
    view.setColor(r.color);
    view.setId(r.id);
    view.setName(r.name);
    writeShapeSlot(view.getMbs(), slotOf(view, physics::MbsRegion::shape), r.shape, PolygonRecord::PolyRegion);
    view.setX(r.x);
    view.setY(r.y);
}

void writeActors(views::scene::MbsScene& root, const std::vector<ActorInstance>& actors)
{
    // The list is created with its final length, and the loop then takes one object from it per
    // actor. The two counts must stay equal, so an actor to be left out has to be dropped before
    // this line, not skipped in the loop.
    auto& list = root.createActorInstances(lengthOf(actors.size()));
    for (const ActorInstance& a : actors) {
        auto& view = list.getNextObject();
        view.setAngle(a.angle);
        view.setAid(a.aid);
        view.setCustomized(a.customized);
        view.setGroupID(a.groupID);
        // The record's ID is that of the actor type; the number that tells this placed actor from
        // others, and that joints refer to, is the aid set above.
        view.setId(a.type);
        view.setName(a.name);
        view.setScaleX(a.scaleX);
        view.setScaleY(a.scaleY);
        view.setX(a.x);
        view.setY(a.y);
        // Z holds the ID of the layer, not its position in the list or its drawing order. The
        // place among actors of the same layer goes into orderInLayer.
        view.setZ(a.layer);
        view.setOrderInLayer(a.orderInLayer);
        writeSnippets(view.createSnippets(lengthOf(a.snippets.size())), a.snippets);
    }
}

// Puts the scene background and the layers into one list, which is why entries are whole records
// passed to writeObject: their types differ from one entry to the next.
void writeLayers(mbs::io::MbsIO& data, views::scene::MbsScene& root, const Scene& s)
{
    // The background takes a slot of its own, so a scene with a background and two layers needs a
    // list of three.
    auto& list = root.createLayers(lengthOf(s.layers.size() + (s.background ? 1 : 0)));
    // The background goes in ahead of the layers. They follow in the order the scene holds them,
    // without sorting by their order field.
    if (s.background) list.writeObject(backgroundRecord(data, *s.background));
    for (const Layer& l : s.layers) list.writeObject(layerRecord(data, l));
}

} // namespace

// Fills one root record from the scene and returns the finished bytes. Every nested record is
// built against the same writer, and the lists are made with their full length before they are
// filled.
std::vector<uint8_t> sceneFile(const Scene& s)
{
    mbs::io::MbsWriter writer(views::Typedefs::get());
    auto root = std::make_shared<views::scene::MbsScene>(writer);
    root->allocateNew();
    root->setRetainAtlases(s.retainAtlases);
    // Of the tile layers just their number is stored in this record; their cells are not written
    // here.
    root->setDepth(lengthOf(s.tileLayers.size()));
    root->setDescription(s.description);
    root->setEventSnippetID(s.eventSnippetID);
    // Zero stands for "no extended size given" and falls back to the scene's own size: height 480
    // with extendedHeight 0 writes 480, with extendedHeight 600 it writes 600.
    root->setExtendedHeight(s.extendedHeight ? s.extendedHeight : s.height);
    root->setExtendedWidth(s.extendedWidth ? s.extendedWidth : s.width);
    root->setExtendedX(s.extendedX);
    root->setExtendedY(s.extendedY);
    root->setFormat(s.format);
    root->setGravityX(s.gravityX);
    root->setGravityY(s.gravityY);
    root->setHeight(s.height);
    root->setId(s.id);
    root->setName(s.name);
    root->setRevision(s.revision);
    root->setSavecount(s.savecount);
    root->setTileDepth(s.tileDepth);
    root->setTileHeight(s.tileHeight);
    root->setTileWidth(s.tileWidth);
    root->setType(s.type);
    root->setWidth(s.width);
    writeActors(*root, s.actors);
    writeInts(root->createAtlasMembers(lengthOf(s.atlasMembers.size())), s.atlasMembers);
    writeLayers(writer, *root, s);
    auto& joints = root->createJoints(lengthOf(s.joints.size()));
    // Joints come as separately built records because their type varies, whereas regions share one
    // type and can be filled in place.
    for (const Joint& j : s.joints) joints.writeObject(jointRecord(writer, j));
    auto& regions = root->createRegions(lengthOf(s.regions.size()));
    for (const Region& r : s.regions) writeRegion(regions.getNextObject(), r);
    writeSnippets(root->createSnippets(lengthOf(s.snippets.size())), s.snippets);
    auto& terrain = root->createTerrain(lengthOf(s.terrain.size()));
    for (const Wireframe& w : s.terrain) {
        auto& view = terrain.getNextObject();
        writePoint(view.getPosition(), w.position);
        writePoints(view.createPoints(lengthOf(w.points.size())), w.points);
    }
    auto& terrainRegions = root->createTerrainRegions(lengthOf(s.terrainRegions.size()));
    for (const TerrainRegion& r : s.terrainRegions) {
        auto& view = terrainRegions.getNextObject();
        writeRegion(view, r);
        view.setGroupID(r.groupID);
    }
    // The root is handed to the writer once all its lists are filled, and toBytes comes last
    // because it returns the result.
    writer.setRoot(std::shared_ptr<mbs::core::MbsObject>(root));
    return writer.toBytes();
}

} // namespace tools::builder
