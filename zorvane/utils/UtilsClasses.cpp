/*
 * Gives each script-visible point, colour, matrix, easing and tween class its turn to register,
 * one after another in the written order. No result is collected here, so nothing is reported back
 * to the caller.
 */
#include "zorvane/utils/UtilsClasses.h"

#include "zorvane/utils/ARGB.h"
#include "zorvane/utils/ColorMatrix.h"
#include "zorvane/utils/Point.h"
#include "zorvane/utils/RGB.h"
#include "zorvane/utils/motion/EasingFunction.h"
#include "zorvane/utils/motion/TweenFloat.h"

namespace zorvane::utils {

void registerUtilsClasses()
{
    Point::registerClass();
    RGB::registerClass();
    ARGB::registerClass();
    ColorMatrix::registerClass();
    motion::EasingFunction::registerClass();
    motion::TweenObject::registerClass();
    motion::TweenFloat::registerClass();
    motion::TweenFloat2::registerClass();
    motion::TweenTimer::registerClass();
}

} // namespace zorvane::utils
