/*
 * Checks the lookups from key code to name and from name to code, which disagree on letters: 122
 * reads as "z", while "Z" gives 90.
 */
#include "zorvane/Key.h"

#include <gtest/gtest.h>

namespace key_test {

using zorvane::Key;

TEST(Key, NamesAndCodesKeepTheirTwoNumberings)
{
    struct Case {
        int code;
        const char* name;
    };
    // The lower-case letter range is tested first: 112 is "p" and 96 is the only keypad digit.
    const Case names[] = {{97, "a"},   {112, "p"},     {122, "z"},    {123, "F12"},  {126, "F15"},      {96, "NUMPAD 0"},
                          {20, "CAPS LOCK"}, {65, "A"}, {33, "PAGE UP"}, {13, "ENTER"}, {48, "0"}};
    for (const Case& c : names) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Key::nameOfKey(c.code), c.name);
    }
    // The name lookup is case-sensitive: "z" finds nothing and gives 0. The constant Key::Z holds
    // 122, so it differs from the 90 found here.
    EXPECT_EQ(Key::keyFromName("Z"), 90);
    EXPECT_EQ(Key::keyFromName("z"), 0);
    EXPECT_EQ(Key::keyFromName("NUMBER_7"), 55);
    EXPECT_EQ(Key::keyFromName("F15"), 126);
    EXPECT_EQ(Key::keyFromName("QUOTE"), 222);
    EXPECT_EQ(Key::keyboardNameMap().size(), 101u);
    EXPECT_EQ(Key::Z, 122);
}

} // namespace key_test
