/*
 * Checks a grid of solid cells: how its size becomes columns and rows, how single cells and blocks
 * are set and cleared, and which cell another mask finds. A collision test needs both masks
 * assigned to an actor first, since the actors supply the positions. After a hit by a Hitbox, the
 * cell's rectangle is read from the grid's lastBounds, while the group that was hit is read from
 * the Hitbox. Several cases use extreme sizes, to pin down that counting, storing and scanning
 * cells neither overflow nor cost time for empty space.
 */
#include "zorvane/models/collision/Grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/collision/BoxOwner.h"
#include "zorvane/lang/TextError.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/collision/Pixelmask.h"

namespace zorvane::models::collision {
namespace {

using testing_support::BoxOwner;

class Picture : public MaskImage {
public:
    int width() const override { return 40; }
    int height() const override { return 30; }
};

TEST(Grid, RefusesAZeroSize) {
    // Each row has its zero in a different argument, so that each of the four sizes is checked by
    // itself.
    const int sizes[][4] = {{0, 10, 5, 5}, {10, 0, 5, 5}, {10, 10, 0, 5}, {10, 10, 5, 0}};
    for (const auto& s : sizes) {
        EXPECT_THROW(
            {
                try {
                    Grid(s[0], s[1], s[2], s[3]);
                } catch (const lang::TextError& error) {
                    EXPECT_EQ(error.text(), "Illegal Grid, sizes cannot be 0.");
                    // Thrown again so that EXPECT_THROW also sees the exception; the catch is
                    // there only to compare the text.
                    throw;
                }
            },
            lang::TextError);
    }
}

TEST(Grid, CountsWholeCellsOfExtremeSizesWithoutOverflow) {
    struct Case {
        int width, height, tileWidth, tileHeight;
        int columns, rows;
        bool boxFindsTheCell; // boxes never reach cells of negative tile sizes
    };
    constexpr int LOWEST = std::numeric_limits<int>::min();
    constexpr int HIGHEST = std::numeric_limits<int>::max();
    // The lowest int divided by -1 has no int result, as it would be 2147483648, so the count is
    // held at the highest int. Other divisions truncate toward zero: -100 / 32 gives -3.
    const Case cases[] = {{LOWEST, LOWEST, -1, -1, HIGHEST, HIGHEST, false},
                          {HIGHEST, LOWEST, 1, 1, HIGHEST, LOWEST, false},
                          {-100, 100, 32, -32, -3, -3, false},
                          {320, 320, 32, 32, 10, 10, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " by " << c.tileWidth << " x " << c.tileHeight);
        Grid grid(c.width, c.height, c.tileWidth, c.tileHeight);
        EXPECT_EQ(grid.columns, c.columns);
        EXPECT_EQ(grid.rows, c.rows);
        // Cell (5, 5) exists only where both counts exceed 5. In the two middle cases at least one
        // count is negative, so the call must change nothing.
        grid.setTile(5, 5);
        const bool inside = c.columns > 5 && c.rows > 5;
        EXPECT_EQ(grid.getTile(5, 5), inside);
        // A box over the whole tile area.
        BoxOwner terrain{0, 0, 1, 1, 1};
        // Position -1e6 and size 2e6 cover -1e6 to 1e6 on both axes, so the last case's cell at
        // (160, 160) lies well inside.
        BoxOwner mover{-1e6f, -1e6f, 2e6f, 2e6f};
        grid.assignTo(&terrain);
        Hitbox box(2000000, 2000000);
        box.assignTo(&mover);
        EXPECT_EQ(box.collide(grid), c.boxFindsTheCell);
        // From here the arguments are positions that are divided by the tile size. The lowest int
        // with a tile size of -1 is again the division that does not fit an int.
        grid.usePositions = true;
        EXPECT_FALSE(grid.getTile(LOWEST, LOWEST));
    }
}

TEST(Grid, CountsWholeCellsAndIgnoresCellsOutsideIt) {
    // 100 / 32 gives 3 columns and 50 / 32 gives 1 row; the 4 and 18 pixels left over get no cell.
    Grid grid(100, 50, 32, 32);
    EXPECT_EQ(grid.columns, 3);
    EXPECT_EQ(grid.rows, 1);
    EXPECT_EQ(grid.groupID, 1);
    EXPECT_FALSE(grid.checkTile(3, 0));
    // Column 3 would be the fourth, so setting it is ignored without an error.
    grid.setTile(3, 0);
    EXPECT_FALSE(grid.getTile(3, 0));
    grid.setTile();
    EXPECT_TRUE(grid.getTile(0, 0));
    grid.clearTile();
    EXPECT_FALSE(grid.getTile(0, 0));
    EXPECT_FALSE(grid.getTile(-1, 0));
}

TEST(Grid, SetsABlockOfCellsInsideTheGrid) {
    Grid grid(96, 96, 32, 32); // 3 x 3
    // The arguments are column, row, width and height. Rows 1 to 3 are asked for, but the grid
    // ends at row 2, so the block is cut there.
    grid.setRect(1, 1, 2, 3);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            SCOPED_TRACE(testing::Message() << column << "," << row);
            EXPECT_EQ(grid.getTile(column, row), column >= 1 && row >= 1);
        }
    }
    // A width of 0 makes an empty block, so nothing is cleared, even at its starting cell.
    grid.clearRect(1, 1, 0, 3);
    EXPECT_TRUE(grid.getTile(1, 1));
    grid.usePositions = true;
    // Now in pixels: (32, 32) with size 64 x 64 becomes cell (1, 1) with a block of 2 x 2, which
    // is what the first setRect filled. Position 40 also falls in cell 1.
    grid.clearRect(32, 32, 64, 64);
    EXPECT_FALSE(grid.getTile(64, 64));
    EXPECT_FALSE(grid.getTile(40, 40));
}

