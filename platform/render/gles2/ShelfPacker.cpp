#include "platform/render/gles2/ShelfPacker.h"

namespace platform::render::gles2 {

std::optional<ShelfPacker::Spot> ShelfPacker::place(int width, int height)
{
    if (width <= 0 || height <= 0 || width > side || height > side)
        return std::nullopt;
    for (Shelf& shelf : shelves) {
        bool fits = height <= shelf.height && side - shelf.used >= width;
        // A short picture on a tall shelf would waste the rest of its column.
        if (fits && shelf.height - height <= shelf.height / 4) {
            Spot spot{shelf.used, shelf.y};
            shelf.used += width;
            return spot;
        }
    }
    int top = shelves.empty() ? 0 : shelves.back().y + shelves.back().height;
    if (side - top < height)
        return std::nullopt;
    shelves.push_back({top, height, width});
    return Spot{0, top};
}

} // namespace platform::render::gles2
