#pragma once

#include <cstdint>
#include <functional>
#include <random>

namespace zorvane::utils {

// The engine's one source of random numbers (screen shake, game logic). Tests seed it to make
// a run repeatable; a restart leaves it as it is.
class Random {
public:
    // Uniform in [0, 1).
    static double next();
    static void seed(uint64_t value);

    // For tests that need chosen draws: while set, every draw is `source()` instead of the
    // generator's (a value outside [0, 1) is clamped into it). An empty function puts the
    // generator back.
    static void setSource(std::function<double()> source);

private:
    static std::mt19937_64& generator();
    static std::function<double()>& source();
};

} // namespace zorvane::utils
