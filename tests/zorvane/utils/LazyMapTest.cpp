/*
 * Checks maps that make a missing value with a loader at the first get and store it in a backing
 * map supplied by the caller. Listing, testing and iterating look only at what is stored and do
 * not run the loader. The call counters show when it runs: a null entry counts as present for
 * exists but as not yet made for get.
 */
#include "zorvane/utils/LazyIntMap.h"
#include "zorvane/utils/LazyStringMap.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace lazy_map_test {

using namespace zorvane;
using lang::Value;
using utils::LazyIntMap;
using utils::LazyStringMap;

TEST(LazyIntMap, MakesAValueOnceAndKeepsIt)
{
    int calls = 0;
    auto backing = std::make_shared<utils::IntValueMap>();
    LazyIntMap map(backing, [&](int32_t key) {
        ++calls;
        return Value(lang::makeList({key}));
    });
    const Value first = map.get(7);
    EXPECT_EQ(map.get(7), first);
    EXPECT_EQ(calls, 1);
    // The made value is stored in the caller's own map, not in a private copy.
    EXPECT_TRUE(backing->count(7));
    EXPECT_FALSE(map.exists(8));
    EXPECT_EQ(map.keys(), std::vector<int32_t>{7});
    EXPECT_EQ(calls, 1);
}

TEST(LazyIntMap, ALoaderAnsweringNullRunsAgainAtEveryGet)
{
    int calls = 0;
    LazyIntMap map(std::make_shared<utils::IntValueMap>(), [&](int32_t) {
        ++calls;
        return Value();
    });
    EXPECT_TRUE(map.get(1).isNull());
    // The null answer was stored, so the key exists, yet the next get asks the loader again.
    EXPECT_TRUE(map.exists(1));
    map.get(1);
    EXPECT_EQ(calls, 2);
}

TEST(LazyIntMap, SetAndRemoveDecideWhetherTheLoaderRuns)
{
    int calls = 0;
    LazyIntMap map(std::make_shared<utils::IntValueMap>(), [&](int32_t) {
        ++calls;
        return Value("made");
    });
    map.set(1, "set");
    EXPECT_EQ(map.get(1), Value("set"));
    EXPECT_EQ(calls, 0);
    // Storing null makes the next get load, and so does the removal below, which accounts for the
    // two calls.
    map.set(1, Value());
    EXPECT_EQ(map.get(1), Value("made"));
    EXPECT_TRUE(map.remove(1));
    EXPECT_FALSE(map.remove(2));
    map.get(1);
    EXPECT_EQ(calls, 2);
}

TEST(LazyIntMap, ALoaderErrorStoresNothing)
{
    LazyIntMap map(std::make_shared<utils::IntValueMap>(), [](int32_t) -> Value { throw std::runtime_error("bad data"); });
    // The loader runs before anything is stored, so its error leaves no entry behind.
    EXPECT_THROW(map.get(3), std::runtime_error);
    EXPECT_FALSE(map.exists(3));
    LazyIntMap noLoader(std::make_shared<utils::IntValueMap>(), nullptr);
    // A map without a loader can be built; it fails only when a value has to be made.
    EXPECT_THROW(noLoader.get(3), lang::TextError);
}

TEST(LazyStringMap, ReportsOnlyKeysAlreadyMadeOrStored)
{
    auto backing = lang::makeMap();
    backing->set("Sprite_hero", 1);
    std::vector<std::string> asked;
    LazyStringMap map(backing, [&](const std::string& key) {
        asked.push_back(key);
        return Value(key + "!");
    });
    EXPECT_EQ(map.keys(), std::vector<std::string>{"Sprite_hero"});
    EXPECT_EQ(map.get("boss"), Value("boss!"));
    EXPECT_EQ(map.get("Sprite_hero"), Value(1));
    EXPECT_EQ(asked, std::vector<std::string>{"boss"});
    // Iteration gives the values without their keys.
    EXPECT_EQ(map.iterator(), (std::vector<Value>{1, "boss!"}));
    EXPECT_TRUE(map.remove("boss"));
    EXPECT_FALSE(map.exists("boss"));
}

} // namespace lazy_map_test
