#pragma once

#include <array>
#include <cstddef>

namespace scripts::bosses::wing {

// Where one decor actor of the wing boss scene goes when the boss is beaten: its placed id,
// the target of its top-left corner in scene pixels and the seconds it takes.
struct DecorMove {
    int id;
    double x, y;
    double seconds;
};

// The decor gathering, by placed id (119 to 227 but for 145, 163 and 199, which stay).
inline constexpr std::size_t DECOR_MOVES = 106;
extern const std::array<DecorMove, DECOR_MOVES> DECOR_GATHERING;

} // namespace scripts::bosses::wing
