#pragma once
#include <box2d/box2d.h>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "zorvane/io/ShapeReader.h"
#include "zorvane/models/collision/Grid.h"
#include "zorvane/models/scene/CellTable.h"
#include "zorvane/models/scene/Tile.h"
#include "zorvane/models/scene/TileCells.h"

namespace zorvane::models::scene {

using ShapePtr = std::shared_ptr<b2Shape>;

// A terrain outline of the physics mode.
struct Wireframe {
    double x = 0.0, y = 0.0; // pixels
    double width = 0.0, height = 0.0; // metres
    io::EdgeChain shape;
    // The outline's simple-mode mask; the scene loader leaves it empty.
    std::shared_ptr<collision::Mask> shape2;
};

struct SimpleBounds {
    double x = 0.0, y = 0.0, width = 0.0, height = 0.0;
    bool operator==(const SimpleBounds&) const = default;
};

// A region as the scene file defines it: convex shapes in the physics mode, a box in the
// simple mode.
struct RegionDef {
    std::vector<ShapePtr> shapes;
    int32_t ID = 0;
    std::string name;
    double x = 0.0, y = 0.0; // pixels
    std::optional<int32_t> shapeID;
    std::optional<SimpleBounds> simpleBounds;
};

// A terrain region: shapes in both modes, a group and a fill colour.
struct TerrainDef {
    std::vector<ShapePtr> shapes;
    int32_t ID = 0;
    std::string name;
    double x = 0.0, y = 0.0; // metres
    int32_t groupID = 0;
    int32_t fillColor = 0;
};

// A joint between two placed actors, with the library's values as the scene gives them.
struct JointDef {
    enum class Kind { Stick, Hinge, Sliding };
    Kind kind = Kind::Stick;
    int32_t ID = 0;
    int32_t actor1 = 0; // element ids of the placed actors; actor2 -1 is the world's ground
    int32_t actor2 = 0;
    bool collideConnected = false;
    float dampingRatio = 0.0f; // stick
    float frequencyHz = 0.0f;  // stick
    bool enableLimit = false;  // hinge, sliding
    bool enableMotor = false;
    float lower = 0.0f; // hinge: angle; sliding: translation
    float upper = 0.0f;
    float maxMotor = 0.0f; // hinge: torque; sliding: force
    float motorSpeed = 0.0f;
    b2Vec2 axis{1.0f, 0.0f}; // sliding
};

// The tiles of one tile layer as the raw tile-layer file gives them, with the layer's
// collision grid. The display list's tile layer is built from it.
struct RawTileLayer {
    // Every cell empty.
    RawTileLayer(int32_t layerID, int32_t numCols, int32_t numRows)
        : layerID(layerID), numCols(numCols), numRows(numRows), cells(numCols, numRows), autotileData(numCols, numRows)
    {
    }
    // For a reader that writes every cell and its autotile value once, in order.
    RawTileLayer(int32_t layerID, int32_t numCols, int32_t numRows, TileCells::Unfilled unfilled)
        : layerID(layerID), numCols(numCols), numRows(numRows), cells(numCols, numRows, unfilled),
          autotileData(numCols, numRows, CellTable<int32_t>::Unfilled{})
    {
    }
    int32_t layerID;
    int32_t numCols;
    int32_t numRows;
    std::string name;
    TileCells cells;
    CellTable<int32_t> autotileData;
    std::shared_ptr<collision::Grid> grid; // null when the scene's sizes allow no grid

    TilePtr tileAt(int32_t row, int32_t col) const { return cells.tileAt(row, col); }
    void setTileAt(int32_t row, int32_t col, TilePtr tile)
    {
        if (!cells.contains(row, col)) return;
        cells.setTileAt(row, col, std::move(tile));
        autotileData[static_cast<size_t>(row)][static_cast<size_t>(col)] = 0;
    }
};

// A scene layer as the scene file defines it.
struct LayerDef {
    enum class Kind { Interactive, Background };
    Kind kind = Kind::Interactive;
    int32_t ID = 0;
    std::string name;
    int32_t order = 0;
    double scrollFactorX = 1.0, scrollFactorY = 1.0;
    double opacity = 1.0; // 0 to 1
    std::string blendMode;
    std::shared_ptr<RawTileLayer> tiles; // interactive layers
    int32_t resourceID = -1;             // background layers
    bool customScroll = false;
};

} // namespace zorvane::models::scene
