#pragma once

#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace platform::geom {

// A 2D affine transform mapping (x, y) to (a*x + c*y + tx, b*x + d*y + ty).
// translate/scale/rotate/concat apply their transform after the current one, so
// m.scale(2, 2); m.translate(10, 0) scales first, then moves by 10 pixels.
struct Matrix {
    double a = 1.0;
    double b = 0.0;
    double c = 0.0;
    double d = 1.0;
    double tx = 0.0;
    double ty = 0.0;

    static Matrix identity() { return {}; }
    static Matrix translation(double x, double y) { return {1.0, 0.0, 0.0, 1.0, x, y}; }

    Matrix& translate(double x, double y);
    Matrix& scale(double sx, double sy);
    // Radians, clockwise on screen (y points down).
    Matrix& rotate(double radians);
    // this = this followed by `after`.
    Matrix& concat(const Matrix& after);
    // Leaves the matrix unchanged when it cannot be inverted (zero scale) and says so.
    bool invert();

    // Sets the matrix the gradient fills expect: the unit gradient square (-819.2 .. 819.2)
    // mapped onto a box of the given size at (tx, ty), rotated about its centre.
    void createGradientBox(double width, double height, double rotation = 0.0, double tx = 0.0, double ty = 0.0);

    Point transformPoint(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The bounding box of the transformed rectangle.
    Rectangle transformRect(const Rectangle& r) const;
    // True when the transform keeps rectangles axis-aligned (no rotation other than by quarter turns).
    bool isAxisAligned() const;

    friend bool operator==(const Matrix&, const Matrix&) = default;
};

// `first` followed by `then`.
Matrix operator*(const Matrix& first, const Matrix& then);

} // namespace platform::geom
