/*
 * Answers contact and ray queries with the same group test. Special ids are settled first, and
 * only the remaining pairs reach the current collision matrix.
 */
#include "physics/GroupFilter.h"

#include "physics/BodyExtras.h"
#include "physics/CollisionMatrix.h"

namespace physics {

bool GroupFilter::groupsCollide(int groupA, int groupB) {
    // -1 wins over -2, and a region pair never consults the matrix.
    if (groupA == NO_COLLISION_ID || groupB == NO_COLLISION_ID) return false;
    // A region pairs with every group that gets this far except terrain, another region included.
    if (groupA == REGION_ID || groupB == REGION_ID) return groupA != TERRAIN_ID && groupB != TERRAIN_ID;
    return CollisionMatrix::current().collides(groupA, groupB);
}

bool GroupFilter::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    return groupsCollide(fixtureGroup(fixtureA), fixtureGroup(fixtureB));
}

bool GroupFilter::rayCollide(b2Fixture* queryFixture, b2Fixture* fixture) {
    return queryFixture == nullptr || ShouldCollide(queryFixture, fixture);
}

GroupFilter& GroupFilter::b2_defaultFilter() {
    static GroupFilter filter; // stateless; shared by every world
    return filter;
}

} // namespace physics
