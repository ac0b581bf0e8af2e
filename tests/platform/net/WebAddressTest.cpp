/*
 * Checks which strings count as web addresses and how form text and variables are encoded and
 * decoded.
 */
#include "platform/net/WebAddress.h"

#include <gtest/gtest.h>

namespace web_address_test {

using namespace platform::net;

TEST(WebAddress, KnowsWebAddressesFromEverythingElse)
{
    struct Case {
        const char* address;
        bool web;
    };
    // The scheme may be in capitals, but a host must follow it, and a tab or leading space
    // disqualifies the address.
    const Case cases[] = {
        {"http://example.test", true},  {"HTTPS://example.test/a?b=c", true}, {"https://", false},
        {"https:///path", false},       {"file:///etc/passwd", false},        {"example.test", false},
        {"http://a\tb", false},         {" http://example.test", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(isWebAddress(c.address), c.web);
    }
}

TEST(WebAddress, EncodesFormsAndReadsThemBack)
{
    EXPECT_EQ(urlEncode("I won 3/3 & more~"), "I+won+3%2F3+%26+more~");
    // %zz and %4 are not two hex digits, so they stay as written.
    EXPECT_EQ(urlDecode("a+b%2Fc%zz%4"), "a b/c%zz%4");
    // The empty piece between && is skipped; flag without = gets an empty value.
    const UrlVariables read = parseUrlVariables("name=Gloam%20Whirl&&flag&level=3");
    EXPECT_EQ(read, (UrlVariables{{"name", "Gloam Whirl"}, {"flag", ""}, {"level", "3"}}));
    EXPECT_EQ(encodeUrlVariables(read), "name=Gloam+Whirl&flag=&level=3");
}

} // namespace web_address_test
