#include "zorvane/utils/Random.h"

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
    if (const auto& chosen = source()) {
        // The largest double below 1 keeps the callers' "floor(draw x count)" inside the range.
        constexpr double BELOW_ONE = 0x1.fffffffffffffp-1;
        const double draw = chosen();
        if (!(draw >= 0)) return 0; // NaN too
        return draw < 1 ? draw : BELOW_ONE;
    }
    // 53 random bits over 2^53: every value below 1, evenly spaced.
    return static_cast<double>(generator()() >> 11) * 0x1.0p-53;
}

void Random::seed(uint64_t value) { generator().seed(value); }

void Random::setSource(std::function<double()> chosen) { source() = std::move(chosen); }

} // namespace zorvane::utils
