#include "zorvane/models/scene/PlacedActors.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace zorvane::models::scene {

namespace {

bool byID(const ActorInstance& a, const ActorInstance& b) { return a.elementID < b.elementID; }

} // namespace

void PlacedActors::assign(std::vector<ActorInstance> given)
{
    placements = std::move(given);
    // Scene files list placements in ID order, each ID once: one pass tells, and nothing moves.
    auto notAfter = [](const ActorInstance& a, const ActorInstance& b) { return a.elementID >= b.elementID; };
    if (std::adjacent_find(placements.begin(), placements.end(), notAfter) == placements.end()) return;
    // Stable, so that of a repeated ID the last one given stays last in its run.
    if (!std::is_sorted(placements.begin(), placements.end(), byID))
        std::stable_sort(placements.begin(), placements.end(), byID);
    auto sameID = [](const ActorInstance& a, const ActorInstance& b) { return a.elementID == b.elementID; };
    auto repeat = std::adjacent_find(placements.begin(), placements.end(), sameID);
    if (repeat == placements.end()) return;
    // Keep the last of each run of one ID.
    auto kept = repeat;
    for (auto it = repeat; it != placements.end(); ++it) {
        const auto next = it + 1;
        if (next != placements.end() && next->elementID == it->elementID) continue;
        if (kept != it) *kept = std::move(*it);
        ++kept;
    }
    placements.erase(kept, placements.end());
}

void PlacedActors::clear()
{
    // Released, not kept for the next load: the scene may not be entered again.
    placements = {};
}

const ActorInstance* PlacedActors::find(int32_t elementID) const
{
    auto found = std::lower_bound(placements.begin(), placements.end(), elementID,
                                  [](const ActorInstance& a, int32_t id) { return a.elementID < id; });
    return found != placements.end() && found->elementID == elementID ? &*found : nullptr;
}

const ActorInstance& PlacedActors::at(int32_t elementID) const
{
    const ActorInstance* found = find(elementID);
    if (!found) throw std::out_of_range("no actor is placed with ID " + std::to_string(elementID));
    return *found;
}

} // namespace zorvane::models::scene
