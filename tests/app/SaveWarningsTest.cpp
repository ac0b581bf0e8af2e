/*
 * Checks what the player is told when progress cannot be saved, on standard output and in a system
 * alert. The tests point the storage at a folder that can or cannot be made, start the warnings
 * and compare the exact text. The warnings keep static state, so the fixture clears it around each
 * test.
 */
#include "app/SaveWarnings.h"

#include "platform/device/desktop/DesktopServices.h"
#include "support/SaveFolder.h"
#include "support/native/NativeServices.h"
#include "zorvane/utils/SharedObject.h"
#include "zorvane/utils/Utils.h"

#include <gtest/gtest.h>

#include <fstream>

namespace save_warnings_test {

using app::SaveWarnings;
using zorvane::utils::SharedObject;
namespace fs = std::filesystem;

class SaveWarningsTest : public testing::Test {
protected:
    void SetUp() override { SaveWarnings::resetStatics(); }
    void TearDown() override { SaveWarnings::resetStatics(); }

    std::vector<std::string> alerts()
    {
        // Frames are run before the recorded calls are read, so an alert that waits for a frame is
        // counted too.
        natives.betweenFrames(100);
        return dynamic_cast<platform::device::desktop::DesktopAlerts&>(*platform::device::services().alerts).calls;
    }

    zorvane::testsupport::SaveFolder saves;
    zorvane::testsupport::NativeServices natives;
};

// A save folder that cannot be made is said at the start, with the folder and the reason; a
// save that then fails to write says its file and reason. The alert shows once, for the first.
TEST_F(SaveWarningsTest, AFolderThatCannotBeMadeAndASaveThatCannotBeWrittenAreSaidAndAlertedOnce)
{
    // A plain file stands where a parent folder is needed, so making the folder below it fails
    // with "Not a directory" whatever the user's permissions are.
    const fs::path blocker = saves.folder.path() / "plain-file";
    std::ofstream(blocker) << "not a folder";
    SharedObject::setStorageFolder(blocker / "saves");
    testing::internal::CaptureStdout();
    SaveWarnings::start();
    auto save = SharedObject::getLocal("progress");
    zorvane::utils::Utils::saveToSharedObject(*save, "level", 3);
    save->flush();
    // The second flush fails in the same way, yet the expected output names the file once: a
    // repeated failure is not said again.
    save->flush();
    const std::string said = testing::internal::GetCapturedStdout();

    const std::string folder = (blocker / "saves").string();
    const std::string file = fs::path(SharedObject::saveFilePath("", "progress")).lexically_normal().string();
    const std::string tail = "The game plays on, but what it has not saved is lost when it closes.\n";
    EXPECT_EQ(said, "The game's progress cannot be saved in " + folder + " (cannot create the folder " + folder +
                        ": Not a directory). " + tail + "The game's progress cannot be saved in " + file +
                        " (cannot create the folder " + fs::path(file).parent_path().string() + ": Not a directory). " + tail);
    const std::vector<std::string> shown = alerts();
    ASSERT_EQ(shown.size(), 1u);
    // The alert carries the first message only, with the folder on a line of its own and the final
    // line break of the tail cut off.
    EXPECT_EQ(shown[0], "showSystemAlert Progress not saved | The game's progress cannot be saved in\n" + folder +
                           "\n(cannot create the folder " + folder + ": Not a directory).\n" + tail.substr(0, tail.size() - 1) + " | OK");
}

// A folder that can be made says nothing.
TEST_F(SaveWarningsTest, AFolderThatCanBeMadeSaysNothing)
{
    testing::internal::CaptureStdout();
    SaveWarnings::start();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // Starting the warnings is enough to have the folder exist; nothing has been saved yet.
    EXPECT_TRUE(fs::is_directory(SharedObject::storageFolder()));
    EXPECT_TRUE(alerts().empty());
}

} // namespace save_warnings_test
