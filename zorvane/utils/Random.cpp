#include "zorvane/utils/Random.h"

namespace zorvane::utils {

std::mt19937_64& Random::generator()
{
    static std::mt19937_64 engine{std::random_device{}()};
    return engine;
}

double Random::next()
{
    // 53 random bits over 2^53: every value below 1, evenly spaced.
    return static_cast<double>(generator()() >> 11) * 0x1.0p-53;
}

void Random::seed(uint64_t value) { generator().seed(value); }

} // namespace zorvane::utils
