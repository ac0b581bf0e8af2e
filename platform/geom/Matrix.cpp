/*
 * Composes, inverts and applies 2D affine transforms. translate() adds to the offsets directly,
 * while scale() and rotate() build a matrix and pass it through concat() to operator*, so each
 * step acts after what is already there. createGradientBox() depends on that order: it scales and
 * turns about the origin before moving to the box's centre.
 */
#include "platform/geom/Matrix.h"

#include <algorithm>
#include <cmath>

namespace platform::geom {

// Gradient fills are defined over a square of 1638.4 units centred on the origin.
constexpr double GRADIENT_SQUARE = 1638.4;

Matrix operator*(const Matrix& first, const Matrix& then)
{
    return {first.a * then.a + first.b * then.c,
            first.a * then.b + first.b * then.d,
            first.c * then.a + first.d * then.c,
            first.c * then.b + first.d * then.d,
            first.tx * then.a + first.ty * then.c + then.tx,
            first.tx * then.b + first.ty * then.d + then.ty};
}

Matrix& Matrix::translate(double x, double y)
{
    tx += x;
    ty += y;
    return *this;
}

Matrix& Matrix::scale(double sx, double sy)
{
    return concat({sx, 0.0, 0.0, sy, 0.0, 0.0});
}

Matrix& Matrix::rotate(double radians)
{
    double cs = std::cos(radians);
    double sn = std::sin(radians);
    return concat({cs, sn, -sn, cs, 0.0, 0.0});
}

Matrix& Matrix::concat(const Matrix& after)
{
    *this = *this * after;
    return *this;
}

bool Matrix::invert()
{
    double det = a * d - b * c;
    // NaN and infinite determinants fail here too, before a field has changed.
    if (det == 0.0 || !std::isfinite(det))
        return false;
    Matrix inv{d / det, -b / det, -c / det, a / det, 0.0, 0.0};
    // The old offset goes through the inverted 2 x 2 part and is negated: a scale of 2 with tx =
    // 10 inverts to 0.5 and -5.
    inv.tx = -(inv.a * tx + inv.c * ty);
    inv.ty = -(inv.b * tx + inv.d * ty);
    *this = inv;
    return true;
}

void Matrix::createGradientBox(double width, double height, double rotation, double x, double y)
{
    *this = {};
    scale(width / GRADIENT_SQUARE, height / GRADIENT_SQUARE);
    rotate(rotation);
    translate(x + width / 2.0, y + height / 2.0);
}

Rectangle Matrix::transformRect(const Rectangle& r) const
{
    Point corners[] = {transformPoint({r.x, r.y}), transformPoint({r.right(), r.y}),
                       transformPoint({r.x, r.bottom()}), transformPoint({r.right(), r.bottom()})};
    // A turn or a negative scale can make a different corner the extreme one, so all four are
    // compared.
    double l = corners[0].x, t = corners[0].y, rr = l, bb = t;
    for (const Point& p : corners) {
        l = std::min(l, p.x);
        t = std::min(t, p.y);
        rr = std::max(rr, p.x);
        bb = std::max(bb, p.y);
    }
    return {l, t, rr - l, bb - t};
}

bool Matrix::isAxisAligned() const
{
    // The second case is a quarter turn, where x and y trade places.
    return (b == 0.0 && c == 0.0) || (a == 0.0 && d == 0.0);
}

} // namespace platform::geom
