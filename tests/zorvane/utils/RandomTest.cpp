#include "zorvane/utils/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace random_test {

using zorvane::utils::Random;

// A test's chosen draws come out as given, kept inside [0, 1); clearing the source gives the
// seeded generator back, where it left off.
TEST(Random, ATestSourceGivesItsDrawsInsideTheRangeAndClearingItRestoresTheGenerator)
{
    Random::seed(3);
    const double first = Random::next();
    Random::seed(3);
    const std::vector<double> chosen = {0.25, 0.0, 1.0, 7.0, -0.5, std::numeric_limits<double>::quiet_NaN()};
    std::size_t at = 0;
    Random::useSource([&] { return chosen[at++ % chosen.size()]; });
    std::vector<double> drawn;
    for (std::size_t i = 0; i < chosen.size(); ++i) drawn.push_back(Random::next());
    Random::reset();
    EXPECT_EQ(drawn[0], 0.25);
    EXPECT_EQ(drawn[1], 0.0);
    for (double d : {drawn[2], drawn[3]}) {
        EXPECT_LT(d, 1.0);
        EXPECT_EQ(std::floor(d * 361), 360); // the last whole number of a 0..360 draw
    }
    EXPECT_EQ(drawn[4], 0.0);
    EXPECT_EQ(drawn[5], 0.0);
    EXPECT_EQ(Random::next(), first);
}

} // namespace random_test
