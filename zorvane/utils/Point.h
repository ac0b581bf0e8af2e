#pragma once

#include "zorvane/lang/Object.h"

#include <memory>

namespace zorvane::utils {

// A point in pixels; scripts and the geometry helpers read and write x and y by name.
struct Point : lang::Object {
    // Makes x and y reachable by name from scripts and the geometry helpers.
    static void registerClass();
    Point() = default;
    Point(double x, double y) : x(x), y(y) {}
    double x = 0;
    double y = 0;
};

// An axis-aligned rectangle in pixels, (x, y) its top-left corner.
struct Rectangle : lang::Object {
    Rectangle() = default;
    Rectangle(double x, double y, double width, double height) : x(x), y(y), width(width), height(height) {}
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

using PointPtr = std::shared_ptr<Point>;
using RectanglePtr = std::shared_ptr<Rectangle>;

} // namespace zorvane::utils
