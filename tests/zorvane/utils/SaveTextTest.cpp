/*
 * Checks the text form of save data by writing maps of values and reading them back, by comparing
 * exact output, and by feeding in malformed text. Writing takes a map and returns a string or
 * throws; reading returns an optional that is empty when the text is refused. Strings beginning
 * with a dollar sign carry what plain JSON cannot: NaN, infinities, byte strings, and keys that
 * would otherwise be mistaken for such tags. The helpers compare by kind as well as value, because
 * an int that returned as a double would still pass an ordinary comparison.
 */
#include "zorvane/utils/SaveText.h"

#include "zorvane/lang/Function.h"
#include "zorvane/lang/TextError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace save_text_test {

using namespace zorvane;
using lang::Value;

namespace {

// Same kind and same value all the way down (NaN equals NaN, -0 differs from 0).
bool sameValue(const Value& a, const Value& b)
{
    // The system's own equality treats 2 and 2.0 as equal, so the kinds are compared first;
    // otherwise a double 5.0 read back as the int 5 would go unnoticed.
    if (a.kind() != b.kind()) return false;
    switch (a.kind()) {
    case Value::Kind::Double: {
        const double x = a.asDouble(), y = b.asDouble();
        // NaN never equals itself under ==, so it needs its own branch before the ordinary
        // comparison.
        if (std::isnan(x)) return std::isnan(y);
        return x == y && std::signbit(x) == std::signbit(y);
    }
    case Value::Kind::List: {
        if (a.list()->size() != b.list()->size()) return false;
        for (std::size_t i = 0; i < a.list()->size(); ++i) {
            if (!sameValue((*a.list())[i], (*b.list())[i])) return false;
        }
        return true;
    }
    case Value::Kind::Map: {
        // Once the key lists match, each lookup in b below finds an entry, so a missing key cannot
        // pass as a null value.
        if (a.map()->keys() != b.map()->keys()) return false;
        for (const auto& [key, item] : *a.map()) {
            if (!sameValue(item, b.map()->get(key))) return false;
        }
        return true;
    }
    default: return a == b;
    }
}

// A refused text is recorded as a non-fatal failure and an empty map is returned, so the caller
// never dereferences an empty optional and its later checks still run.
lang::MapPtr roundTrip(const lang::ValueMap& data)
{
    auto read = utils::readSaveText(utils::writeSaveText(data));
    EXPECT_TRUE(read.has_value());
    return read ? *read : lang::makeMap();
}

} // namespace

TEST(SaveText, ReadsBackEveryValueKindWithItsKind)
{
    auto inner = lang::makeMap();
    inner->set("level", 3);
    inner->set("$dollar", "kept");
    // The explicit length keeps just these two bytes, which are not valid UTF-8, so the key cannot
    // be written as ordinary JSON text.
    inner->set(std::string("\xff\xfe", 2), "odd key");
    inner->set("", Value());
    lang::ValueMap data;
    data.set("null", Value());
    data.set("yes", true);
    data.set("no", false);
    data.set("int", 5);
    data.set("intMin", std::numeric_limits<int32_t>::min());
    data.set("double", 5.0);
    data.set("fraction", 0.1);
    data.set("tiny", 5e-324);
    data.set("negativeZero", -0.0);
    data.set("nan", std::numeric_limits<double>::quiet_NaN());
    data.set("inf", std::numeric_limits<double>::infinity());
    data.set("minusInf", -std::numeric_limits<double>::infinity());
    data.set("text", "snow \"ball\"\n\t\\ é ☃");
    // The length of 4 is needed because the text holds a zero byte; building from the literal
    // alone would stop after "a".
    data.set("bytes", std::string("a\0b\xc3", 4));
    data.set("empty", "");
    data.set("list", lang::makeList({1, Value(), 2.5, lang::makeList({Value(), "x"}), Value(inner)}));
    data.set("emptyList", lang::makeList());
    data.set("map", Value(inner));
    data.set("$", "a key that looks like a tag");

    const lang::MapPtr read = roundTrip(data);
    EXPECT_EQ(read->keys(), data.keys());
    for (const auto& [key, value] : data) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(sameValue(value, read->get(key)));
    }
}

