/*
 * Supplies the 2D and number helpers of Utils: moving and limiting points, angles, distances
 * between boxes, clamping, range mapping and colour blending. Angles are in degrees. The versions
 * taking a script value copy its x and y into a plain Point, run the Point version and write both
 * fields back. stepTowards and anchorTo keep their offset in the shared member point, so the
 * object passed to them must not be that same point.
 */
#include "zorvane/utils/Utils.h"

#include "zorvane/utils/Mathematics.h"

#include <cmath>

namespace zorvane::utils {

using lang::Value;

namespace {

// Script values are point-like by their fields x and y; a missing field reads as 0.
Point readPoint(const Value& object)
{
    return Point(lang::getProperty(object, "x").asDouble(), lang::getProperty(object, "y").asDouble());
}

void writePoint(const Value& object, const Point& p)
{
    lang::setProperty(object, "x", p.x);
    lang::setProperty(object, "y", p.y);
}

// Runs a geometry helper on a script value through a plain point.
template <class Operation>
void onValue(const Value& object, Operation operation)
{
    Point p = readPoint(object);
    operation(p);
    writePoint(object, p);
}

double direction(double fromX, double fromY, double toX, double toY)
{
    // atan2 answers -180 to 180, and negative results are moved up a full turn: from (0, 0) to (0,
    // -1) gives -90, returned as 270.
    const double degrees = std::atan2(toY - fromY, toX - fromX) * Utils::DEG;
    return degrees < 0 ? degrees + 360 : degrees;
}

} // namespace

int32_t Utils::sign(double x) { return x < 0 ? -1 : (x > 0 ? 1 : 0); }

double Utils::approach(double value, double target, double amount)
{
    // The min and max stop the step at the target: 7 towards 10 by 5 gives 10, not 12. The amount
    // must not be negative, or the value moves away.
    if (value < target) return std::min(value + amount, target);
    return std::max(value - amount, target);
}

double Utils::lerp(double a, double b, double t) { return a + (b - a) * t; }

int32_t Utils::colorLerp(int32_t from, int32_t to, std::optional<double> t)
{
    // A missing t means the blend is complete.
    if (!t) return to;
    if (*t <= 0) return from;
    if (*t >= 1) return to;
    // Each channel is blended by itself and stays between its two ends, so the shifted sums never
    // carry into a neighbour. Channel 16 towards 32 at t 0.5 gives 24. The mask removes the sign
    // bits that a right shift of a negative colour brings in.
    uint32_t packed = 0;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const int32_t a = (from >> shift) & 0xFF;
        const int32_t b = (to >> shift) & 0xFF;
        const int32_t channel = a + Mathematics::truncate(*t * (b - a));
        packed += static_cast<uint32_t>(channel) << shift;
    }
    return static_cast<int32_t>(packed);
}

void Utils::stepTowards(Point& object, double x, double y, double distance)
{
    point->x = x - object.x;
    point->y = y - object.y;
    const double length = std::sqrt(point->x * point->x + point->y * point->y);
    // Landing exactly on the target prevents overshoot and, for a distance of 0 or more, also
    // keeps a zero length out of the division below. From (0, 0) towards (3, 4) by 2, the length
    // is 5 and the step (1.2, 1.6).
    if (length <= distance) {
        object.x = x;
        object.y = y;
        return;
    }
    point->x = point->x / length * distance;
    point->y = point->y / length * distance;
    object.x += point->x;
    object.y += point->y;
}

void Utils::anchorTo(Point& object, const Point& anchor, double distance)
{
    point->x = object.x - anchor.x;
    point->y = object.y - anchor.y;
    const double length = std::sqrt(point->x * point->x + point->y * point->y);
    // Only an object beyond the distance is pulled back, along its own direction: (6, 8) held
    // within 5 of (0, 0) becomes (3, 4).
    if (length > distance) {
        point->x = point->x / length * distance;
        point->y = point->y / length * distance;
    }
    object.x = anchor.x + point->x;
    object.y = anchor.y + point->y;
}

double Utils::angle(double x1, double y1, double x2, double y2) { return direction(x1, y1, x2, y2); }

void Utils::angleXY(Point& object, double angle, double length, double x, double y)
{
    object.x = std::cos(angle * RAD) * length + x;
    object.y = std::sin(angle * RAD) * length + y;
}

