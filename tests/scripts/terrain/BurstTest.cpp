// The burst recipe with chosen random draws: where each piece starts, how fast it flies, and in
// which order the draws are taken.
#include "scripts/terrain/Burst.h"
#include "scripts/terrain/TerrainGame.h"

#include <gtest/gtest.h>

#include <cmath>

namespace burst_test {

using terraintest::TerrainGame;

namespace {

bool near(double a, double b) { return std::abs(a - b) < 1e-9; }

} // namespace

// Each piece takes two draws, its angle first (floor(draw x 361) whole degrees, 0 to 360) and
// then its speed factor; its centre lies `offset` px from the burst point along the angle, and it
// flies along it at minimum + factor x maximum. The script's direction holds the last angle.
TEST(Burst, PlacesEachPieceOnItsCircleAndSpeedsItFromItsOwnTwoDraws)
{
    TerrainGame game("actor 1 Wall 100 100 layer=0\n");
    auto source = game.actor(1);
    ASSERT_TRUE(source);
    struct Case {
        double angleDraw, speedDraw;
        double degrees, speed;
    };
    const Case cases[] = {
        {0.0, 0.0, 0, 5},             // the lowest angle and the minimum speed
        {0.25, 0.5, 90, 10},          // straight down (y grows downward)
        {0.5, 0.999999, 180, 14.99999},
        {0.999999, 0.1, 360, 6},      // 360 is drawn as often as any other angle
        {271.0 / 361, 0.3, 271, 8},
    };
    std::vector<double> draws;
    for (const Case& c : cases) {
        draws.push_back(c.angleDraw);
        draws.push_back(c.speedDraw);
    }
    game.draws(draws);
    double direction = -1;
    const scripts::terrain::BurstSpeeds speeds{direction, 9, 5, 10};
    scripts::terrain::burst(*source, 40, 50, scripts::terrain::fragment(82), std::size(cases), speeds);
    EXPECT_EQ(game.drawn, draws.size());
    const auto pieces = game.live(82);
    ASSERT_EQ(pieces.size(), std::size(cases));
    EXPECT_EQ(direction, 271);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.degrees);
        const double a = scripts::terrain::radians(c.degrees);
        EXPECT_TRUE(near(pieces[i]->getXCenter(), 40 + 9 * std::cos(a)));
        EXPECT_TRUE(near(pieces[i]->getYCenter(), 50 + 9 * std::sin(a)));
        EXPECT_NEAR(std::hypot(pieces[i]->getXVelocity(), pieces[i]->getYVelocity()), c.speed, 1e-4);
        EXPECT_NEAR(std::atan2(pieces[i]->getYVelocity(), pieces[i]->getXVelocity()), std::atan2(std::sin(a), std::cos(a)), 1e-9);
        EXPECT_TRUE(pieces[i]->killLeaveScreen);
    }
}

// The fragments grow to 1.5 linearly; the dust grows to 3 with a bounce and fades out, over 2 s.
// Pieces that leave the screen go back to their pools.
TEST(Burst, FragmentsGrowAndDustFadesAndBothLeaveWithTheScreen)
{
    TerrainGame game("actor 1 Wall 100 100 layer=0\n");
    auto source = game.actor(1);
    double direction = 0;
    game.draws({0.25, 0.0});
    scripts::terrain::standardBurst(*source, 82, {direction, 6, 5, 10});
    const auto fragment = game.live(82).front();
    const auto puff = game.live(33).front();
    game.steps(100);
    EXPECT_NEAR(fragment->realScaleX, 1.25, 1e-9);
    EXPECT_GT(puff->realScaleX, 2.9);
    EXPECT_NEAR(puff->alpha, 0.5, 1e-9);
    // Straight down at 5 m/s, half a pixel a step: gone below the view within 10 s.
    game.steps(1000);
    EXPECT_TRUE(game.live(82).empty());
    EXPECT_TRUE(game.live(33).empty());
}

} // namespace burst_test
