// The game-wide data files: game.mbs, scenes.mbs and behaviors.mbs.
#include <memory>

#include "mbs/io/MbsWriter.h"
#include "tools/builder/DataFiles.h"
#include "tools/builder/RecordWriting.h"
#include "zorvane/io/mbs/Typedefs.h"
#include "zorvane/io/mbs/game/MbsGame.h"
#include "zorvane/io/mbs/scene/MbsSceneHeader.h"
#include "zorvane/io/mbs/snippet/MbsSnippetDef.h"

namespace tools::builder {

namespace views = zorvane::io::mbs;

namespace {

// Fills the root's autotile list, one record per format in the vector's order. Each list is
// created at its full length before its records are taken, so every created slot needs exactly one
// getNextObject call: a loop that skipped an entry would leave a slot unfilled.
void writeAutotileFormats(views::game::MbsGame& root, const std::vector<AutotileFormat>& formats)
{
    auto& list = root.createAutotileFormats(lengthOf(formats.size()));
    for (const AutotileFormat& f : formats) {
        auto& format = list.getNextObject();
        format.setId(f.id);
        format.setName(f.name);
        format.setAcross(f.across);
        format.setDown(f.down);
        auto& corners = format.createCorners(lengthOf(f.corners.size()));
        for (const Corners& c : f.corners) {
            auto& record = corners.getNextObject();
            // The four corner points are parts of the corner record itself, so they are fetched
            // with getters and filled in place, where lists have to be created first.
            writePoint(record.getTopLeft(), c.topLeft);
            writePoint(record.getTopRight(), c.topRight);
            writePoint(record.getBottomLeft(), c.bottomLeft);
            writePoint(record.getBottomRight(), c.bottomRight);
        }
        // Flags get a length of their own; nothing here ties it to the number of corners.
        writeInts(format.createFlags(lengthOf(f.flags.size())), f.flags);
    }
}

} // namespace

// Builds game.mbs in memory around a single root object: each vector becomes a list hanging from
// that root, and an empty vector still gets a list of length 0. Resources, scenes and behaviours
// are not part of these bytes. Nothing is validated here, so a description built in code should
// pass checkGame first.
std::vector<uint8_t> gameFile(const Game& game)
{
    mbs::io::MbsWriter writer(views::Typedefs::get());
    auto root = std::make_shared<views::game::MbsGame>(writer);
    root->allocateNew();

    auto& shapes = root->createShapes(lengthOf(game.shapes.size()));
    for (const CollisionShape& s : game.shapes) {
        auto& shape = shapes.getNextObject();
        shape.setId(s.id);
        writePoints(shape.createPoints(lengthOf(s.points.size())), s.points);
    }
    auto& atlases = root->createAtlases(lengthOf(game.atlases.size()));
    for (const Atlas& a : game.atlases) {
        auto& atlas = atlases.getNextObject();
        atlas.setId(a.id);
        atlas.setName(a.name);
        writeInts(atlas.createMembers(lengthOf(a.members.size())), a.members);
        atlas.setAllScenes(a.allScenes);
    }
    writeAutotileFormats(*root, game.autotileFormats);
    auto& groups = root->createGroups(lengthOf(game.groups.size()));
    for (const CollisionGroup& g : game.groups) {
        auto& group = groups.getNextObject();
        group.setId(g.id);
        group.setName(g.name);
    }
    auto& pairs = root->createCgroups(lengthOf(game.cgroups.size()));
    for (const CollisionPair& p : game.cgroups) {
        auto& pair = pairs.getNextObject();
        pair.setGroup1(p.group1);
        pair.setGroup2(p.group2);
    }
    auto& attributes = root->createGameAttributes(lengthOf(game.gameAttributes.size()));
    // Attributes are a vector of pairs, not a map, so they keep their order and a key given twice
    // is written twice.
    for (const auto& [key, value] : game.gameAttributes) {
        auto& element = attributes.getNextObject();
        element.setKey(key);
        // A Value can hold different types, so it goes through the writer into the element's slot
        // rather than through a typed setter like the key.
        writeValueSlot(writer, slotOf(element, views::snippet::MbsMapElement::value), value);
    }
    // The root has to be set before toBytes is called.
    writer.setRoot(std::shared_ptr<mbs::core::MbsObject>(root));
    return writer.toBytes();
}

// Lists the scenes by id, name and description only, in the order of game.scenes. The root is a
// list here, not an object: three scenes give a root list of three headers.
std::vector<uint8_t> sceneListFile(const Game& game)
{
    mbs::io::MbsWriter writer(views::Typedefs::get());
    mbs::io::MbsListOf<views::scene::MbsSceneHeader> list(writer);
    // The list is allocated at its final length and made the root first; the loop then fills the
    // records in place.
    writer.setRootList(list.allocateNew(lengthOf(game.scenes.size())));
    for (const Scene& s : game.scenes) {
        auto& header = list.getNextObject();
        header.setId(s.id);
        header.setName(s.name);
        header.setDescription(s.description);
    }
    return writer.toBytes();
}

// Writes every behaviour definition with its attributes nested inside, again under a root list.
std::vector<uint8_t> behaviorFile(const Game& game)
{
    mbs::io::MbsWriter writer(views::Typedefs::get());
    mbs::io::MbsListOf<views::snippet::MbsSnippetDef> list(writer);
    writer.setRootList(list.allocateNew(lengthOf(game.behaviors.size())));
    for (const BehaviorDef& b : game.behaviors) {
        auto& def = list.getNextObject();
        def.setAttachedEvent(b.attachedEvent);
        // An actorID or sceneID left at its default is written as -1.
        def.setActorID(b.actorID);
        def.setClassname(b.classname);
        def.setDescription(b.description);
        def.setDesign(b.design);
        def.setDrawOrder(b.drawOrder);
        def.setId(b.id);
        def.setName(b.name);
        def.setPackageName(b.packageName);
        def.setSceneID(b.sceneID);
        def.setType(b.type);
        auto& attributes = def.createAttributes(lengthOf(b.attributes.size()));
        for (const AttributeDef& a : b.attributes) {
            auto& attribute = attributes.getNextObject();
            attribute.setType(a.type);
            writeValueSlot(writer, slotOf(attribute, views::snippet::MbsAttributeDef::defaultValue), a.defaultValue);
            attribute.setDescription(a.description);
            attribute.setDropdown(a.dropdown);
            attribute.setFullname(a.fullname);
            attribute.setHidden(a.hidden);
            attribute.setId(a.id);
            attribute.setName(a.name);
            attribute.setOrder(a.order);
        }
        // BehaviorDef has no blocks or events, so both lists are created empty in each record.
        def.createBlocks(0);
        def.createEvents(0);
    }
    return writer.toBytes();
}

} // namespace tools::builder
