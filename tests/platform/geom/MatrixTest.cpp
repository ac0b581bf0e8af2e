/*
 * Checks that matrix steps compose in call order, that inversion undoes a transform, and that
 * rectangles map to their bounds.
 */
#include "platform/geom/Matrix.h"

#include <gtest/gtest.h>

#include <numbers>

namespace matrix_test {

using namespace platform::geom;

namespace {

void expectPoint(Point actual, Point expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

} // namespace

TEST(Matrix, AppliesEachStepAfterTheOnesBefore)
{
    Matrix m;
    m.scale(2, 3);
    m.rotate(std::numbers::pi / 2);
    m.translate(10, 20);
    // (1, 1) -> scaled (2, 3) -> quarter turn clockwise (-3, 2) -> moved (7, 22)
    expectPoint(m.transformPoint({1, 1}), {7, 22});
}

TEST(Matrix, InvertsAndRefusesASingularMatrix)
{
    Matrix m{2, 0, 0, 4, 5, 6};
    Matrix inverse = m;
    ASSERT_TRUE(inverse.invert());
    expectPoint(inverse.transformPoint(m.transformPoint({3, -7})), {3, -7});

    // The determinant is 0, so there is no inverse; invert must report that and leave the matrix
    // as it was.
    Matrix flat{0, 0, 0, 0, 1, 1};
    EXPECT_FALSE(flat.invert());
    EXPECT_EQ(flat, (Matrix{0, 0, 0, 0, 1, 1}));
}

TEST(Matrix, GradientBoxMapsTheUnitGradientOntoTheBox)
{
    Matrix m;
    m.createGradientBox(100, 50, 0, 10, 20);
    // Gradient space runs from -819.2 to 819.2, so x scales by 100 / 1638.4 about the box centre
    // 60: 60 - 50 = 10.
    expectPoint(m.transformPoint({-819.2, -819.2}), {10, 20});
    expectPoint(m.transformPoint({819.2, 819.2}), {110, 70});
}

TEST(Matrix, BoundsOfARotatedRectangle)
{
    Matrix m;
    m.rotate(std::numbers::pi / 2);
    // The quarter turn sends (x, y) to (-y, x), so y from 0 to 4 becomes x from -4 to 0.
    Rectangle r = m.transformRect({0, 0, 10, 4});
    EXPECT_NEAR(r.x, -4, 1e-9);
    EXPECT_NEAR(r.width, 4, 1e-9);
    EXPECT_NEAR(r.height, 10, 1e-9);
    EXPECT_FALSE((Matrix{0.7, 0.7, -0.7, 0.7, 0, 0}).isAxisAligned());
    // A quarter turn swaps the axes but keeps edges parallel to them.
    EXPECT_TRUE((Matrix{0, 1, -1, 0, 0, 0}).isAxisAligned());
}

TEST(Rectangle, IntersectsAndReportsEmptiness)
{
    Rectangle a{0, 0, 10, 10};
    EXPECT_EQ(a.intersection({5, 5, 10, 10}), (Rectangle{5, 5, 5, 5}));
    EXPECT_TRUE(a.intersection({20, 0, 5, 5}).isEmpty());
    EXPECT_TRUE((Rectangle{0, 0, -1, 5}).isEmpty());
}

} // namespace matrix_test
