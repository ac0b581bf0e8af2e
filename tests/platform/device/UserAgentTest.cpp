/*
 * Feeds user agent texts from browsers, and some broken ones, to systemOfUserAgent and compares
 * the system's name and version it finds.
 */
#include "platform/device/UserAgent.h"

#include <gtest/gtest.h>

namespace platform::device {
namespace {

TEST(UserAgent, TheSystemAndItsVersionComeFromTheAgentsText)
{
    // Several texts name more than one system, and the more specific one must win: the iPhone's
    // also says "Mac OS X", and Android's also says "Linux". The version is the system's, not the
    // browser's, with underscores turned into dots: "17_1_2" gives "17.1.2" although
    // "Version/17.1" follows. A system without a number, as in Firefox's "Android; Mobile", keeps
    // its name and gets an empty version, while an unknown agent leaves both empty.
    const struct {
        const char* agent;
        const char* name;
        const char* version;
    } cases[] = {
        {"Mozilla/5.0 (iPhone; CPU iPhone OS 17_1_2 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) "
         "Version/17.1 Mobile/15E148 Safari/604.1",
         "iOS", "17.1.2"},
        {"Mozilla/5.0 (iPad; CPU OS 16_6 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/16.6 "
         "Mobile/15E148 Safari/604.1",
         "iOS", "16.6"},
        {"Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0.0.0 "
         "Mobile Safari/537.36",
         "Android", "14"},
        {"Mozilla/5.0 (Linux; Android 10; K) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0.0.0 Mobile "
         "Safari/537.36",
         "Android", "10"},
        {"Mozilla/5.0 (Android; Mobile; rv:121.0) Gecko/121.0 Firefox/121.0", "Android", ""},
        {"Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0.0.0 "
         "Safari/537.36",
         "Windows", "10.0"},
        {"Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.1 "
         "Safari/605.1.15",
         "macOS", "10.15.7"},
        {"Mozilla/5.0 (X11; CrOS x86_64 14541.0.0) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0.0.0 "
         "Safari/537.36",
         "ChromeOS", "14541.0.0"},
        {"Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) HeadlessChrome/120.0.6099.224 "
         "Safari/537.36",
         "Linux", ""},
        {"", "", ""},
        {"curl/8.5.0", "", ""},
        // A version cut short, or its separators doubled, keeps what is whole.
        {"(iPhone; CPU iPhone OS 17_", "iOS", "17"},
        {"(Windows NT 6..1)", "Windows", "6"},
    };
    for (const auto& c : cases) {
        // Shows the agent's text with a failure, as the cases have no names of their own.
        SCOPED_TRACE(c.agent);
        const SystemOfAgent system = systemOfUserAgent(c.agent);
        EXPECT_EQ(system.name, c.name);
        EXPECT_EQ(system.version, c.version);
    }
}

} // namespace
} // namespace platform::device