void Utils::rotateAround(Point& object, const Point& anchor, double angle, bool relative)
{
    // A relative angle is added to the current bearing; otherwise the angle is the new bearing
    // itself. An object at (10, 0) turned by a relative 90 around (0, 0) ends at about (0, 10).
    if (relative) angle += direction(anchor.x, anchor.y, object.x, object.y);
    // The radius must be taken before object.x is overwritten.
    const double r = distance(object.x, object.y, anchor.x, anchor.y);
    object.x = std::cos(angle * RAD) * r + anchor.x;
    object.y = std::sin(angle * RAD) * r + anchor.y;
}

double Utils::distance(double x1, double y1, double x2, double y2) { return std::sqrt(distanceSquared(x1, y1, x2, y2)); }

double Utils::distanceSquared(double x1, double y1, double x2, double y2)
{
    return (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1);
}

double Utils::distanceRects(double x1, double y1, double w1, double h1, double x2, double y2, double w2, double h2)
{
    // Overlap is tested per axis. If one axis overlaps, the gap along the other is the distance;
    // if neither does, it runs between the nearest corners. Boxes of size 10 at (0, 0) and (13,
    // 14) are hypot(3, 4) = 5 apart.
    const bool horizontal = x1 < x2 + w2 && x2 < x1 + w1;
    const bool vertical = y1 < y2 + h2 && y2 < y1 + h1;
    if (horizontal && vertical) return 0;
    if (horizontal) return y1 > y2 ? y1 - (y2 + h2) : y2 - (y1 + h1);
    if (vertical) return x1 > x2 ? x1 - (x2 + w2) : x2 - (x1 + w1);
    if (x1 > x2 && y1 > y2) return distance(x1, y1, x2 + w2, y2 + h2);
    if (x1 > x2) return distance(x1, y1 + h1, x2 + w2, y2);
    if (y1 > y2) return distance(x1 + w1, y1, x2, y2 + h2);
    return distance(x1 + w1, y1 + h1, x2, y2);
}

double Utils::distanceRectPoint(double px, double py, double rx, double ry, double rw, double rh)
{
    // Edges count as inside here, so a point on the border has distance 0.
    const bool horizontal = rx <= px && px <= rx + rw;
    const bool vertical = ry <= py && py <= ry + rh;
    if (horizontal && vertical) return 0;
    if (horizontal) return py > ry ? py - (ry + rh) : ry - py;
    if (vertical) return px > rx ? px - (rx + rw) : rx - px;
    if (px > rx && py > ry) return distance(px, py, rx + rw, ry + rh);
    if (px > rx) return distance(px, py, rx + rw, ry);
    if (py > ry) return distance(px, py, rx, ry + rh);
    return distance(px, py, rx, ry);
}

double Utils::clamp(double value, double min, double max)
{
    // The bounds may come in either order: clamp(15, 10, 0) gives 10. scaleClamp needs this for
    // falling output ranges, and clampInRect when the padding exceeds half the size.
    if (max > min) return value < min ? min : (value > max ? max : value);
    return value < max ? max : (value > min ? min : value);
}

void Utils::clampInRect(Point& object, double x, double y, double width, double height, double padding)
{
    object.x = clamp(object.x, x + padding, x + width - padding);
    object.y = clamp(object.y, y + padding, y + height - padding);
}

double Utils::scale(double value, double min, double max, double min2, double max2)
{
    // min and max must differ, since their difference is the divisor. 5 in 0..10 mapped to
    // 100..200 gives 150.
    return min2 + (value - min) / (max - min) * (max2 - min2);
}

double Utils::scaleClamp(double value, double min, double max, double min2, double max2)
{
    return clamp(scale(value, min, max, min2, max2), min2, max2);
}

void Utils::stepTowards(const Value& object, double x, double y, double distance)
{
    onValue(object, [&](Point& p) { stepTowards(p, x, y, distance); });
}

void Utils::anchorTo(const Value& object, const Value& anchor, double distance)
{
    // The anchor is copied before the object is written, so both may be the same script value.
    const Point a = readPoint(anchor);
    onValue(object, [&](Point& p) { anchorTo(p, a, distance); });
}

void Utils::angleXY(const Value& object, double angle, double length, double x, double y)
{
    onValue(object, [&](Point& p) { angleXY(p, angle, length, x, y); });
}

void Utils::rotateAround(const Value& object, const Value& anchor, double angle, bool relative)
{
    const Point a = readPoint(anchor);
    onValue(object, [&](Point& p) { rotateAround(p, a, angle, relative); });
}

void Utils::clampInRect(const Value& object, double x, double y, double width, double height, double padding)
{
    onValue(object, [&](Point& p) { clampInRect(p, x, y, width, height, padding); });
}

} // namespace zorvane::utils
