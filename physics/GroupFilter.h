#pragma once

#include <box2d/box2d.h>

namespace physics {

// Decides by collision groups alone whether two fixtures may touch; the library's category,
// mask and group-index filter is replaced. Every World installs the one shared instance.
class GroupFilter : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;

    // Ray-cast test: true without a querying fixture, otherwise the pair test.
    bool rayCollide(b2Fixture* queryFixture, b2Fixture* fixture);

    static bool groupsCollide(int groupA, int groupB);
    static GroupFilter& b2_defaultFilter();
};

} // namespace physics
