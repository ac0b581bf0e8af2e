#pragma once

#include "scripts/frontend/MenuSupport.h"

#include "zorvane/behavior/ScriptActor.h"
#include "zorvane/lang/Value.h"
#include "zorvane/models/Actor.h"

#include <cstdint>
#include <memory>
#include <numbers>
#include <string>

namespace physics {
class BodyOwner;
}

// What the hero, the tappable blocks and the level controller share beyond the menus' helpers.
namespace scripts::level {

using menu::ActorRef;

inline constexpr const char* LEVEL_BEHAVIOR = "LevelBehavior";
inline constexpr const char* PLAYER_BEHAVIOR = "PlayerBehavior";
inline constexpr int PLAYERS_GROUP = 0;
inline constexpr int TILESET = 6;
inline constexpr int SOLID_TILE = 0;
inline constexpr const char* COLLISION_LAYER = "Collision";

// The actor behind one side of a collision record, or null (a tile, a region, terrain).
ActorRef actorOf(physics::BodyOwner* owner);
// Neither null, dead nor recycled.
bool live(const ActorRef& actor);
// The group id of an actor, or a number no group has.
int32_t groupOf(const ActorRef& actor);
int32_t typeOf(const ActorRef& actor);

// A medium (style 1) or light (style 0) impact, when the haptic setting allows it.
inline double radians(double degrees) { return degrees * std::numbers::pi / 180; }

// A recycled actor of the type on the front layer, at the origin.
ActorRef onFront(int32_t type);

void impactHaptic(int32_t style);

// Slow motion for `ms`: the logic step becomes `step` ms (40 unless given) and comes back to 10 once the latest
// slow motion asked for has run its time. The restore is keyed to that latest request, so a
// second hit-stop inside the first is not cut short by the first one's end. It is bound to no
// actor: the block or enemy that asked may break and die within the time, and a restore that
// died with it would leave the whole level slow. A scene load puts the step back to 10 as
// well, so a restore lost with its scene never leaves the menus slow.
void hitStop(double ms, int step = 40);

// Puts tile 0 of tileset 6 at a cell of the "Collision" layer, or takes the cell's tile.
void putSolidTile(int32_t row, int32_t col);
void removeSolidTile(int32_t row, int32_t col);

// Destroys every fixture of the actor's body, from the first of its list to the last, when it is
// in the normal physics mode: it then takes part in no contact.
void destroyFixtures(zorvane::models::Actor& actor);

// The lists of the actors of group 0 that are alive, in the group's order.
std::vector<ActorRef> liveHeroes();

// The butterflies' four-type cycle: the type at `place` (0 or less 371, 1 377, 2 373, any other
// 375), `place` stepping on to 1, 2, 3 and back to 0.
int nextButterflyType(double& place);
// One butterfly of `type` sent across the view from its top-left corner (x, y) on the layer
// "Top01": always simulated, on top of its layer, "Moving", 100 to 120 percent of its size,
// drifting up or down a little; from the right edge it is mirrored and flies left, else right.
// Null when it cannot be made.
ActorRef releaseButterfly(int type, double x, double y, bool fromRight);

} // namespace scripts::level
