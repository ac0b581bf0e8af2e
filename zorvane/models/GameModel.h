#pragma once
#include <box2d/box2d.h>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "physics/CollisionMatrix.h"
#include "zorvane/io/mbs/game/MbsGame.h"
#include "zorvane/lang/ValueMap.h"
#include "zorvane/models/Atlas.h"
#include "zorvane/models/scene/AutotileFormat.h"

namespace zorvane::models {

class Scene;

struct GroupDef {
    int32_t ID;
    std::string name;
};

// Two groups that collide; both directions are meant.
struct CollisionGroupDef {
    int32_t group1;
    int32_t group2;
};

// The game-wide definition: groups and which collide, tile collision shapes, atlases, autotile
// formats, the initial game attributes and the list of scenes. Built once from the game file.
class GameModel {
public:
    static constexpr int32_t INHERIT_ID = physics::INHERIT_ID;
    static constexpr int32_t REGION_ID = physics::REGION_ID;
    static constexpr int32_t PLAYER_ID = physics::PLAYER_ID;
    static constexpr int32_t TERRAIN_ID = physics::TERRAIN_ID;
    static constexpr int32_t DOODAD_ID = physics::DOODAD_ID;
    static constexpr int32_t ACTOR_ID = physics::ACTOR_ID;

    // Builds the model on first use (opening the data catalogue when needed) and installs its
    // collision matrix as the one in force.
    static GameModel& get();
    static bool isBuilt() { return instance != nullptr; }
    // The model, built now when the data catalogue is open and it is not built yet; null
    // without a catalogue, while the model is being built (something its construction decodes
    // asks for it: the instance is stored only once it is whole), or when building fails.
    static GameModel* tryGet();
    // The atlas of that id of the model (built on demand, see tryGet); null for an unknown id.
    static Atlas* findAtlas(int32_t atlasID);
    static void resetStatics();
    // The matrix of the built model (the physics filter's copy is CollisionMatrix::current).
    static const physics::CollisionMatrix& collisionMap() { return physics::CollisionMatrix::current(); }
    static lang::MapPtr readGameAttributes(io::mbs::game::MbsGame& game);
    // The groups a group was paired with in the built model's data (every pair, also groups
    // outside the matrix); null before the model is built or for a group in no pair.
    static const std::vector<int32_t>* collideTypesOf(int32_t group);

    // Reads a game file's root; a missing root gives the built-in groups and nothing else.
    explicit GameModel(io::mbs::game::MbsGame* game);
    ~GameModel();

    void loadScenes();

    std::vector<GroupDef> groups;
    std::map<int32_t, std::vector<int32_t>> groupsCollidesWith;
    std::vector<CollisionGroupDef> collisionGroups;
    lang::MapPtr gameAttributes;
    std::map<int32_t, b2PolygonShape> shapes; // tile collision shapes, metres
    std::map<int32_t, Atlas> atlases;
    std::map<int32_t, std::shared_ptr<Scene>> scenes;
    std::map<int32_t, scene::AutotileFormatPtr> autotileFormats;

    static std::map<int32_t, b2PolygonShape> readShapes(io::mbs::game::MbsGame& game);
    static std::map<int32_t, Atlas> readAtlases(io::mbs::game::MbsGame& game);
    static std::map<int32_t, scene::AutotileFormatPtr> readAutotileFormats(io::mbs::game::MbsGame& game);
    static std::vector<GroupDef> readGroups(io::mbs::game::MbsGame& game);
    static std::vector<CollisionGroupDef> readCollisionGroups(io::mbs::game::MbsGame& game);

private:
    void buildCollisionMap();

    static inline std::unique_ptr<GameModel> instance;
    static inline bool building = false;
};

} // namespace zorvane::models
