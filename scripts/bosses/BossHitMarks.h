#pragma once

#include <cstdint>

namespace scripts::bosses {

// The row of marks a boss arena shows, one a hit its boss takes in the fight: an actor of this
// type placed in the arena's scene, whose forms "Hits0", "Hits1", ... show that many of its
// marks put out. The bosses whose own looks do not change once a hit (the wing boss, the final
// boss) set it from their hit count, so the row counts what the fight really has.
inline constexpr int32_t BOSS_HIT_MARKS_TYPE = 800;

// The arena's row shows `taken` hits: the form "Hits<taken>" on the last live actor of the marks
// type. A count below 0 shows none taken and one beyond what the row holds leaves it as it is
// (the form is missing); an arena without the row (a bench) shows nothing.
void showHitsTaken(double taken);

} // namespace scripts::bosses
