#pragma once

#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

namespace physics {

// The built-in collision groups. Groups 4 and above are the game's own.
inline constexpr int INHERIT_ID = -1000; // on a fixture or list member: the owner's group
inline constexpr int REGION_ID = -2;     // touches every group except terrain
inline constexpr int NO_COLLISION_ID = -1;
inline constexpr int PLAYER_ID = 0;
inline constexpr int TERRAIN_ID = 1;
inline constexpr int DOODAD_ID = 2;
inline constexpr int ACTOR_ID = 3;

// Which pairs of non-negative groups collide, as the game data lists them, and for each group
// the groups it collides with. Negative ids have no row: lookups with them answer false.
//
// One matrix is in force for the whole program (the game model installs it when it loads the
// game); the physics filter and the simple mode's mask lists read it.
class CollisionMatrix {
public:
    CollisionMatrix() = default;
    // size = highest group id + 1. Each pair makes both orders collide. With simpleMode every
    // group also lists the region group among its partners (the movement sweep steps against it).
    CollisionMatrix(int size, std::span<const std::pair<int, int>> pairs, bool simpleMode = false);

    int size() const { return count; }
    bool collides(int groupA, int groupB) const;
    // The groups this group collides with, in the order the pairs listed them; empty when none.
    const std::vector<int>& partnersOf(int group) const;

    static const CollisionMatrix& current();
    static void install(CollisionMatrix matrix);
    // Back to an empty matrix, in which nothing collides.
    static void resetStatics();

private:
    int count = 0;
    std::vector<bool> cells;
    std::unordered_map<int, std::vector<int>> partners;
};

} // namespace physics
