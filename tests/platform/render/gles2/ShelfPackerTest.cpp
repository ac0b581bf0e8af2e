#include "platform/render/gles2/ShelfPacker.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace shelf_packer_test {

using platform::render::gles2::ShelfPacker;

namespace {

std::optional<std::pair<int, int>> place(ShelfPacker& packer, int width, int height)
{
    auto spot = packer.place(width, height);
    if (!spot)
        return std::nullopt;
    return std::pair{spot->x, spot->y};
}

} // namespace

TEST(ShelfPacker, FillsShelvesLeftToRightAndOpensANewShelfWhenNoneFits)
{
    ShelfPacker packer(64);
    struct Case {
        int width, height;
        std::optional<std::pair<int, int>> spot;
    };
    const Case cases[] = {
        {32, 16, std::pair{0, 0}},
        {32, 13, std::pair{32, 0}}, // wastes 3 of 16 rows: still on the first shelf
        {16, 16, std::pair{0, 16}}, // the first shelf is full
        {16, 8, std::pair{0, 32}},  // would waste half of the second shelf
        {8, 7, std::pair{16, 32}},
        {16, 16, std::pair{16, 16}},
        {64, 24, std::pair{0, 40}},
        {1, 1, std::nullopt}, // no shelf left below, and every shelf would waste too much
        {65, 1, std::nullopt},
        {0, 4, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_EQ(place(packer, c.width, c.height), c.spot);
    }
    packer.clear();
    EXPECT_EQ(place(packer, 64, 64), (std::pair{0, 0}));
}

} // namespace shelf_packer_test
