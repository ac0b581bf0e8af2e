/*
 * Registers the point and rectangle classes with the class registry, each with a constructor and
 * its fields by name.
 */
#include "zorvane/utils/Point.h"

#include "zorvane/lang/ClassRegistry.h"

namespace zorvane::utils {

void Point::registerClass()
{
    lang::ClassBuilder<Point>("com.zorvane.utils.Point")
        .constructor<double, double>()
        ZV_FIELD(Point, x)
        ZV_FIELD(Point, y);
    // Rectangle has no registerClass of its own, so it is registered here.
    lang::ClassBuilder<Rectangle>("com.zorvane.utils.Rectangle")
        .constructor<double, double, double, double>()
        ZV_FIELD(Rectangle, x)
        ZV_FIELD(Rectangle, y)
        ZV_FIELD(Rectangle, width)
        ZV_FIELD(Rectangle, height);
}

} // namespace zorvane::utils
