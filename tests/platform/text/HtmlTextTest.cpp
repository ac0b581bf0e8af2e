/*
 * Parses small pieces of HTML into runs of text, each with its own format, and checks both the
 * runs and the plain text they join up to. A base format goes in with the markup, and tags
 * override only the fields they name.
 */
#include "platform/text/HtmlText.h"

#include <gtest/gtest.h>

namespace html_text_test {

using namespace platform::text;

TEST(HtmlText, ReadsTheOverlaysColourSpansAndLineBreaks)
{
    TextFormat base{.font = "_sans", .size = 9.0, .color = 0xFFFF00u, .bold = std::nullopt, .leading = -2.0};
    auto runs = parseHtmlText("<font color='#ffff00'>FPS: 60</font><br><font color='#00ffff'>MEM: 1.5</font>"
                              "<br><font color=\"#ff0070\">MAX: 2</font>",
                              base);
    ASSERT_EQ(runs.size(), 5u); // the breaks stand between the spans in the base format
    EXPECT_EQ(runs[0].text, "FPS: 60");
    EXPECT_EQ(runs[1].text, "\n");
    EXPECT_EQ(runs[2].text, "MEM: 1.5");
    EXPECT_EQ(runs[2].format.color, 0x00FFFFu);
    EXPECT_EQ(runs[4].format.color, 0xFF0070u);
    EXPECT_EQ(runs[4].format.size, 9.0);
    EXPECT_EQ(runs[4].format.leading, -2.0);
    EXPECT_EQ(plainText(runs), "FPS: 60\nMEM: 1.5\nMAX: 2");
}

TEST(HtmlText, NestsFormatsDecodesEntitiesAndSurvivesBrokenMarkup)
{
    struct Case {
        const char* html;
        const char* plain;
    };
    // A tag cut off by the end of the text is dropped, surplus closing tags are ignored, an
    // unknown tag loses only its brackets and name, and an unknown entity stays as written.
    const Case cases[] = {
        {"a &lt;b&gt; &amp; &quot;c&quot;", "a <b> & \"c\""},
        {"<b>bold</b> <unknown>kept</unknown>", "bold kept"},
        {"<p>one</p><p>two</p>", "one\ntwo\n"},
        {"cut <font color='#12", "cut "},
        {"</font></font>stray", "stray"},
        {"<font color='#zzzzzz' size='-4'>odd</font>", "odd"},
        {"&bogus;", "&bogus;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.html);
        EXPECT_EQ(plainText(parseHtmlText(c.html, {})), c.plain);
    }
    auto runs = parseHtmlText("<font size='20'><b>x</b>y</font>", {});
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].format.bold, true);
    EXPECT_EQ(runs[0].format.size, 20.0);
    // Closing the tag brings back the outer format, where bold is unset rather than false.
    EXPECT_EQ(runs[1].format.bold, std::nullopt);
    EXPECT_EQ(runs[1].format.size, 20.0);
}

} // namespace html_text_test
