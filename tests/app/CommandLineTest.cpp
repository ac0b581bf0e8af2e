/*
 * Checks what the command-line parser and the asset folder search return and what they say on
 * failure. A refused command line gives an empty result and leaves its reason in the string passed
 * in. The folder search runs over a temporary tree, so its result follows from which folders exist
 * so far.
 */
#include "app/CommandLine.h"

#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace command_line_test {

using app::parseCommandLine;

TEST(CommandLine, ReadsEveryOption)
{
    std::string error;
    // In the insets the second number is the top and the fourth the bottom, so 0,132,0,102 gives
    // 132 and 102.
    const auto options = parseCommandLine({"--headless", "--frames", "30", "--screenshot", "out.png", "--window",
                                           "1125x2436", "--insets", "0,132,0,102", "--assets", "data", "--play-sounds", "--version"},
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
    EXPECT_TRUE(options->version);

    const auto none = parseCommandLine({}, error);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->headless || none->playSounds || none->version);
    EXPECT_FALSE(none->frames || none->screenshot || none->windowWidth || none->insets || none->assets);
}

TEST(CommandLine, RefusesWhatItCannotRead)
{
    // Each list must be refused as a whole. A number followed by other text does not count, so 3x
    // is not read as 3, and zero is refused for frames and for the window's width.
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

// The asset folder is the first place that holds one, the installed folder first; where none
// does, the error names every place looked in, in that order.
TEST(CommandLine, TheAssetFolderIsTheFirstPlaceThatHasOneAndNoneNamesEveryPlace)
{
    zorvane::testsupport::TemporaryFolder folder;
    const std::filesystem::path program = folder.path() / "usr/bin/gloamwhirl";
    // The relative folder starts from the program's own folder, and its dots must be resolved:
    // paths compare element by element, so usr/bin/../share would not equal usr/share.
    const auto places = app::assetFolderPlaces(program, "../share/gloamwhirl/assets");
    const std::filesystem::path installed = folder.path() / "usr/share/gloamwhirl/assets", beside = folder.path() / "usr/bin/assets";
    ASSERT_EQ(places.size(), 3u);
    EXPECT_EQ(places[0], installed);
    EXPECT_EQ(places[1], beside);
    EXPECT_EQ(places[2], std::filesystem::current_path() / "assets");

    // The working folder's place is left out here, since an assets folder where the tests run
    // would change the result.
    const std::vector<std::filesystem::path> missing = {installed, beside, folder.path() / "elsewhere/assets"};
    std::string error;
    EXPECT_FALSE(app::firstAssetFolder(missing, error));
    EXPECT_EQ(error, "No asset folder is found; looked in " + installed.string() + ", " + beside.string() + ", " +
                         (folder.path() / "elsewhere/assets").string() + " (--assets names another)");
    // The later place is made first, so the last check shows that the list's order decides while
    // both exist.
    std::filesystem::create_directories(beside);
    EXPECT_EQ(app::firstAssetFolder(missing, error), beside);
    std::filesystem::create_directories(installed);
    EXPECT_EQ(app::firstAssetFolder(missing, error), installed);
}

} // namespace command_line_test
