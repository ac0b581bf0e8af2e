#include "zorvane/utils/Random.h"

#include <cmath>
#include <utility>

namespace zorvane::utils {

std::mt19937_64& Random::generator()
{
    static std::mt19937_64 engine{std::random_device{}()};
    return engine;
}

std::function<double()>& Random::source()
{
    static std::function<double()> chosen;
    return chosen;
}

double Random::next()
{
    if (const auto& own = source()) {
        const double draw = own();
        // Callers count on [0, 1): floor(r * n) must stay below n.
        if (!(draw >= 0)) return 0;
        return draw < 1 ? draw : std::nextafter(1.0, 0.0);
    }
    // 53 random bits over 2^53: every value below 1, evenly spaced.
    return static_cast<double>(generator()() >> 11) * 0x1.0p-53;
}

void Random::seed(uint64_t value) { generator().seed(value); }

void Random::useSource(std::function<double()> chosen) { source() = std::move(chosen); }

void Random::reset() { source() = nullptr; }

} // namespace zorvane::utils
