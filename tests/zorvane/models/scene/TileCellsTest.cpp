/*
 * Exercises a table of cells that stores one handle per distinct tile and turns handles back into
 * tiles on reading. The tests follow three concerns: writes and reads at and beyond the edges,
 * ownership of a tile shared between copied tables, and the loader's route, which asks for a
 * handle first and then fills runs of cells with it.
 */
#include "zorvane/models/scene/TileCells.h"

#include <gtest/gtest.h>

namespace tile_cells_test {

namespace {

using namespace zorvane::models::scene;

TilePtr plainTile(int32_t id)
{
    return std::make_shared<Tile>(id, -1, "", id, nullptr, nullptr, std::nullopt, nullptr);
}

TEST(TileCells, GiveBackTheTilePutInEachCellAndIgnoreCellsOutside)
{
    // The size is columns then rows, while cells are addressed row then column: (1, 2) is the last
    // cell here and (2, 0) is already outside.
    TileCells cells(3, 2);
    const TilePtr grass = plainTile(1), rock = plainTile(2);
    cells.setTileAt(0, 0, grass);
    cells.setTileAt(1, 2, grass);
    cells.setTileAt(0, 1, rock);
    cells.setTileAt(0, 1, grass); // replaced
    cells.setTileAt(1, 2, nullptr); // removed
    for (auto [row, col] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 3}}) cells.setTileAt(row, col, rock);

    EXPECT_EQ(cells.tileAt(0, 0), grass);
    EXPECT_EQ(cells.tileAt(0, 1), grass);
    EXPECT_EQ(cells.handleAt(0, 0), cells.handleAt(0, 1)) << "one handle per tile";
    EXPECT_EQ(cells.tileAt(1, 2), nullptr);
    EXPECT_EQ(cells.tileAt(2, 0), nullptr);
    EXPECT_EQ(cells.tileAt(0, 3), nullptr);
    EXPECT_TRUE(cells.anyTile());
    EXPECT_FALSE(TileCells(3, 2).anyTile());
    EXPECT_FALSE(TileCells(-3, 2).contains(0, 0));
}

TEST(TileCells, KeepATileAliveWhileACellMayShowItAndCopyIndependently)
{
    TileCells cells(2, 2);
    TilePtr tile = plainTile(4);
    const std::weak_ptr<Tile> watched = tile;
    cells.setTileAt(1, 1, tile);
    tile.reset(); // as when a tileset is dropped while its tiles are on screen

    TileCells copy = cells;
    cells.setTileAt(1, 1, nullptr);
    ASSERT_FALSE(watched.expired());
    EXPECT_EQ(copy.tileAt(1, 1), watched.lock());
    EXPECT_EQ(cells.tileAt(1, 1), nullptr);
    // Either table may own the tile, so both are replaced before the weak pointer is expected to
    // expire.
    copy = TileCells(2, 2);
    cells = TileCells(2, 2);
    EXPECT_TRUE(watched.expired());
}

TEST(TileCells, AnUnfilledTableReadsWhatTheLoaderFilled)
{
    const TilePtr tile = plainTile(0);
    TileCells cells(3, 2, TileCells::Unfilled{});
    const TileCells::Handle handle = cells.handleOf(tile);
    EXPECT_EQ(cells.handleOf(nullptr), TileCells::EMPTY);
    // The range is row by row with its end excluded: 0 to 2 covers (0, 0) and (0, 1), and 2 to 6
    // the remaining four cells.
    cells.fill(0, 2, handle);
    cells.fill(2, 6, TileCells::EMPTY);
    EXPECT_EQ(cells.tileAt(0, 1), tile);
    EXPECT_EQ(cells.tileOf(cells.handleAt(0, 1)), tile.get());
    EXPECT_EQ(cells.tileAt(0, 2), nullptr);
    EXPECT_EQ(cells.tileAt(1, 2), nullptr);
}

} // namespace

} // namespace tile_cells_test
