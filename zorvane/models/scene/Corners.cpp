/*
 * Turns the four corner points into one line of text, in the order TL, TR, BL, BR, with each
 * coordinate formatted through lang::Value.
 */
#include "zorvane/models/scene/Corners.h"

#include "zorvane/lang/Value.h"

namespace zorvane::models::scene {

namespace {
std::string pointText(const Corners::Point& p)
{
    return "(x=" + lang::Value(p.x).toString() + ", y=" + lang::Value(p.y).toString() + ")";
}
} // namespace

std::string Corners::toString() const
{
    return "TL: " + pointText(tl) + ", TR: " + pointText(tr) + ", BL: " + pointText(bl) + ", BR: " + pointText(br);
}

} // namespace zorvane::models::scene
