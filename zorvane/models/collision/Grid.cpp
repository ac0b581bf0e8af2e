#include "zorvane/models/collision/Grid.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "zorvane/lang/TextError.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/collision/Pixelmask.h"

namespace zorvane::models::collision {

namespace {

// Truncation toward zero, kept in a range where the cell arithmetic cannot overflow; far-away
// cells are outside the grid and clear either way.
double cellOf(double pixels, double tileSize) {
    return std::clamp(std::trunc(pixels / tileSize), -1.0e9, 1.0e9);
}

// The whole cells of a tile size in a length; the one quotient past the int range (the lowest
// int over -1) is held at its limit.
int wholeCells(int length, int tileSize) {
    return static_cast<int>(std::min(std::trunc(double(length) / tileSize), double(std::numeric_limits<int>::max())));
}

using Row = std::vector<uint64_t>;

bool bitAt(const Row& cells, size_t column) {
    const size_t word = column / 64;
    return word < cells.size() && (cells[word] >> (column % 64) & 1u) != 0;
}

// The bits of the word for the columns from..to of it (both 0..63).
uint64_t bitsBetween(size_t from, size_t to) {
    const uint64_t upTo = to == 63 ? ~uint64_t{0} : (uint64_t{1} << (to + 1)) - 1;
    return upTo & ~((uint64_t{1} << from) - 1);
}

// Sets or clears the columns first..last, which the row's words hold.
void setBits(Row& cells, size_t first, size_t last, bool solid) {
    assert(first <= last && last / 64 < cells.size());
    for (size_t word = first / 64; word <= last / 64; ++word) {
        const uint64_t mask = bitsBetween(word == first / 64 ? first % 64 : 0, word == last / 64 ? last % 64 : 63);
        cells[word] = solid ? cells[word] | mask : cells[word] & ~mask;
    }
}

// The first set column of first..last, or -1; columns past the row's words are clear.
long long firstSet(const Row& cells, size_t first, size_t last) {
    if (first > last) return -1;
    const size_t lastWord = std::min(last / 64, cells.size() - 1);
    for (size_t word = first / 64; word < cells.size() && word <= lastWord; ++word) {
        const uint64_t bits =
            cells[word] & bitsBetween(word == first / 64 ? first % 64 : 0, word == last / 64 ? last % 64 : 63);
        if (bits != 0) return static_cast<long long>(word * 64 + static_cast<size_t>(std::countr_zero(bits)));
    }
    return -1;
}

} // namespace

Grid::Grid(int width, int height, int tileW, int tileH, int x, int y) {
    if (width == 0 || height == 0 || tileW == 0 || tileH == 0) throw lang::TextError("Illegal Grid, sizes cannot be 0.");
    columns = wholeCells(width, tileW);
    rows = wholeCells(height, tileH);
    _tile = {0.0f, 0.0f, static_cast<float>(tileW), static_cast<float>(tileH)};
    _tileWidth = tileW;
    _tileHeight = tileH;
    _x = x;
    _y = y;
    _width = width;
    _height = height;
    groupID = 1;
    _class = GRID_CLASS;
    check(MASK_CLASS, [](Mask& self, Mask& other) { return self.collideMask(other); });
    check(HITBOX_CLASS, [](Mask& self, Mask& other) {
        return static_cast<Grid&>(self).collideHitbox(static_cast<Hitbox&>(other));
    });
    check(PIXELMASK_CLASS, [](Mask& self, Mask& other) {
        return static_cast<Grid&>(self).collidePixelmask(static_cast<Pixelmask&>(other));
    });
    // Rows are made when a cell in them is first set, so a grid's memory follows its solid
    // cells rather than the size a data file claims.
}

bool Grid::checkTile(int column, int row) const { return column >= 0 && column < columns && row >= 0 && row < rows; }

void Grid::setTile(int column, int row, bool isSolid) {
    column = toColumn(column);
    row = toRow(row);
    if (!checkTile(column, row)) return;
    if (static_cast<size_t>(row) >= data.size()) {
        if (!isSolid) return;
        data.resize(static_cast<size_t>(row) + 1);
    }
    Row& cells = data[static_cast<size_t>(row)];
    if (static_cast<size_t>(column) / 64 >= cells.size()) {
        if (!isSolid) return;
        cells.resize(static_cast<size_t>(column) / 64 + 1, 0);
    }
    setBits(cells, static_cast<size_t>(column), static_cast<size_t>(column), isSolid);
}

bool Grid::solidCell(int column, int row) const {
    if (!checkTile(column, row) || static_cast<size_t>(row) >= data.size()) return false;
    return bitAt(data[static_cast<size_t>(row)], static_cast<size_t>(column));
}

bool Grid::getTile(int column, int row) const { return solidCell(toColumn(column), toRow(row)); }

void Grid::setRect(int column, int row, int width, int height, bool isSolid) {
    column = toColumn(column);
    row = toRow(row);
    width = toColumn(width);
    height = toRow(height);
    if (height <= 0 || width <= 0) return;
    // Only the cells inside the grid can change, and clearing only touches stored cells.
    long long lastRow = std::min(static_cast<long long>(row) + height - 1, static_cast<long long>(rows) - 1);
    const long long lastColumn = std::min(static_cast<long long>(column) + width - 1, static_cast<long long>(columns) - 1);
    const long long firstColumn = std::max(column, 0);
    if (firstColumn > lastColumn) return;
    if (!isSolid) lastRow = std::min<long long>(lastRow, static_cast<long long>(data.size()) - 1);
    for (long long r = std::max(row, 0); r <= lastRow; ++r) {
        if (isSolid && static_cast<size_t>(r) >= data.size()) data.resize(static_cast<size_t>(r) + 1);
        Row& cells = data[static_cast<size_t>(r)];
        long long rowEnd = lastColumn;
        if (isSolid && static_cast<size_t>(rowEnd) / 64 >= cells.size()) cells.resize(static_cast<size_t>(rowEnd) / 64 + 1, 0);
        if (!isSolid) rowEnd = std::min<long long>(rowEnd, static_cast<long long>(cells.size() * 64) - 1);
        if (firstColumn <= rowEnd) setBits(cells, static_cast<size_t>(firstColumn), static_cast<size_t>(rowEnd), isSolid);
    }
}

void Grid::presize() {
    data.resize(static_cast<size_t>(rows));
    for (Row& cells : data) cells.resize(wordsFor(columns), 0);
}

bool Grid::findSolid(double left, double top, double width, double height, int& hitColumn, int& hitRow) const {
    const double tileW = _tileWidth;
    const double tileH = _tileHeight;
    // A coordinate that is not a number reaches no cell.
    if (std::isnan(left) || std::isnan(top) || std::isnan(width) || std::isnan(height)) return false;
    // Subtracting 1 makes the far edge exclusive for boxes on whole pixels.
    const double lastColumn = cellOf(left + width - 1.0, tileW);
    const double lastRow = cellOf(top + height - 1.0, tileH);
    const double firstColumn = cellOf(left, tileW);
    const double firstRow = cellOf(top, tileH);
    if (firstRow > lastRow) return false;
    // Cells outside the grid, and past the stored rows and columns, are clear: the scan stops
    // there, so its cost never exceeds the cells the grid holds.
    // Compared as doubles: a grid of no rows or columns may count them below the int range.
    const double rowFrom = std::max(firstRow, 0.0);
    const double rowTo = std::min({lastRow, double(rows) - 1.0, double(data.size()) - 1.0});
    const double columnFrom = std::max(firstColumn, 0.0);
    const double columnTo = std::min(lastColumn, double(columns) - 1.0);
    if (rowFrom > rowTo || columnFrom > columnTo) return false;
    for (int row = static_cast<int>(rowFrom); row <= static_cast<int>(rowTo); ++row) {
        const long long hit =
            firstSet(data[static_cast<size_t>(row)], static_cast<size_t>(columnFrom), static_cast<size_t>(columnTo));
        if (hit >= 0) {
            hitColumn = static_cast<int>(hit);
            hitRow = row;
            return true;
        }
    }
    return false;
}

bool Grid::collideHitbox(Hitbox& other) {
    const Rect box = other.sceneBox();
    int column = 0;
    int row = 0;
    if (!findSolid(box.x, box.y, box.width, box.height, column, row)) return false;
    lastBounds = {static_cast<float>(column) * _tile.width, static_cast<float>(row) * _tile.height, _tile.width,
                  _tile.height};
    other.lastColID = groupID;
    return true;
}

bool Grid::collideMask(Mask& other) {
    const Rect box = collisionBoxOf(*other.parent);
    int column = 0;
    int row = 0;
    return findSolid(double(box.x) - parent->maskX(), double(box.y) - parent->maskY(), box.width, box.height, column,
                     row);
}

bool Grid::collidePixelmask(Pixelmask& other) {
    (void)other;
    lang::trace("com.zorvane.models.collision.Grid.collidePixelmask: pixel masks are not supported on this "
                "platform (no pixel hit test); no overlap reported");
    return false;
}

void Grid::squareProjection(Point axis, Point& result) {
    if (axis.x < axis.y) {
        result = {axis.x, axis.y};
    } else {
        result = {axis.y, axis.x};
    }
}

} // namespace zorvane::models::collision
