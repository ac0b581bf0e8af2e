#pragma once

#include "scripts/frontend/MenuSupport.h"

#include "scripts/GameIds.h"
#include "zorvane/lang/ClassRegistry.h"
#include "zorvane/models/Actor.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace scripts::terrain {

// How one kind of piece of a burst looks as it flies: it grows to `grow` on both axes over 2 s,
// elastically or linearly, and fades to nothing over the same 2 s when `fade` is set. An elastic
// growth bounces at its end, or with `bounceFirst` at its start.
struct PieceLook {
    int32_t type = 0;
    double grow = 1.5;
    bool elastic = false;
    bool fade = false;
    bool bounceFirst = false;
};

// The burst's standard pieces: fragments that grow to 1.5 linearly, dust puffs that grow to 3.0
// with a bounce while they fade.
constexpr PieceLook fragment(int32_t type) { return {.type = type, .grow = 1.5}; }
inline constexpr PieceLook DUST = {.type = DUST_TYPE, .grow = 3.0, .elastic = true, .fade = true};

// The four burst attributes a bursting script carries. `direction` is the script's own field
// ("Direction", or "Direction 2" where "Direction" means a facing): it holds the angle of the
// piece being made, so afterwards the last piece's.
struct BurstSpeeds {
    double& direction;
    double offset;   // pixels from the burst point to each piece's centre
    double minimum;  // base speed
    double maximum;  // range of the random extra speed
};

// A piece of `type` at (0, 0) on the layer of `source`, or null (traced) when the type is not in
// the game data.
menu::ActorRef makePiece(int32_t type, const zorvane::models::Actor& source);

// Sends a piece off along `degrees` at `speed`, starts its tweens, and lets the engine recycle
// it once it has left the screen. A mirrored piece (`xSign` -1) grows mirrored.
void fling(zorvane::models::Actor& piece, double degrees, double speed, const PieceLook& look, double xSign = 1);

// Whether each piece of a burst draws its own angle, or takes the one `direction` holds (the
// last piece's before it), so that all of them leave from one point along one line.
enum class PieceAngles { Drawn, Held };

// `count` pieces flung from the burst point (x, y), one after the other: each draws its angle
// (a whole number of degrees from 0 to 360, both included) and then its speed factor, is placed
// with its centre `offset` pixels from the point along that angle, and flies off along it at
// minimum + factor x maximum. With `report`, each fragment is told to the level controller as a
// `FragmentEvent` once it is on its way.
void burst(const zorvane::models::Actor& source, double x, double y, const PieceLook& look, int count,
           const BurstSpeeds& speeds, bool report = false, PieceAngles angles = PieceAngles::Drawn);

// The standard burst from the actor's centre: `fragments` fragments of `fragmentType` (12 unless
// given), then 6 dust puffs.
void standardBurst(const zorvane::models::Actor& source, int32_t fragmentType, const BurstSpeeds& speeds,
                   int fragments = 12);

// Degrees to radians with the factor the engine's own velocity uses.
double radians(double degrees);

} // namespace scripts::terrain

namespace scripts::terrain {

// The four burst attributes as a script carries them ("Direction", "Offset", "Minimum Speed",
// "Maximum Speed"), with the defaults every bursting script starts from.
struct BurstAttributes {
    double _Direction = 0;
    double _Offset = 6;
    double _MinimumSpeed = 5;
    double _MaximumSpeed = 10;

    BurstSpeeds speeds() { return {_Direction, _Offset, _MinimumSpeed, _MaximumSpeed}; }
    // Their display names in a script's name map.
    static void name(std::unordered_map<std::string, std::string>& nameMap);
};

template <class T>
void registerBurstAttributes(zorvane::lang::ClassBuilder<T>& builder)
{
    builder ZV_FIELD(T, _Direction) ZV_FIELD(T, _Offset) ZV_FIELD(T, _MinimumSpeed) ZV_FIELD(T, _MaximumSpeed);
}

} // namespace scripts::terrain
