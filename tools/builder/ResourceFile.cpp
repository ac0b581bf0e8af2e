// resources.mbs: a root list of dynamic slots, each pointing at one resource record.
#include <algorithm>
#include <functional>
#include <memory>

#include "mbs/io/MbsDynamicHelper.h"
#include "mbs/io/MbsWriter.h"
#include "tools/builder/DataFiles.h"
#include "tools/builder/RecordWriting.h"
#include "zorvane/io/mbs/MbsBackground.h"
#include "zorvane/io/mbs/MbsFont.h"
#include "zorvane/io/mbs/MbsMusic.h"
#include "zorvane/io/mbs/Typedefs.h"
#include "zorvane/io/mbs/actortype/MbsActorType.h"
#include "zorvane/io/mbs/actortype/MbsSprite.h"
#include "zorvane/io/mbs/scene/MbsTileset.h"

namespace tools::builder {

namespace views = zorvane::io::mbs;
using mbs::io::addressPlus;

namespace {

// Fills the fields that every kind of resource shares. The record must already be allocated, as
// the setters write at its address.
void writeResource(views::MbsResource& record, const Resource& r)
{
    record.setAtlasID(r.atlasID);
    record.setDescription(r.description);
    record.setId(r.id);
    record.setName(r.name);
}

// Like the other record makers here, allocates the record first, fills it through its view and
// returns the view as the common base type, so that resourceFile() can link any kind in the same
// way.
std::shared_ptr<mbs::core::MbsObject> backgroundRecord(mbs::io::MbsIO& data, const Background& b)
{
    auto record = std::make_shared<views::MbsBackground>(data);
    record->allocateNew();
    writeResource(*record, b);
    record->setReadableImages(b.readableImages);
    // The list is created at the length of the vector that fills it; numFrames is stored
    // separately and is not checked against it here.
    writeInts(record->createDurations(lengthOf(b.durations.size())), b.durations);
    record->setHeight(b.height);
    record->setNumFrames(b.numFrames);
    record->setRepeats(b.repeats);
    record->setResized(b.resized);
    record->setWidth(b.width);
    record->setXParallaxFactor(b.xParallaxFactor);
    record->setXVelocity(b.xVelocity);
    record->setYParallaxFactor(b.yParallaxFactor);
    record->setYVelocity(b.yVelocity);
    return record;
}

std::shared_ptr<mbs::core::MbsObject> soundRecord(mbs::io::MbsIO& data, const Sound& s)
{
    auto record = std::make_shared<views::MbsMusic>(data);
    record->allocateNew();
    writeResource(*record, s);
    record->setLoop(s.loop);
    record->setPan(s.pan);
    record->setStream(s.stream);
    record->setType(s.type);
    record->setVolume(s.volume);
    return record;
}

std::shared_ptr<mbs::core::MbsObject> tilesetRecord(mbs::io::MbsIO& data, const Tileset& t)
{
    auto record = std::make_shared<views::scene::MbsTileset>(data);
    record->allocateNew();
    writeResource(*record, t);
    record->setAcross(t.across);
    record->setDown(t.down);
    record->setReadableImages(t.readableImages);
    record->setTileWidth(t.tileWidth);
    record->setTileHeight(t.tileHeight);
    auto& tiles = record->createTiles(lengthOf(t.tiles.size()));
    for (const Tile& tile : t.tiles) {
        // The view moves on to the next tile at each call, so both nested lists of a tile are
        // written before the loop comes round.
        auto& view = tiles.getNextObject();
        view.setCollision(tile.collision);
        view.setMetadata(tile.metadata);
        writeInts(view.createDurations(lengthOf(tile.durations.size())), tile.durations);
        view.setFrames(tile.frames);
        view.setId(tile.id);
        view.setOrder(tile.order);
        view.setAutotile(tile.autotile);
        writeInts(view.createAutotileMerge(lengthOf(tile.autotileMerge.size())), tile.autotileMerge);
    }
    return record;
}

std::shared_ptr<mbs::core::MbsObject> actorTypeRecord(mbs::io::MbsIO& data, const ActorType& a)
{
    auto record = std::make_shared<views::actortype::MbsActorType>(data);
    record->allocateNew();
    writeResource(*record, a);
    record->setAngularDamping(a.angularDamping);
    record->setAutoScale(a.autoScale);
    record->setBodyType(a.bodyType);
    record->setContinuous(a.continuous);
    record->setEventSnippetID(a.eventSnippetID);
    record->setFixedRotation(a.fixedRotation);
    record->setFriction(a.friction);
    record->setGroupID(a.groupID);
    record->setIgnoreGravity(a.ignoreGravity);
    record->setInertia(a.inertia);
    record->setLinearDamping(a.linearDamping);
    record->setMass(a.mass);
    record->setPausable(a.pausable);
    record->setPhysicsMode(a.physicsMode);
    record->setRestitution(a.restitution);
    record->setSprite(a.sprite);
    record->setIsStatic(a.isStatic);
    // The list gets its length here and writeSnippets() fills it, one element per placement.
    writeSnippets(record->createSnippets(lengthOf(a.snippets.size())), a.snippets);
    return record;
}

// Writes the sprite with its animations and their collision shapes nested inside. The sprite's own
// size is that of a single frame, while each animation keeps the size of its whole strip.
std::shared_ptr<mbs::core::MbsObject> spriteRecord(mbs::io::MbsIO& data, const Sprite& s)
{
    auto record = std::make_shared<views::actortype::MbsSprite>(data);
    record->allocateNew();
    writeResource(*record, s);
    record->setDefaultAnimation(s.defaultAnimation);
    record->setReadableImages(s.readableImages);
    for (const Animation& a : s.animations) {
        // Only the default animation sets the sprite's size; when no animation has that id,
        // neither setter is called.
        if (a.id != s.defaultAnimation) continue;
        // The strip's width over its frames across: 96 pixels in 3 columns give 32. A count of
        // zero or less is taken as 1, which avoids a division by zero and leaves the full width.
        record->setWidth(a.width / (a.across > 0 ? a.across : 1));
        record->setHeight(a.height / (a.down > 0 ? a.down : 1));
    }
    auto& animations = record->createAnimations(lengthOf(s.animations.size()));
    for (const Animation& a : s.animations) {
        auto& view = animations.getNextObject();
        view.setAcross(a.across);
        view.setDown(a.down);
        writeInts(view.createDurations(lengthOf(a.durations.size())), a.durations);
        view.setHeight(a.height);
        view.setId(a.id);
        view.setLoop(a.loop);
        view.setName(a.name);
        view.setNumFrames(a.numFrames);
        view.setOriginX(a.originX);
        view.setOriginY(a.originY);
        view.setSync(a.sync);
        view.setVersion(a.version);
        view.setWidth(a.width);
        auto& shapes = view.createShapes(lengthOf(a.shapes.size()));
        for (const AnimShape& shape : a.shapes) {
            auto& sv = shapes.getNextObject();
            // The shape field is a dynamic slot inside the element, so it is filled by address and
            // not through a setter. Animation shapes use the plain polygon record, which carries
            // no bounding size.
            writeShapeSlot(data, slotOf(sv, views::actortype::MbsAnimShape::shape), shape.shape, PolygonRecord::Polygon);
            sv.setDensity(shape.density);
            sv.setFriction(shape.friction);
            sv.setGroupID(shape.groupID);
            sv.setId(shape.id);
            sv.setName(shape.name);
            sv.setRestitution(shape.restitution);
            sv.setSensor(shape.sensor);
        }
    }
    return record;
}

std::shared_ptr<mbs::core::MbsObject> fontRecord(mbs::io::MbsIO& data, const Font& f)
{
    auto record = std::make_shared<views::MbsFont>(data);
    record->allocateNew();
    writeResource(*record, f);
    record->setAlphabet(f.alphabet);
    record->setReadableImages(f.readableImages);
    // The one size in the description serves as both the height and the row height.
    record->setHeight(f.size);
    record->setOffsets("");
    record->setPrerendered(f.prerendered);
    record->setRowHeight(f.size);
    return record;
}

using RecordMaker = std::function<std::shared_ptr<mbs::core::MbsObject>(mbs::io::MbsIO&)>;

// A resource waiting to be written: its id, to sort by, and the call that writes its record.
// Putting off the writing lets resources of different kinds be sorted together before any record
// is allocated.
struct PendingRecord {
    int32_t id = 0;
    RecordMaker make;
};

// Queues one kind of resource. The closure keeps a reference to the item, not a copy, so `items`
// must outlive `pending` and must not be resized in between; resourceFile() meets this by taking
// them from the game it holds for the whole call.
template <class T>
void add(std::vector<PendingRecord>& pending, const std::vector<T>& items,
         std::shared_ptr<mbs::core::MbsObject> (*make)(mbs::io::MbsIO&, const T&))
{
    for (const T& item : items)
        pending.push_back({item.id, [&item, make](mbs::io::MbsIO& data) { return make(data, item); }});
}

// Resources named in `order` first, in its order; the rest keep their kind order after them.
void applyOrder(std::vector<PendingRecord>& pending, const std::vector<int32_t>& order)
{
    // The position of the id in `order`, or order.size() when it is not there. With order {7, 3},
    // id 7 ranks 0, id 3 ranks 1 and any other id 2, which puts the unnamed ones last. An id
    // listed twice counts at its first place.
    auto rank = [&order](int32_t id) {
        auto found = std::find(order.begin(), order.end(), id);
        return static_cast<std::size_t>(found - order.begin());
    };
    // The sort has to be stable: all unnamed resources share one rank, and only stability keeps
    // them in the order they were queued.
    std::stable_sort(pending.begin(), pending.end(),
                     [&rank](const PendingRecord& a, const PendingRecord& b) { return rank(a.id) < rank(b.id); });
}

} // namespace

// Queues the resources kind by kind, sorts them, then writes the records and returns the bytes.
// The order of the add() calls is the kind order that resources not named in game.resourceOrder
// keep, so moving a call changes the file.
std::vector<uint8_t> resourceFile(const Game& game)
{
    std::vector<PendingRecord> pending;
    add(pending, game.backgrounds, backgroundRecord);
    add(pending, game.sounds, soundRecord);
    add(pending, game.tilesets, tilesetRecord);
    add(pending, game.actorTypes, actorTypeRecord);
    add(pending, game.sprites, spriteRecord);
    add(pending, game.fonts, fontRecord);
    applyOrder(pending, game.resourceOrder);

    mbs::io::MbsWriter writer(views::Typedefs::get());
    mbs::io::MbsDynamicList list(writer);
    // Allocated once the queue is complete, with one slot per resource; a game without resources
    // gets an empty root list.
    const int32_t block = list.allocateNew(lengthOf(pending.size()));
    writer.setRootList(block);
    for (std::size_t i = 0; i < pending.size(); ++i) {
        // Making the record writes it and everything nested in it into the writer; the returned
        // view then tells the slot what to point at. Slots follow the sorted order, the first at
        // block + 8 and the third at block + 24.
        auto record = pending[i].make(writer);
        mbs::io::MbsDynamicHelper::writeDynamic(writer, addressPlus(block, 8 + lengthOf(i) * 8), record);
    }
    return writer.toBytes();
}

} // namespace tools::builder
