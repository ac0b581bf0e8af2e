/*
 * Checks that openInBrowser passes web addresses to an external opener program, refuses other
 * addresses with a trace, and reports an opener that cannot start.
 */
#include "platform/net/Browser.h"
#include "support/net/RecordingOpener.h"
#include "zorvane/lang/Trace.h"

#include <gtest/gtest.h>

namespace browser_test {

using zorvane::testsupport::RecordingOpener;

TEST(Browser, HandsTheAddressToTheOpenerAsOneArgumentThatNoShellReads)
{
    RecordingOpener opener;
    // This file would appear if a shell ran any of the touch commands embedded in the address
    // through ;, $() or backquotes.
    const std::string marker = (opener.path() / "ran").string();
    const std::string url = "https://example.test/a b;touch " + marker + "&x='1'$(touch " + marker + ")`touch " + marker + "`";
    ASSERT_TRUE(platform::net::openInBrowser(url));
    EXPECT_EQ(opener.seen(), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(Browser, OpensOnlyWebAddresses)
{
    RecordingOpener opener;
    zorvane::lang::TraceCapture traces;
    for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.test/", "-h", "",
                                "https:///no-host", "http://example.test/\nline"}) {
        SCOPED_TRACE(address);
        EXPECT_FALSE(platform::net::openInBrowser(address));
    }
    EXPECT_TRUE(traces.contains("only http and https addresses are opened"));
    // Return values alone would not show a launch, so the opener's record must be empty too.
    EXPECT_FALSE(opener.seen(200));
}

TEST(Browser, SaysSoWhenTheOpenerCannotBeStarted)
{
    platform::net::setBrowserOpener("/nonexistent/opener");
    zorvane::lang::TraceCapture traces;
    EXPECT_FALSE(platform::net::openInBrowser("https://example.test/"));
    EXPECT_TRUE(traces.contains("Cannot open https://example.test/"));
    // The opener is set outside any object and would outlast this test, so it is put back.
    platform::net::resetBrowserOpener();
}

} // namespace browser_test
