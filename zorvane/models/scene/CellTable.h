#pragma once
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace zorvane::models::scene {

// Leaves a new element as it is unless a value is given, so that an unfilled table costs no
// write per cell.
template <class T>
struct DefaultInitAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = DefaultInitAllocator<U>;
    };
    DefaultInitAllocator() = default;
    template <class U>
    DefaultInitAllocator(const DefaultInitAllocator<U>&) noexcept
    {
    }
    template <class U>
    void construct(U* at)
    {
        ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Args>
    void construct(U* at, Args&&... args)
    {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};

// One value per cell of a tile layer, rows after one another in a single block: table[row][col].
// A loader that writes every cell in order asks for an unfilled table, so no cell is written
// twice; a table that stays unfilled in part would be read as garbage, so such a loader fills
// what it did not reach before anyone reads it.
template <class T>
class CellTable {
public:
    struct Unfilled {};

    CellTable() = default;
    CellTable(int32_t numCols, int32_t numRows, T value = T{})
        : columns(extent(numCols)), cells(columns * extent(numRows), value)
    {
    }
    CellTable(int32_t numCols, int32_t numRows, Unfilled) : columns(extent(numCols))
    {
        cells.resize(columns * extent(numRows));
    }

    std::span<T> operator[](size_t row)
    {
        assert((row + 1) * columns <= cells.size());
        return {cells.data() + row * columns, columns};
    }
    std::span<const T> operator[](size_t row) const
    {
        assert((row + 1) * columns <= cells.size());
        return {cells.data() + row * columns, columns};
    }
    // The cells from..to-1, counted row after row.
    void fill(size_t from, size_t to, T value)
    {
        assert(from <= to && to <= cells.size());
        std::fill(cells.begin() + std::ptrdiff_t(from), cells.begin() + std::ptrdiff_t(to), value);
    }
    T at(size_t cell) const { return cells[cell]; }
    // Every cell, row after row.
    std::span<T> all() { return {cells.data(), cells.size()}; }
    std::span<const T> all() const { return {cells.data(), cells.size()}; }
    size_t size() const { return cells.size(); }
    bool operator==(const CellTable&) const = default;

private:
    static size_t extent(int32_t count) { return static_cast<size_t>(std::max(count, 0)); }

    size_t columns = 0;
    std::vector<T, DefaultInitAllocator<T>> cells;
};

} // namespace zorvane::models::scene
