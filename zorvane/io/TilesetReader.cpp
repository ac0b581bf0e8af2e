/*
 * Decodes a tileset record into a Tileset whose tile list is indexed by tile id. read starts with
 * an empty list, takes the tile records one after another, has readTile decode each usable one and
 * stores the result at its id. readTile looks up the autotile format in the game model, so a
 * format that the model does not hold leaves the tile without one. Graphics of an active atlas are
 * loaded last, when the tiles are in place.
 */
#include "zorvane/io/TilesetReader.h"

#include "zorvane/io/Durations.h"
#include "zorvane/io/mbs/scene/MbsTileset.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/GameModel.h"

namespace zorvane::io {

using models::scene::Tileset;

models::ResourcePtr TilesetReader::read(::mbs::core::MbsObject& record) const
{
    // The cast is unchecked, so a caller must first have matched the record's type name through
    // accepts.
    auto& r = static_cast<mbs::scene::MbsTileset&>(record);
    auto tileset = std::make_shared<Tileset>(r.getId(), r.getAtlasID(), r.getName(), r.getAcross(), r.getDown(),
                                             r.getTileWidth(), r.getTileHeight(), r.getReadableImages(),
                                             std::vector<models::scene::TilePtr>());
    if (tileset->framesAcross <= 0)
        lang::trace("Error: tileset " + tileset->sID + " has " + std::to_string(tileset->framesAcross) +
                    " frames across; its tiles all show its first frame.");
    auto& tiles = r.getTiles();
    for (int32_t i = 0; i < tiles.length(); ++i) {
        // getNextObject takes no index, so it has to run once per pass, also for a tile that is
        // then skipped.
        auto& tileRecord = tiles.getNextObject();
        const int32_t id = tileRecord.getId();
        if (id < 0) continue;
        if (id > MAX_TILE_ID) {
            lang::trace("Error: tileset " + tileset->sID + " has a tile with the id " + std::to_string(id) +
                        "; it is skipped.");
            continue;
        }
        auto tile = readTile(tileRecord, *tileset);
        // Ids may come in any order and with gaps: a first tile with id 5 makes the list 6 long
        // and leaves slots 0 to 4 null. A repeated id replaces the earlier tile.
        if (static_cast<size_t>(id) >= tileset->tiles.size()) tileset->tiles.resize(static_cast<size_t>(id) + 1);
        tileset->tiles[static_cast<size_t>(id)] = std::move(tile);
    }
    if (tileset->isAtlasActive()) tileset->loadGraphics();
    return tileset;
}

models::scene::TilePtr TilesetReader::readTile(mbs::scene::MbsTile& record, Tileset& tileset)
{
    const int32_t id = record.getId();
    const int32_t collision = record.getCollision();
    std::string metadata = record.getMetadata();
    const int32_t frame = record.getFrames();
    auto durations = std::make_shared<const std::vector<int32_t>>(readDurations(record.getDurations()));
    models::scene::AutotileFormatPtr format;
    // Asking builds the game model when a tileset is decoded before it.
    if (const int32_t formatID = record.getAutotile(); formatID != -1) {
        if (models::GameModel* model = models::GameModel::tryGet()) {
            auto& formats = model->autotileFormats;
            if (auto found = formats.find(formatID); found != formats.end()) format = found->second;
        }
    }
    std::optional<std::map<int32_t, int32_t>> mergeSet;
    // An empty list leaves mergeSet without a value, which differs from holding an empty map. The
    // map serves as a set, so duplicates collapse: 3, 7, 3 gives 3 to 3 and 7 to 7.
    auto& merge = record.getAutotileMerge();
    if (merge.length() > 0) {
        mergeSet.emplace();
        for (int32_t i = 0; i < merge.length(); ++i) {
            const int32_t other = merge.readInt();
            (*mergeSet)[other] = other;
        }
    }
    return std::make_shared<models::scene::Tile>(id, collision, metadata, frame, durations, format, mergeSet, &tileset);
}

} // namespace zorvane::io
