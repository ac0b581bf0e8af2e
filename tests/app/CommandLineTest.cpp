#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace command_line_test {

using app::parseCommandLine;

TEST(CommandLine, ReadsEveryOption)
{
    std::string error;
    const auto options = parseCommandLine({"--headless", "--frames", "30", "--screenshot", "out.png", "--window",
                                           "1125x2436", "--insets", "0,132,0,102", "--assets", "data", "--play-sounds"},
                                          error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->frames, 30);
    EXPECT_EQ(options->screenshot, "out.png");
    EXPECT_EQ(options->windowWidth, 1125);
    EXPECT_EQ(options->windowHeight, 2436);
    ASSERT_TRUE(options->insets);
    EXPECT_EQ(options->insets->top, 132);
    EXPECT_EQ(options->insets->bottom, 102);
    EXPECT_EQ(options->assets, "data");
    EXPECT_TRUE(options->playSounds);

    const auto none = parseCommandLine({}, error);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->headless || none->playSounds);
    EXPECT_FALSE(none->frames || none->screenshot || none->windowWidth || none->insets || none->assets);
}

TEST(CommandLine, RefusesWhatItCannotRead)
{
    const std::vector<std::vector<std::string>> cases = {
        {"--frames"},           {"--frames", "0"},           {"--frames", "ten"},        {"--frames", "3x"},
        {"--window", "1125"},   {"--window", "0x480"},       {"--window", "axb"},        {"--insets", "1,2,3"},
        {"--insets", "1,2,3,-4"}, {"--insets", "1,2,3,nan"}, {"--screenshot", ""},       {"--full-screen"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args.front() + (args.size() > 1 ? " " + args[1] : ""));
        std::string error;
        EXPECT_FALSE(parseCommandLine(args, error));
        EXPECT_FALSE(error.empty());
    }
}

} // namespace command_line_test
