/*
 * Calls the script API by member name to check how values are compared and converted, how
 * behaviour and game attributes are read and written, and what a null name finds. The value tests
 * are tables whose rows are run one by one and compared with an expected result. The other tests
 * need start() first, since they work on a running scene, and they write through one operation and
 * read back through another. State carries over within such a test, so the order of its calls
 * matters.
 */
#include "support/ScriptApiGame.h"

#include "zorvane/behavior/BehaviorManager.h"
#include "zorvane/lang/ValueMap.h"

#include <cmath>

namespace zorvane::testsupport::apigame {
namespace {

using lang::Value;

class ScriptMessaging : public ApiTest {};

TEST_F(ScriptMessaging, ValueTestsFollowTheValueModelByName)
{
    // One list used twice is the same as itself, while two lists made apart with equal contents
    // are not: lists compare by identity.
    auto list = lang::makeList({1, 2});
    struct Case {
        const char* member;
        lang::Args args;
        Value expected;
    };
    // The third argument of strCompare picks the question by its sign: -1 and -1.5 ask whether the
    // first text sorts before the second, 0 asks whether it sorts after. Equal texts give false
    // both ways. asBoolean accepts just true and the exact text "true", so 1 and "TRUE" are false.
    const Case cases[] = {
        {"sameAs", {3, 3.0}, true},
        {"sameAs", {lang::makeList({1, 2}), lang::makeList({1, 2})}, false},
        {"sameAs", {list, list}, true},
        {"sameAs", {Value(), Value()}, true},
        {"sameAs", {Value(), 0}, false},
        {"sameAsAny", {"a", "a", "b"}, true},
        {"sameAsAny", {"b", "a", "b"}, true},
        {"sameAsAny", {"c", "a", "b"}, false},
        {"asBoolean", {true}, true},
        {"asBoolean", {"true"}, true},
        {"asBoolean", {"TRUE"}, false},
        {"asBoolean", {1}, false},
        {"asBoolean", {Value()}, false},
        {"strCompare", {"b", "a", 0}, true},
        {"strCompare", {"b", "a", -1}, false},
        {"strCompare", {"a", "a", -1}, false},
        {"strCompare", {"a", "a", 5}, false},
        {"strCompare", {"ab", "abc", Value()}, false},
        {"strCompare", {"ab", "abc", -1.5}, true},
        {"strCompareBefore", {"ab", "abc"}, true},
        {"strCompareAfter", {10, 9}, false}, // as texts, "10" sorts before "9"
        {"hasValue", {0}, true},
        {"hasValue", {false}, true},
        {"hasValue", {""}, false},
        {"hasValue", {Value()}, false},
        {"hasValue", {lang::makeMap()}, true},
        {"isPrimitive", {2.5}, true},
        {"isPrimitive", {"2"}, false},
        {"getDefaultValue", {7}, 0},
        {"getDefaultValue", {"text"}, ""},
        {"getDefaultValue", {true}, false},
        {"getDefaultValue", {list}, Value()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " of " + (c.args.empty() ? "" : c.args[0].toString()));
        const Value result = call(c.member, c.args);
        // The kind is compared as well as the value, so a 0.0 where the integer 0 is expected
        // fails even if the two count as equal.
        EXPECT_EQ(result.kind(), c.expected.kind());
        EXPECT_EQ(result, c.expected);
    }
}

TEST_F(ScriptMessaging, AsNumberReadsTheLongestLeadingDecimalNumber)
{
    struct Case {
        Value value;
        double expected; // NaN: nothing could be read
    };
    const double nan = std::nan("");
    // Leading blanks are skipped and reading stops at the first character that does not fit: "
    // -3e2x" gives -3 x 100 = -300. An exponent without digits is dropped, so "1e+" is 1, and
    // "0x10" ends at the x with 0. Null and false read as 0, but a text without a number gives
    // NaN.
    const Case cases[] = {{"12.5abc", 12.5}, {"abc", nan},       {false, 0},     {true, 1},      {Value(), 0},
                          {"  -3e2x", -300}, {"1e", 1},          {"1e+", 1},     {".5", 0.5},    {"5.", 5},
                          {"-", nan},        {"0x10", 0},        {"inf", nan},   {7, 7},         {2.25, 2.25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toString());
        const double result = behavior::Script::asNumber(c.value);
        // NaN is not equal even to itself, so it needs a test of its own.
        if (std::isnan(c.expected)) {
            EXPECT_TRUE(std::isnan(result));
        } else {
            EXPECT_DOUBLE_EQ(result, c.expected);
        }
    }
}

TEST_F(ScriptMessaging, ValuesAreReadAndWrittenByNameOnTheSceneActorsAndGameAttributes)
{
    start();
    // The scene's behaviour, through the manager, by display or field name.
    EXPECT_EQ(call("sceneHasBehavior", {"LevelBehavior"}), Value(true));
    // The display name and the field name reach the same attribute. The integer 4 written below
    // reads back as 4.0, because the attribute keeps its floating-point type.
    EXPECT_EQ(call("getValueForScene", {"LevelBehavior", "Minimum Speed"}), Value(2.5));
    call("setValueForScene", {"LevelBehavior", "_MinimumSpeed", 4});
    EXPECT_EQ(call("getValueForScene", {"LevelBehavior", "_MinimumSpeed"}), Value(4.0));
    // The handler adds its argument to a running total: 0 + 2 = 2 here, then 2 + 3 = 5 in the next
    // call.
    EXPECT_EQ(call("shoutToScene", {"_customEvent_Press", lang::makeList({2})}), Value(2));
    EXPECT_EQ(call("sayToScene", {"LevelBehavior", "_customEvent_Press", lang::makeList({3})}), Value(5));
    // A behaviour that does not exist answers with null instead of an error.
    EXPECT_EQ(call("sayToScene", {"Missing", "_customEvent_Press", Value()}), Value());
    call("disableBehaviorForScene", {"LevelBehavior"});
    EXPECT_EQ(call("isBehaviorEnabledForScene", {"LevelBehavior"}), Value(false));
    call("enableBehaviorForScene", {"LevelBehavior"});
    EXPECT_EQ(call("isBehaviorEnabledForScene", {"LevelBehavior"}), Value(true));

    // An actor's behaviour.
    auto crate = actorgame::make(*harness, actorgame::CRATE, 64, 64);
    crate->setValue("ButtonBehavior", "_MinimumSpeed", 6);
    EXPECT_EQ(crate->getValue("ButtonBehavior", "Minimum Speed"), Value(6.0));

    // Game attributes: the initial values, writes that replace, and the savable flags.
    EXPECT_EQ(call("getGameAttribute", {"Coins"}), Value(3));
    call("setGameAttribute", {"Coins", 4});
    EXPECT_EQ(call("getGameAttribute", {"Coins"}), Value(4));
    EXPECT_EQ(call("getGameAttribute", {"Never"}), Value());
    // A null flag counts as false, so this marks the attribute as not savable.
    call("setSavable", {"Coins", Value()});
    call("setSavable", {"MusicON", true});
    EXPECT_FALSE(engine().savableAttributes.at("Coins"));
    EXPECT_TRUE(engine().savableAttributes.at("MusicON"));
}

TEST_F(ScriptMessaging, ANullNameReadsAsNoNameInBothHalvesOfTheApi)
{
    start();
    // An attribute that happens to be called "null" is not what a null name reads.
    call("setGameAttribute", {"null", 9});
    // Null must not be turned into the text "null" on the way, or this would find the 9 stored
    // above.
    EXPECT_EQ(call("getGameAttribute", {Value()}), Value());
    EXPECT_EQ(call("sceneHasBehavior", {Value()}), Value(false));
    EXPECT_EQ(call("getActorTypeByName", {Value()}), Value());
    EXPECT_EQ(call("getSoundByName", {Value()}), Value());
    EXPECT_EQ(call("getGameAttribute", {"null"}), Value(9));
}

} // namespace
} // namespace zorvane::testsupport::apigame
