/*
 * Checks a table of placed actors that is filled in one go, sorted by ID and searched by ID. The
 * helpers turn pairs of ID and x into placements and turn the table back into pairs, so input and
 * result can be compared directly. When an ID occurs more than once, the placement given last is
 * the one that stays.
 */
#include "zorvane/models/scene/PlacedActors.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

namespace placed_actors_test {

using zorvane::models::scene::ActorInstance;
using zorvane::models::scene::PlacedActors;

namespace {

// A placement told apart from others of its ID by its x.
ActorInstance placement(int32_t id, int32_t x)
{
    // Only the ID and x differ between placements; the other arguments are fixed and play no part
    // in these tests.
    return ActorInstance(id, x, 0, 1.0, 1.0, 0, 0, 0, 0, 0, std::nullopt, false, nullptr);
}

// (ID, x) of each entry, in iteration order.
std::vector<std::pair<int32_t, int32_t>> entries(const PlacedActors& table)
{
    std::vector<std::pair<int32_t, int32_t>> seen;
    for (const ActorInstance& p : table) seen.emplace_back(p.elementID, p.x);
    return seen;
}

PlacedActors tableOf(const std::vector<std::pair<int32_t, int32_t>>& given)
{
    std::vector<ActorInstance> placements;
    for (const auto& [id, x] : given) placements.push_back(placement(id, x));
    PlacedActors table;
    // The table takes the whole list at once, in whatever order it comes, so sorting and dropping
    // repeats happen here.
    table.assign(std::move(placements));
    return table;
}

} // namespace

TEST(PlacedActors, ComesOutInIDOrderKeepingTheLastPlacementOfARepeatedID)
{
    using Entries = std::vector<std::pair<int32_t, int32_t>>;
    struct Case {
        const char* name;
        Entries given, expected;
    };
    // In the case with repeats apart, ID 7 comes with 70, 71 and 72, other IDs between them.
    // Sorting must keep the given order among equal IDs, or the last one, 72, could not be told
    // from the rest.
    const Case cases[] = {
        {"empty", {}, {}},
        {"in order", {{1, 10}, {2, 20}, {5, 50}}, {{1, 10}, {2, 20}, {5, 50}}},
        {"out of order", {{5, 50}, {-3, 30}, {2, 20}, {0, 0}}, {{-3, 30}, {0, 0}, {2, 20}, {5, 50}}},
        {"repeats in order", {{1, 10}, {1, 11}, {2, 20}, {3, 30}, {3, 31}, {3, 32}}, {{1, 11}, {2, 20}, {3, 32}}},
        {"repeats apart", {{7, 70}, {2, 20}, {7, 71}, {1, 10}, {2, 21}, {7, 72}}, {{1, 10}, {2, 21}, {7, 72}}},
        {"one ID only", {{4, 1}, {4, 2}, {4, 3}}, {{4, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PlacedActors table = tableOf(c.given);
        EXPECT_EQ(entries(table), c.expected);
        // The size counts different IDs and not placements: six placements with three IDs give 3.
        EXPECT_EQ(table.size(), c.expected.size());
        EXPECT_EQ(table.empty(), c.expected.empty());
        for (const auto& [id, x] : c.expected) {
            ASSERT_TRUE(table.find(id));
            EXPECT_EQ(table.find(id)->x, x);
            EXPECT_EQ(table.at(id).x, x);
        }
    }
}

TEST(PlacedActors, FindsNothingForAnIDNotPlacedAndAtThrows)
{
    PlacedActors table = tableOf({{30, 3}, {10, 1}, {20, 2}});
    // The table holds 10, 20 and 30. The missing IDs lie below, between and above them, some right
    // next to a stored one, and include both ends of the int range.
    for (const int32_t missing : {INT32_MIN, -1, 0, 9, 11, 15, 21, 31, INT32_MAX}) {
        SCOPED_TRACE(missing);
        EXPECT_EQ(table.find(missing), nullptr);
        EXPECT_FALSE(table.contains(missing));
        // The cast drops the result, as only the exception matters. Use find where an ID may be
        // missing, since it returns null instead.
        EXPECT_THROW((void)table.at(missing), std::out_of_range);
    }
    EXPECT_TRUE(table.contains(20));

    table.clear();
    EXPECT_TRUE(table.empty());
    // ID 20 was found just before, so this shows that clearing removes the entries from the search
    // too.
    EXPECT_EQ(table.find(20), nullptr);
    EXPECT_THROW((void)table.at(20), std::out_of_range);
}

} // namespace placed_actors_test
