#pragma once
#include "zorvane/io/AbstractReader.h"
#include "zorvane/io/mbs/scene/MbsTile.h"
#include "zorvane/models/scene/Tileset.h"

namespace zorvane::io {

class TilesetReader : public AbstractReader {
public:
    // Tile ids above this are refused: the tile list is indexed by id.
    static constexpr int32_t MAX_TILE_ID = 65535;

    bool accepts(std::string_view recordTypeName) const override { return recordTypeName == "MbsTileset"; }
    models::ResourcePtr read(::mbs::core::MbsObject& record) const override;
    static models::scene::TilePtr readTile(mbs::scene::MbsTile& record, models::scene::Tileset& tileset);
};

} // namespace zorvane::io
