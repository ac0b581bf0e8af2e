/*
 * Checks Base64 in both directions, with padded text, unpadded text and characters outside the
 * alphabet.
 */
#include "zorvane/utils/Base64.h"

#include <gtest/gtest.h>

namespace base64_test {

using zorvane::utils::decodeBase64;
using zorvane::utils::encodeBase64;

TEST(Base64, EncodesWithTheStandardAlphabetAndPadding)
{
    struct Case {
        std::string bytes, text;
    };
    // The byte strings with explicit lengths may hold zeros, which would otherwise end the literal
    // early.
    const Case cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {std::string("\xFF\xFF\x00\x00", 4), "//8AAA=="},
        {std::string("\xFB\xEF\xBE", 3), "++++"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(encodeBase64(c.bytes), c.text);
        EXPECT_EQ(decodeBase64(c.text), c.bytes);
    }
}

TEST(Base64, DecodesTextsWithoutPaddingAndSkipsStrayCharacters)
{
    // Three characters carry 18 bits, which is two whole bytes; the spare two bits are dropped.
    EXPECT_EQ(decodeBase64("Zm8"), "fo");
    EXPECT_EQ(decodeBase64("Zm9v\nYg"), "foob");
    // A last group of one character holds no whole byte.
    EXPECT_EQ(decodeBase64("Zm9vY"), "foo");
}

} // namespace base64_test
