#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "mbs/io/MbsListBase.h"
#include "zorvane/io/AttributeValues.h"
#include "zorvane/io/ShapeReader.h"
#include "zorvane/io/mbs/scene/MbsScene.h"
#include "zorvane/lang/Object.h"
#include "zorvane/models/background/ImageBackground.h"
#include "zorvane/models/scene/ActorInstance.h"
#include "zorvane/models/scene/PlacedActors.h"
#include "zorvane/models/scene/SceneParts.h"

namespace zorvane::models {

// One scene's definition: read from its files on every entry into the scene, dropped when the
// engine leaves it.
class Scene : public lang::Object {
public:
    static constexpr int32_t MAX_VERTICES = 200;
    // Tile layers with more cells than this are refused (each cell costs memory up front).
    static constexpr int64_t MAX_CELLS = 4'000'000;

    Scene(int32_t ID, std::string name);

    int32_t ID;
    std::string name;
    int32_t sceneWidth = 0, sceneHeight = 0;
    int32_t tileWidth = 0, tileHeight = 0;
    double gravityX = 0.0, gravityY = 0.0;
    int32_t eventID = 0;
    std::shared_ptr<Resource> colorBackground; // a ColorBackground or GradientBackground
    std::map<int32_t, scene::LayerDef> layers;
    scene::PlacedActors actors;
    io::BehaviorValues behaviorValues;
    std::vector<int32_t> atlases;
    bool retainsAtlases = false;
    std::vector<scene::Wireframe> wireframes;
    std::map<int32_t, scene::JointDef> joints;
    std::map<int32_t, scene::RegionDef> regions;
    std::map<int32_t, scene::TerrainDef> terrainRegions;
    std::vector<scene::TilePtr> animatedTiles;
    bool loaded = false;
    int32_t currW = 0, currH = 0; // the polygon region being read

    int32_t getID() const { return ID; }
    // Reads "assets/data/scene-<ID>.mbs" and ".scn". A missing or unreadable scene file is
    // traced and leaves the scene empty.
    void load();
    void unload();

    // The raw tile-layer file (big-endian); the scene's sizes must be set.
    std::map<int32_t, std::shared_ptr<scene::RawTileLayer>> readRawLayers(const std::vector<uint8_t>& bytes,
                                                                         int32_t count);

private:
    void readScene(io::mbs::scene::MbsScene& record);
    void readJoints(::mbs::io::MbsDynamicList& list);
    void readRegions(::mbs::io::MbsListOf<io::mbs::scene::physics::MbsRegion>& list);
    void readTerrainRegions(::mbs::io::MbsListOf<io::mbs::scene::physics::MbsTerrainRegion>& list);
    void readWireframes(::mbs::io::MbsListOf<io::mbs::shape::MbsWireframe>& list);
    void readAllLayers(::mbs::io::MbsDynamicList& list, std::map<int32_t, std::shared_ptr<scene::RawTileLayer>>& raw);
    void readAtlases(::mbs::io::MbsIntList& list);
    // The convex pieces of a polygon region (metres), or one circle; `bounds` gets its box.
    // With decompose false (simple-mode regions) only the bounds are read: no pieces, no traces.
    std::vector<scene::ShapePtr> regionShapes(const ::mbs::io::MbsDynamic& shape, scene::SimpleBounds& bounds,
                                              bool decompose = true);
    void addPolygonPiece(const std::vector<io::ShapePoint>& piece, std::vector<scene::ShapePtr>& into);
    bool gridSizesValid() const;
};

using ScenePtr = std::shared_ptr<Scene>;

} // namespace zorvane::models
