/*
 * Pins down how the script value type behaves: equality and conversion across kinds, sharing, deep
 * copying and calling. Lists and maps sit behind shared pointers, so copying a value gives a
 * second holder of the same container, and deepCopy is the way to separate contents. The map tests
 * then check that insertion order and key lookup agree after rewrites and removals.
 */
#include "zorvane/lang/Function.h"
#include "zorvane/lang/TextError.h"
#include "zorvane/lang/Value.h"
#include "zorvane/lang/ValueMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace value_test {

using namespace zorvane::lang;

TEST(Value, KeepsIntsAndDoublesApartButComparesThemByValue)
{
    Value i = 3;
    Value d = 3.0;
    EXPECT_TRUE(i.isInt());
    EXPECT_TRUE(d.isDouble());
    EXPECT_EQ(i, d);
    EXPECT_EQ(i.toString(), "3");
    EXPECT_EQ(Value(2.5).toString(), "2.5");
    // Equality crosses kinds for int and double; a bool or a string holding the same number stays
    // different.
    EXPECT_FALSE(Value(true) == Value(1));
    EXPECT_FALSE(Value("3") == Value(3));
}

TEST(Value, ReadsLenientlyAcrossKinds)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        Value value;
        int32_t asInt;
        double asDouble;
        bool asBool;
    };
    // Fractions are cut towards zero (-2.9 gives -2), 1e12 is held at the int32 maximum and NaN
    // becomes 0. Strings follow separate rules for each target: "12px" reads as 12 from its
    // leading digits yet is false, while "true" is true yet has no number.
    const Case cases[] = {
        {Value(), 0, 0.0, false},
        {Value(true), 1, 1.0, true},
        {Value(-7), -7, -7.0, true},
        {Value(2.9), 2, 2.9, true},
        {Value(-2.9), -2, -2.9, true},
        {Value(1e12), std::numeric_limits<int32_t>::max(), 1e12, true},
        {Value(nan), 0, nan, false},
        {Value("12px"), 12, 12.0, false},
        {Value("true"), 0, nan, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toString());
        EXPECT_EQ(c.value.asInt(), c.asInt);
        // NaN is unequal to itself, so it needs its own check instead of a comparison.
        if (std::isnan(c.asDouble)) {
            EXPECT_TRUE(std::isnan(c.value.asDouble()));
        } else {
            EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble);
        }
        EXPECT_EQ(c.value.asBool(), c.asBool);
    }
}

TEST(Value, SharesListsAndMapsBetweenHolders)
{
    Value list = makeList({1, 2});
    Value sameList = list;
    sameList.list()->push_back(3);
    EXPECT_EQ(list.list()->size(), 3u);
    EXPECT_EQ(list, sameList);

    Value touchMap = makeMap();
    Value holder = touchMap;
    holder.map()->set("button", makeList({7, 10.5, 20.5}));
    ASSERT_TRUE(touchMap.map()->has("button"));
    EXPECT_EQ(touchMap.map()->get("button").list()->at(0), Value(7));
}

TEST(Value, DeepCopyIsIndependentAllTheWayDown)
{
    Value inner = makeList({Value(), Value(1)});
    MapPtr map = makeMap();
    map->set("levels", inner);
    map->set("name", "mySave");
    Value original = map;

    Value copy = original.deepCopy();
    // Nothing has been changed yet, so the contents still match: containers are equal when they
    // are the same object, not when they hold the same items.
    EXPECT_FALSE(copy == original);
    copy.map()->get("levels").list()->push_back(2);
    copy.map()->set("name", "other");

    // The push of 2 went to the copied inner list, which now has 3 items while the source keeps
    // its 2.
    EXPECT_EQ(inner.list()->size(), 2u);
    EXPECT_EQ(original.map()->get("name"), Value("mySave"));
    EXPECT_EQ(copy.map()->get("levels").list()->size(), 3u);
    EXPECT_TRUE(copy.map()->get("levels").list()->at(0).isNull());
}

