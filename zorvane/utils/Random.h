#pragma once

#include <cstdint>
#include <functional>
#include <random>

namespace zorvane::utils {

// The engine's one source of random numbers (screen shake, bursts, game logic). Tests seed it to
// make a run repeatable, or hand it a source of their own to check exact results against known
// draws; a restart leaves it as it is.
class Random {
public:
    // Uniform in [0, 1).
    static double next();
    static void seed(uint64_t value);

    // Draws come from `source` instead of the generator until reset(); each call of `source`
    // gives one draw, which must lie in [0, 1) (a draw outside is held inside it).
    static void useSource(std::function<double()> source);
    // Back to the seeded generator.
    static void reset();

private:
    static std::mt19937_64& generator();
    static std::function<double()>& source();
};

} // namespace zorvane::utils
