#pragma once

#include <cstdint>
#include <random>

namespace zorvane::utils {

// The engine's one source of random numbers (screen shake, game logic). Tests seed it to make
// a run repeatable; a restart leaves it as it is.
class Random {
public:
    // Uniform in [0, 1).
    static double next();
    static void seed(uint64_t value);

private:
    static std::mt19937_64& generator();
};

} // namespace zorvane::utils