TEST(Grid, FillsAndClearsBlocksAcrossRowsOfEveryStoredLengthAndKeepsCellsWhenPresized) {
    Grid grid(160, 128, 32, 32); // 5 x 4
    grid.setTile(4, 0);
    grid.setTile(0, 2);
    grid.setRect(1, 1, 9, 2); // past the last column: cut at the edge
    // Takes columns 0 and 1 from row 2, the block that setRect has just widened and the cell set
    // before it. Rows 2 to 6 are asked for; those past row 3 do not exist.
    grid.clearRect(0, 2, 2, 5);
    // Called with cells already set, which must survive it. The next setRect then checks that
    // filling still works afterwards.
    grid.presize();
    // Columns -3 to 1 are cut on the left to 0 and 1. The width counts from the given start, not
    // from column 0, so the result is two cells and not five.
    grid.setRect(-3, 3, 5, 1);
    const char* expected[] = {"....#", ".####", "..###", "##..."};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 5; ++column) {
            SCOPED_TRACE(testing::Message() << column << "," << row);
            EXPECT_EQ(grid.getTile(column, row), expected[row][column] == '#');
        }
    }
    EXPECT_FALSE(grid.getTile(5, 3));
    EXPECT_FALSE(grid.getTile(0, 4));
}

TEST(Grid, BlocksAndHitsCrossTheBoundariesOfItsStoredWords) {
    Grid grid(200 * 10, 3 * 10, 10, 10); // 200 x 3: rows of four 64-cell words
    grid.setRect(60, 0, 70, 2);           // columns 60..129 of rows 0 and 1
    grid.clearRect(63, 1, 67, 1);         // leaves 60..62 of row 1
    grid.setTile(199, 2);
    grid.presize();
    grid.setTile(128, 2);
    // These columns lie on both sides of the block's ends (59/60 and 129/130) and of the word
    // limits at 64 and 128, where a wrong bit mask would show.
    for (int column : {59, 60, 63, 64, 127, 128, 129, 130}) {
        SCOPED_TRACE(column);
        EXPECT_EQ(grid.getTile(column, 0), column >= 60 && column <= 129);
        EXPECT_EQ(grid.getTile(column, 1), column >= 60 && column <= 62);
    }
    EXPECT_TRUE(grid.getTile(199, 2));
    EXPECT_TRUE(grid.getTile(128, 2));
    EXPECT_FALSE(grid.getTile(127, 2));

    // A box over row 2 from column 70 on finds column 128 first, then nothing past 199.
    BoxOwner terrain{0, 0, 2000, 30, 1};
    BoxOwner mover{700, 20, 1290, 10};
    grid.assignTo(&terrain);
    Hitbox box(1290, 10);
    box.assignTo(&mover);
    ASSERT_TRUE(box.collide(grid));
    // Column 128 times the 10-pixel tile gives x 1280, and row 2 gives y 20. The box starts in
    // column 70, so the scan has to pass an empty stretch and enter another word before it finds
    // the cell.
    EXPECT_EQ(grid.lastBounds, (Rect{1280, 20, 10, 10}));
    grid.clearRect(0, 2, 200, 1);
    EXPECT_FALSE(box.collide(grid));
}