TEST(Value, DeepCopyRefusesAValueThatContainsItselfButCopiesSharedParts)
{
    ListPtr loop = makeList({1});
    loop->push_back(loop);
    MapPtr outer = makeMap();
    // The map reaches itself through a list, and the expected message names the map, the container
    // at which the cycle closes.
    outer->set("items", makeList({Value(outer)}));
    struct Case { Value value; const char* error; };
    const Case cases[] = {
        {Value(loop), "Cannot copy a list that contains itself"},
        {Value(outer), "Cannot copy a map that contains itself"},
        {Value(makeList({Value(makeMap()), Value(loop)})), "Cannot copy a list that contains itself"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        try {
            c.value.deepCopy();
            ADD_FAILURE() << "copied";
        } catch (const TextError& error) {
            EXPECT_EQ(error.text(), c.error);
        }
    }
    loop->clear(); // break the cycles for the leak checker
    outer->clear();

    // The same list appears twice without containing itself. The cycle check must therefore look
    // at the containers on the current path, not at those met anywhere before.
    ListPtr shared = makeList({1});
    Value copy = Value(makeList({shared, makeList({shared})})).deepCopy();
    EXPECT_EQ(copy.list()->at(0).list()->at(0), Value(1));
    EXPECT_EQ(copy.list()->at(1).list()->at(0).list()->at(0), Value(1));
    EXPECT_FALSE(copy.list()->at(0) == Value(shared));
}

TEST(ValueMap, IteratesInInsertionOrderAndKeepsPlacesOnRewrite)
{
    ValueMap map;
    map.set("b", 1);
    map.set("a", 2);
    map.set("c", 3);
    // Rewriting "b" changes its value but leaves it in first place, ahead of "a".
    map.set("b", 4);
    EXPECT_EQ(map.keys(), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_TRUE(map.remove("a"));
    EXPECT_FALSE(map.remove("a"));
    map.set("d", 5);
    EXPECT_EQ(map.keys(), (std::vector<std::string>{"b", "c", "d"}));
    EXPECT_EQ(map.get("c"), Value(3));
    EXPECT_TRUE(map.get("missing").isNull());
}

TEST(ValueMap, FindsEveryKeyOfALargeMapThroughRewritesAndRemovals)
{
    ValueMap map;
    std::vector<std::string> expected;
    for (int i = 0; i < 1000; ++i) {
        map.set("key" + std::to_string(i), i);
        expected.push_back("key" + std::to_string(i));
    }
    // Removes 0, 3, 6 up to 999, which is 334 keys, so 666 stay, starting with key1, key2 and
    // key4.
    for (int i = 0; i < 1000; i += 3) EXPECT_TRUE(map.remove("key" + std::to_string(i)));
    std::erase_if(expected, [](const std::string& key) { return std::stoi(key.substr(3)) % 3 == 0; });
    // key1 still exists and keeps its place, whereas key0 was removed and so comes back as a new
    // key at the end.
    map.set("key1", "rewritten");
    map.set("key0", "back at the end");
    expected.push_back("key0");
    EXPECT_EQ(map.keys(), expected);
    EXPECT_EQ(map.get("key1"), Value("rewritten"));
    EXPECT_EQ(map.get("key998"), Value(998));
    EXPECT_TRUE(map.get("key999").isNull());
    EXPECT_FALSE(map.has("key3"));
    // The view covers "key100" inside a longer text with no terminator after it, so the lookup has
    // to respect the view's length.
    EXPECT_EQ(map.get(std::string_view("key100 and more").substr(0, 6)), Value(100));

    // Shrinking back to a handful of keys still finds each of them.
    for (const std::string& key : std::vector<std::string>(expected.begin() + 3, expected.end())) map.remove(key);
    EXPECT_EQ(map.keys(), std::vector<std::string>(expected.begin(), expected.begin() + 3));
    EXPECT_EQ(map.get("key2"), Value(2));
    map.clear();
    EXPECT_FALSE(map.has("key1"));
}

TEST(Value, CallsClosuresAndRefusesToCallOtherKinds)
{
    Value add = Function::closure([](const Args& args) { return args.at(0).asInt() + args.at(1).asInt(); });
    EXPECT_EQ(add.call({2, 3}), Value(5));
    EXPECT_THROW(Value(4).call(), TextError);
    Value otherClosure = Function::closure([](const Args&) { return Value(); });
    // Closures compare by identity too: a different closure is unequal, and a value equals itself.
    EXPECT_FALSE(add == otherClosure);
    EXPECT_EQ(add, add);
}

} // namespace value_test
