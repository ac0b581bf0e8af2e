// A tile grid's size and cells come from a scene file: any sizes and cells must give an error
// or a working grid whose tests neither crash nor hang.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "zorvane/lang/TextError.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/collision/Grid.h"

namespace {

using zorvane::models::collision::Grid;
using zorvane::models::collision::Hitbox;
using zorvane::models::collision::Mask;
using zorvane::models::collision::MaskOwner;

// Deals the input out as 32-bit integers in the machine's byte order, and gives 0 once fewer than
// four bytes are left.
struct Reader {
    const uint8_t* data;
    size_t size;
    int32_t next() {
        int32_t value = 0;
        if (size >= sizeof(value)) {
            std::memcpy(&value, data, sizeof(value));
            data += sizeof(value);
            size -= sizeof(value);
        } else {
            // Drops a tail of one to three bytes; otherwise size would never reach zero and the
            // loop over the operations would not end.
            size = 0;
        }
        return value;
    }
};

struct Owner : MaskOwner {
    float x = 0, y = 0, w = 0, h = 0;
    float maskX() const override { return x; }
    float maskY() const override { return y; }
    float maskWidth() const override { return w; }
    float maskHeight() const override { return h; }
    int maskGroupID() const override { return 3; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zorvane::lang::setTraceFunction(zorvane::lang::silentTraceFunction());
    Reader in{data, size};
    const int width = in.next();
    const int height = in.next();
    const int tileWidth = in.next();
    const int tileHeight = in.next();
    // A refused grid size raises TextError, which ends the input quietly; any other exception
    // escapes and fails the run.
    try {
        Grid grid(width, height, tileWidth, tileHeight);
        Owner terrain;
        Owner mover;
        grid.assignTo(&terrain);
        Hitbox box(1, 1);
        box.assignTo(&mover);
        Mask plain;
        plain.assignTo(&mover);
        while (in.size > 0) {
            const int code = in.next();
            // The low two bits choose the operation and the next one sets usePositions: code 6 is
            // a hitbox test with positions on.
            const int op = code & 3;
            grid.usePositions = (code & 4) != 0;
            // The remainder keeps its sign, so values run from -99999 to 99999.
            const int a = in.next() % 100000;
            const int b = in.next() % 100000;
            if (op == 0) grid.setTile(a, b);
            // Sides stay under 1000 either way, which bounds the cells one call can ask for.
            if (op == 1) grid.setRect(a, b, in.next() % 1000, in.next() % 1000, (a & 1) != 0);
            if (op == 2 || op == 3) {
                // Copies the bits rather than the value, to reach odd floats: 1 becomes the
                // smallest positive float, and negative values in this range become NaN.
                std::memcpy(&mover.x, &a, sizeof(float));
                std::memcpy(&mover.y, &b, sizeof(float));
                mover.w = static_cast<float>(in.next() % 100000);
                mover.h = static_cast<float>(in.next() % 100000);
                // The box gets the same size as its owner; whole numbers this small survive the
                // trip through float exactly.
                box.setWidth(static_cast<int>(mover.w));
                box.setHeight(static_cast<int>(mover.h));
                if (op == 2) box.collide(grid);
                if (op == 3) plain.collide(grid);
            }
        }
    } catch (const zorvane::lang::TextError&) {
    }
    return 0;
}
