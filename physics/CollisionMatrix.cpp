/*
 * Stores which groups collide in two forms built together from the same pairs: a square table for
 * quick yes or no answers and a partner list per group. One installed matrix serves all readers.
 */
#include "physics/CollisionMatrix.h"

#include <algorithm>

namespace physics {

namespace {

CollisionMatrix& installed() {
    static CollisionMatrix matrix;
    return matrix;
}

void addPartner(std::vector<int>& list, int group) {
    if (std::find(list.begin(), list.end(), group) == list.end()) list.push_back(group);
}

} // namespace

CollisionMatrix::CollisionMatrix(int size, std::span<const std::pair<int, int>> pairs, bool simpleMode)
    : count(std::max(size, 0)), cells(static_cast<size_t>(count) * static_cast<size_t>(count), false) {
    for (auto [a, b] : pairs) {
        if (a >= 0 && b >= 0 && a < count && b < count) {
            // With count 4, the pair (0, 3) sets cells 3 and 12, one for each order.
            cells[static_cast<size_t>(a) * count + b] = true;
            cells[static_cast<size_t>(b) * count + a] = true;
        }
        // Partner lists also take ids outside the table: a pair (-2, 0) is listed here, yet
        // collides answers false for it.
        addPartner(partners[a], b);
        addPartner(partners[b], a);
    }
    if (simpleMode) {
        for (int group = REGION_ID; group < count; ++group) {
            if (group != NO_COLLISION_ID) addPartner(partners[group], REGION_ID);
        }
    }
}

bool CollisionMatrix::collides(int groupA, int groupB) const {
    if (groupA < 0 || groupB < 0 || groupA >= count || groupB >= count) return false;
    return cells[static_cast<size_t>(groupA) * count + groupB];
}

const std::vector<int>& CollisionMatrix::partnersOf(int group) const {
    static const std::vector<int> none;
    auto found = partners.find(group);
    return found == partners.end() ? none : found->second;
}

const CollisionMatrix& CollisionMatrix::current() { return installed(); }

// Overwrites the one matrix in place: references from current() see the new content, but lists
// taken from partnersOf must not be kept.
void CollisionMatrix::install(CollisionMatrix matrix) { installed() = std::move(matrix); }

void CollisionMatrix::resetStatics() { installed() = CollisionMatrix(); }

} // namespace physics
