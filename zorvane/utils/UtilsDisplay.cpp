/*
 * Walks display trees for Utils: it finds anchors, applies a function to descendants, empties
 * containers and switches off mouse input. The tree walks recurse through asContainer, which tells
 * containers from plain children.
 */
#include "zorvane/utils/Utils.h"

#include <memory>

namespace zorvane::utils {

using platform::display::DisplayObjectContainer;
using platform::display::DisplayObjectPtr;

namespace {

// Gives null for an object that is no container, which ends the recursion on that branch.
std::shared_ptr<DisplayObjectContainer> asContainer(const DisplayObjectPtr& object)
{
    return std::dynamic_pointer_cast<DisplayObjectContainer>(object);
}

} // namespace

PointPtr Utils::getAnchorPoint(const platform::display::DisplayObject& object)
{
    // The anchor is the origin seen from the top-left of the content: bounds starting at (-5, -8)
    // give (5, 8).
    const auto area = object.contentBounds();
    if (!area) return std::make_shared<Point>(); // draws nothing: its bounds sit at its origin
    return std::make_shared<Point>(-area->x, -area->y);
}

void Utils::applyToAllChildren(DisplayObjectContainer& container, const ChildFunction& function)
{
    // The count is taken once, so children appended by the function do not prolong the walk.
    // Descendants are handled before their parent.
    const int count = container.numChildren();
    for (int i = 0; i < count; ++i) {
        // The function may have removed children: stop at the end instead of raising.
        if (i >= container.numChildren()) break;
        const DisplayObjectPtr child = container.getChildAt(i);
        if (auto inner = asContainer(child)) applyToAllChildren(*inner, function);
        function(child);
    }
}

void Utils::removeAllChildren(DisplayObjectContainer& container)
{
    // Each pass detaches the first child, after its own children or tiles are gone.
    while (container.numChildren() > 0) {
        const DisplayObjectPtr child = container.getChildAt(0);
        if (auto inner = asContainer(child)) removeAllChildren(*inner);
        if (auto tiles = std::dynamic_pointer_cast<platform::display::Tilemap>(child)) removeAllTiles(*tiles);
        container.removeChildAt(0);
    }
}

void Utils::removeAllTiles(platform::display::Tilemap& tiles) { tiles.tiles.clear(); }

void Utils::demouse(DisplayObjectContainer& container)
{
    const int count = container.numChildren();
    for (int i = 0; i < count; ++i) {
        const DisplayObjectPtr child = container.getChildAt(i);
        if (auto inner = asContainer(child)) demouse(*inner);
        container.mouseEnabled = false;
        container.mouseChildren = false;
    }
}

} // namespace zorvane::utils
