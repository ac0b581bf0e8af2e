#include "app/WindowMemory.h"

#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace window_memory_test {

using app::WindowMemory;

// What the game wrote comes back; a file it did not write, or one edited by hand into
// something else, is refused with the reason, never half-read; keys it does not know are
// ignored.
TEST(WindowMemory, ReadsWhatTheGameWroteAndRefusesADamagedFileWithItsReason)
{
    zorvane::testsupport::TemporaryFolder folder;
    const auto file = folder.path() / "window.json";
    std::string problem;
    EXPECT_EQ(app::readWindowMemory(file, problem), std::nullopt);
    EXPECT_EQ(problem, "");

    ASSERT_TRUE(app::writeWindowMemory(file, {.width = 700, .height = 450, .fullscreen = true}, problem)) << problem;
    EXPECT_EQ(app::readWindowMemory(file, problem), (WindowMemory{700, 450, true}));
    EXPECT_EQ(problem, "");

    struct Case {
        const char* text;
        std::optional<WindowMemory> read;
        const char* problem;
    };
    const Case cases[] = {
        {R"({"width": 498, "height": 747})", WindowMemory{498, 747, false}, ""},
        {R"({"width": 498, "height": 747, "fullscreen": false, "monitor": 2})", WindowMemory{498, 747, false}, ""},
        {R"({"height": 747})", std::nullopt, "no \"width\""},
        {R"({"width": 0, "height": 747})", std::nullopt, "\"width\" is not a whole number from 1 to 16384"},
        {R"({"width": 498, "height": -3})", std::nullopt, "\"height\" is not a whole number from 1 to 16384"},
        {R"({"width": 498, "height": 99999999999999999999})", std::nullopt, "\"height\" is not a whole number from 1 to 16384"},
        {R"({"width": 498.5, "height": 747})", std::nullopt, "\"width\" is not a whole number from 1 to 16384"},
        {R"({"width": "498", "height": 747})", std::nullopt, "\"width\" is not a whole number from 1 to 16384"},
        {R"({"width": 498, "height": 747, "fullscreen": "yes"})", std::nullopt, "\"fullscreen\" is not true or false"},
        {R"([498, 747])", std::nullopt, "not a JSON object"},
        {R"({"width": 498, "height": )", std::nullopt, "not a JSON object"},
        {"", std::nullopt, "not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::ofstream(file, std::ios::trunc) << c.text;
        EXPECT_EQ(app::readWindowMemory(file, problem), c.read);
        EXPECT_EQ(problem, c.problem);
    }

    // A file far larger than any this game writes, and a folder in the file's place.
    std::ofstream(file, std::ios::trunc) << std::string(100000, ' ') << R"({"width": 498, "height": 747})";
    EXPECT_EQ(app::readWindowMemory(file, problem), std::nullopt);
    EXPECT_NE(problem, "");
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    EXPECT_EQ(app::readWindowMemory(file, problem), std::nullopt);
    EXPECT_NE(problem, "");
}

// Written whole or not at all: where the file cannot be written, the old one stays as it was.
TEST(WindowMemory, AWriteThatCannotBeMadeSaysWhyAndLeavesNothingHalfWritten)
{
    zorvane::testsupport::TemporaryFolder folder;
    const auto blocked = folder.path() / "a file" / "window.json";
    std::ofstream(folder.path() / "a file") << "not a folder";
    std::string error;
    EXPECT_FALSE(app::writeWindowMemory(blocked, {.width = 700, .height = 450}, error));
    EXPECT_NE(error, "");

    const auto file = folder.path() / "window.json";
    ASSERT_TRUE(app::writeWindowMemory(file, {.width = 700, .height = 450}, error)) << error;
    ASSERT_TRUE(app::writeWindowMemory(file, {.width = 320, .height = 480, .fullscreen = true}, error)) << error;
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) ++files;
    EXPECT_EQ(files, 2); // "a file" and window.json, no temporary copy
    std::string problem;
    EXPECT_EQ(app::readWindowMemory(file, problem), (WindowMemory{320, 480, true}));
}

} // namespace window_memory_test