class GridHits : public ::testing::Test {
protected:
    GridHits() { grid.assignTo(&terrain); }

    // Which cell a 32 x 32 rectangle at (x, y) finds, given one solid cell.
    bool hitsCell(float x, float y, int column, int row) {
        // A new grid for each call, so a cell set by an earlier case cannot cause the hit. The
        // mover, however, stays where the call put it.
        Grid probe(320, 320, 32, 32);
        probe.assignTo(&terrain);
        probe.setTile(column, row);
        mover.x = x;
        mover.y = y;
        return rectangle.collide(probe);
    }

    // The actors are declared before the masks that point to them, so the masks are destroyed
    // first.
    BoxOwner terrain{0, 0, 320, 320, 1};
    BoxOwner mover{0, 0, 32, 32};
    Grid grid{320, 320, 16, 16};
    Hitbox rectangle = Hitbox(32, 32);
    void SetUp() override { rectangle.assignTo(&mover); }
};

TEST_F(GridHits, TestsOnlyTheCellsUnderTheRectangleWithTheFarEdgeExclusive) {
    struct Case {
        float x;
        int solidColumn;
        bool hit;
    };
    // From -33 the 32-pixel rectangle ends at -1, and -1 / 32 truncates to column 0, so it hits
    // although no pixel lies in that column. From -64 it ends at -32, the end of column -1, and
    // column 0 is not tested.
    const Case cases[] = {
        {0.0f, 0, true}, {0.0f, 1, false}, {0.5f, 1, false}, {0.5f, 0, true},
        {-40.0f, 0, true}, // columns -1 and 0 tested
        {-10.0f, 0, true}, {-33.0f, 0, true}, {-64.0f, 0, false}, // division truncates toward zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " vs column " << c.solidColumn);
        EXPECT_EQ(hitsCell(c.x, 0.0f, c.solidColumn, 0), c.hit);
    }
}

TEST_F(GridHits, RecordsTheFirstSolidCellRowsFirst) {
    // Both cells lie under the 48 x 48 rectangle. Scanning by rows meets (2, 1) first, which gives
    // x 32, y 16; scanning by columns would have met (1, 2).
    grid.setTile(2, 1);
    grid.setTile(1, 2);
    rectangle.setWidth(48);
    rectangle.setHeight(48);
    ASSERT_TRUE(rectangle.collide(grid));
    EXPECT_EQ(grid.lastBounds, (Rect{32, 16, 16, 16}));

    Grid other(320, 320, 16, 16);
    other.assignTo(&terrain);
    other.setTile(3, 2);
    mover.x = 48;
    mover.y = 32;
    // Cleared so that the value 1, the grid's group, can only come from the second hit.
    rectangle.lastColID = -1;
    ASSERT_TRUE(rectangle.collide(other));
    EXPECT_EQ(other.lastBounds, (Rect{48, 32, 16, 16}));
    EXPECT_EQ(rectangle.lastColID, 1);
}

