/*
 * Starts the preferences from unreadable files and checks that the old content is kept beside
 * them, that the failure is traced and that new values can be saved.
 */
#include "platform/device/desktop/FileUserDefaults.h"
#include "support/TemporaryFolder.h"
#include "zorvane/lang/Trace.h"

#include <gtest/gtest.h>

#include <fstream>

namespace platform::device::desktop {
namespace {

TEST(FileUserDefaults, AFileThatCannotBeReadIsMovedAsideAndTheDefaultsApply)
{
    // Broken in different ways: no JSON, an array instead of an object, a number where a string is
    // needed, and an object left open.
    const char* contents[] = {"not json at all", "[1, 2]", R"({"volume": 3})", R"({"a": "b")"};
    for (const char* content : contents) {
        SCOPED_TRACE(content);
        // A fresh folder for each content, so no ".corrupt" file of an earlier round is found.
        zorvane::testsupport::TemporaryFolder folder;
        const auto file = folder.path() / "preferences.json";
        std::ofstream(file) << content;
        zorvane::lang::TraceCapture traces;
        FileUserDefaults defaults(file);
        EXPECT_FALSE(defaults.get("volume"));
        EXPECT_TRUE(traces.contains("could not be read"));
        std::ifstream kept(file.string() + ".corrupt");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), content);
        defaults.set("volume", "3");
        // A second object reads the file anew, which proves that set() wrote it to disk.
        EXPECT_EQ(FileUserDefaults(file).get("volume"), "3");
    }
}

} // namespace
} // namespace platform::device::desktop
