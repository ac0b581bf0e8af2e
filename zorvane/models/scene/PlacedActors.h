#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "zorvane/models/scene/ActorInstance.h"

namespace zorvane::models::scene {

// The actors placed in a scene, by placement ID (`elementID`), iterated in ID order. Built once
// per load into one contiguous block sorted by ID: a scene places thousands of actors, and a
// node and a shared owner per placement cost more to make and drop than the placements
// themselves. References stay valid until the next assign or clear.
class PlacedActors {
public:
    using const_iterator = std::vector<ActorInstance>::const_iterator;

    // Replaces the table with the placements, given in any order. Where several share an ID the
    // last one given is kept, as a later placement overwrites an earlier one.
    void assign(std::vector<ActorInstance> placements);
    void clear();

    // Null when no placement has the ID.
    const ActorInstance* find(int32_t elementID) const;
    bool contains(int32_t elementID) const { return find(elementID) != nullptr; }
    // Throws std::out_of_range when no placement has the ID.
    const ActorInstance& at(int32_t elementID) const;

    std::size_t size() const { return placements.size(); }
    bool empty() const { return placements.empty(); }
    const_iterator begin() const { return placements.begin(); }
    const_iterator end() const { return placements.end(); }

private:
    std::vector<ActorInstance> placements; // sorted by elementID, each ID once
};

} // namespace zorvane::models::scene