TEST_F(GridHits, ReachesNoCellFromAPositionThatIsNotANumberOrFarAway) {
    grid.setRect(0, 0, 20, 20);
    // Converting NaN or 1e30 to an int is undefined in C++, so such positions have to be rejected
    // before cell indexes are made from them. The grid is solid throughout, so the misses are not
    // due to empty cells.
    mover.x = std::nanf("");
    EXPECT_FALSE(rectangle.collide(grid));
    mover.x = 1e30f;
    EXPECT_FALSE(rectangle.collide(grid));
    mover.x = -1e9f; // a huge box scans only the cells the grid has
    // From -1e9 the box now reaches 1e9, far past both sides of the 320-pixel grid, so the first
    // cell of row 0 is the one recorded.
    rectangle.setWidth(2000000000);
    EXPECT_TRUE(rectangle.collide(grid));
    EXPECT_EQ(grid.lastBounds, (Rect{0, 0, 16, 16}));
}

TEST_F(GridHits, CountsAPlainMasksCellsFromTheGridsParentAndRecordsNothing) {
    // The grid moves with its actor: cell (0, 0) now covers x 100 to 116. The mover at 100 lies on
    // it, while at 0 it ends at 32 and misses.
    terrain.x = 100;
    grid.setTile(0, 0);
    Mask plain;
    plain.assignTo(&mover);
    mover.x = 100;
    EXPECT_TRUE(plain.collide(grid));
    // Still the value a new grid starts with, so a hit by a plain mask must not be read from
    // lastBounds.
    EXPECT_EQ(grid.lastBounds, (Rect{0, 0, 1, 1}));
    mover.x = 0;
    EXPECT_FALSE(plain.collide(grid));
}

TEST_F(GridHits, NeverReportsAPixelMaskButSaysWhy) {
    // With each cell solid, a false result can only mean that the pair is not tested. Each
    // direction adds one trace line, two in total.
    grid.setRect(0, 0, 20, 20);
    Pixelmask pixels(lang::Value(std::make_shared<Picture>()));
    pixels.assignTo(&mover);
    lang::TraceCapture traces;
    EXPECT_FALSE(grid.collide(pixels));
    EXPECT_FALSE(pixels.collide(grid));
    EXPECT_EQ(traces.lines().size(), 2u);
    EXPECT_TRUE(traces.contains("collidePixelmask"));
}

TEST(Grid, OrdersAnAxissCoordinates) {
    Point result;
    // The smaller coordinate goes to x and the larger to y, whichever way round they came, so the
    // result can be used as a range from low to high.
    Grid::squareProjection({3, 1}, result);
    EXPECT_EQ(result.x, 1);
    EXPECT_EQ(result.y, 3);
    Grid::squareProjection({1, 3}, result);
    EXPECT_EQ(result.x, 1);
    EXPECT_EQ(result.y, 3);
}

} // namespace
} // namespace zorvane::models::collision

namespace zorvane::models::collision {
namespace {

TEST(Grid, AHugeGridFromADataFileCostsOnlyTheCellsThatAreSet) {
    testing_support::BoxOwner terrain(0, 0, 0, 0, 1);
    testing_support::BoxOwner mover(0, 0, 0, 0);
    // This makes 4e18 cells, too many to store or to visit one by one. Setting, clearing the whole
    // area and colliding must therefore depend on the cells that are set, not on the grid's size.
    Grid grid(2000000000, 2000000000, 1, 1);
    grid.assignTo(&terrain);
    grid.setTile(5, 7);
    grid.clearRect(0, 0, 2000000000, 2000000000);
    grid.setTile(5, 7);
    // The box takes its size from the Hitbox and not from its actor, which is 0 x 0 here.
    Hitbox everything(2000000000, 2000000000);
    everything.assignTo(&mover);
    ASSERT_TRUE(everything.collide(grid));
    EXPECT_EQ(grid.lastBounds, (Rect{5, 7, 1, 1}));
}

} // namespace
} // namespace zorvane::models::collision