TEST(SaveText, WritesTheSameBytesAsEarlierSaves)
{
    auto inner = lang::makeMap();
    inner->set("$coins", 12);
    inner->set(std::string("k\xff", 2), Value());
    lang::ValueMap data;
    data.set("int", -7);
    data.set("doubles", lang::makeList({5.0, -0.0, 0.1, 1e21, 1e-7, 123456.789, 5e-324,
                                        std::numeric_limits<double>::quiet_NaN(),
                                        -std::numeric_limits<double>::infinity()}));
    // The 22 counts bytes, not characters: é takes two and ☃ three, and the embedded zero and the
    // "!" after it are included.
    data.set("text", std::string("q\"b\\s/\b\f\n\r\t\x01\x1f\x7f é☃\0!", 22));
    data.set("bytes", std::string("a\0\xc3", 3));
    data.set("flags", lang::makeList({true, false, Value()}));
    data.set("map", Value(inner));
    data.set("empty", lang::makeList());
    data.set("nothing", lang::makeMap());
    // Existing saves depend on these exact bytes. 5.0 keeps its ".0" so that it reads back as a
    // double, 0x01 and 0x1f are escaped while 0x7f is written raw, and text that is not valid
    // UTF-8 becomes hex. Of the keys, "$coins" gains a second dollar sign and "k\xff" becomes
    // "$#6bff".
    EXPECT_EQ(utils::writeSaveText(data),
              "{\"int\":-7,\"doubles\":[5.0,-0.0,0.1,1e+21,1e-07,123456.789,5e-324,{\"$\":\"NaN\"},"
              "{\"$\":\"-Infinity\"}],\"text\":\"q\\\"b\\\\s/\\b\\f\\n\\r\\t\\u0001\\u001f\x7f \xc3\xa9\xe2\x98\x83"
              "\\u0000!\",\"bytes\":{\"$\":\"bytes\",\"hex\":\"6100c3\"},\"flags\":[true,false,null],"
              "\"map\":{\"$$coins\":12,\"$#6bff\":null},\"empty\":[],\"nothing\":{}}");
}

TEST(SaveText, AKeyWrittenTwiceKeepsItsFirstPlaceAndItsLastValue)
{
    struct Case { const char* text; std::optional<std::string> written; };
    // A value that is later overwritten may hold an unknown tag, but the surviving one may not.
    // The rule applies inside tags too, where Infinity replaces NaN. Duplicates are matched after
    // decoding: "$$a" and "$#2461" both mean "$a", which ends as 3 in first place, while "$#24"
    // means "$" and is written back as "$$".
    const Case cases[] = {
        {R"({"a":1,"b":2,"a":3})", R"({"a":3,"b":2})"},
        {R"({"a":{"$":"nope"},"b":2,"a":1})", R"({"a":1,"b":2})"},
        {R"({"a":1,"a":{"$":"nope"}})", std::nullopt},
        {R"({"x":{"$":"NaN","$":"Infinity"}})", R"({"x":{"$":"Infinity"}})"},
        {R"({"$$a":1,"$#24":2,"$#2461":3})", R"({"$$a":3,"$$":2})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto read = utils::readSaveText(c.text);
        ASSERT_EQ(read.has_value(), c.written.has_value());
        if (read) {
            EXPECT_EQ(utils::writeSaveText(**read), *c.written);
        }
    }
}

TEST(SaveText, RefusesValuesItCannotWrite)
{
    struct Case { const char* what; Value value; };
    auto self = lang::makeList();
    // The list now holds a shared pointer to itself, so a writer that simply followed the items
    // would never finish.
    self->push_back(self);
    const Case cases[] = {
        {"function", Value(lang::Function::closure([](const lang::Args&) { return Value(); }))},
        {"list that contains itself", Value(self)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lang::ValueMap data;
        data.set("field", c.value);
        EXPECT_THROW(utils::writeSaveText(data), lang::TextError);
    }
    self->clear(); // break the cycle for the leak checker
}

TEST(SaveText, RejectsTextThatIsNotASave)
{
    const std::string deep = std::string(100000, '[');
    // Among the less obvious cases, a top-level NaN tag stands for a number rather than a map,
    // "$bad" is neither an escaped key nor a tag, "abc" has an odd number of hex digits, and 1e999
    // overflows a double.
    const char* cases[] = {"", "not json", "[1, 2]", "{\"a\": }", "{\"$\": \"NaN\"}", "{\"a\": {\"$\": \"nope\"}}",
                           "{\"$bad\": 1}", "{\"a\": {\"$\": \"bytes\", \"hex\": \"abc\"}}", "{\"a\": \"\xff\"}",
                           "{\"a\": 1e999}"};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(utils::readSaveText(text).has_value());
    }
    // With 100000 unclosed brackets, the reader has to return an empty result instead of
    // exhausting the stack through recursion.
    EXPECT_FALSE(utils::readSaveText("{\"a\":" + deep).has_value());
}

TEST(SaveText, KeepsIntegersOutsideTheIntRangeAsNumbers)
{
    // Both large values lie beyond the 32-bit limits of about ±2147483648 but are exact as
    // doubles, so they can be compared with ==.
    auto read = utils::readSaveText("{\"big\": 3000000000, \"small\": -3000000000, \"int\": 7}");
    ASSERT_TRUE(read);
    EXPECT_TRUE((*read)->get("big").isDouble());
    EXPECT_EQ((*read)->get("big").asDouble(), 3000000000.0);
    EXPECT_EQ((*read)->get("small").asDouble(), -3000000000.0);
    EXPECT_TRUE((*read)->get("int").isInt());
}

} // namespace save_text_test
