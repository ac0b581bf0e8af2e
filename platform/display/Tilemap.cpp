/*
 * An index is a position in a list that only grows, so it stays valid once addRect() returns it.
 */
#include "platform/display/Tilemap.h"

namespace platform::display {

int Tileset::addRect(const geom::Rectangle& rect)
{
    rects.push_back(rect);
    return int(rects.size()) - 1;
}

std::optional<geom::Rectangle> Tileset::getRect(int id) const
{
    if (id < 0 || id >= int(rects.size()))
        return std::nullopt;
    return rects[size_t(id)];
}

} // namespace platform::display
