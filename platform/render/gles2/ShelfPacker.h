#pragma once

#include <optional>
#include <vector>

namespace platform::render::gles2 {

// Places rectangles in a square of `side` pixels row by row ("shelves"): each shelf is as
// tall as the first rectangle put on it, and later ones go on the lowest shelf they fit
// without wasting more than a quarter of its height. Nothing is freed one by one; the owner
// clears the whole square when it is full.
class ShelfPacker {
public:
    struct Spot {
        int x = 0;
        int y = 0;
    };

    explicit ShelfPacker(int side) : side(side) {}

    // The top-left corner of a free width x height area, or nothing when none is left.
    std::optional<Spot> place(int width, int height);
    void clear() { shelves.clear(); }
    int size() const { return side; }

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int used = 0; // width taken from the left
    };

    int side;
    std::vector<Shelf> shelves; // top to bottom
};

} // namespace platform::render::gles2
