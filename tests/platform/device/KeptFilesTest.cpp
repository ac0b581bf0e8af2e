#include "platform/device/KeptFiles.h"

#include "platform/device/desktop/FileUserDefaults.h"
#include "support/TemporaryFolder.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/utils/SharedObject.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kept_files_test {

namespace fs = std::filesystem;
using platform::device::setFileWrittenListener;
using zorvane::utils::SharedObject;

std::string contentOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The page copies the save folder to the browser's database when told: it must be told after
// every write of a save or of the preferences, once the file is whole, and never for a write
// that failed (the copy would keep the old file and call it saved).
class KeptFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        SharedObject::reset();
        SharedObject::setStorageFolder(folder.path());
        setFileWrittenListener([this](const fs::path& file) { told.push_back({file, contentOf(file)}); });
    }
    void TearDown() override
    {
        setFileWrittenListener({});
        SharedObject::reset();
    }

    struct Told {
        fs::path file;
        std::string content; // as it was when told
    };
    zorvane::testsupport::TemporaryFolder folder;
    std::vector<Told> told;
};

TEST_F(KeptFiles, EachWholeWriteOfASaveOrOfThePreferencesIsTold)
{
    auto save = SharedObject::getLocal("mySave");
    save->data()->set("level", zorvane::lang::Value(2));
    ASSERT_EQ(save->flush(), zorvane::utils::FlushStatus::Flushed);
    save->data()->set("level", zorvane::lang::Value(3));
    ASSERT_EQ(save->flush(), zorvane::utils::FlushStatus::Flushed);
    const fs::path saveFile = SharedObject::saveFilePath("", "mySave");
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0].file, saveFile);
    EXPECT_EQ(told[1].file, saveFile);
    EXPECT_NE(told[0].content, told[1].content);
    EXPECT_EQ(told[1].content, contentOf(saveFile)) << "told once the file was whole";

    platform::device::desktop::FileUserDefaults preferences(folder.path() / "preferences.json");
    preferences.set("music", "off");
    ASSERT_EQ(told.size(), 3u);
    EXPECT_EQ(told[2].file, folder.path() / "preferences.json");
    EXPECT_NE(told[2].content.find("\"music\""), std::string::npos);
}

TEST_F(KeptFiles, AWriteThatFailedIsNotTold)
{
    // A file where the save's folder must go: neither can be written.
    std::ofstream(folder.path() / "blocked") << "x";
    SharedObject::setStorageFolder(folder.path() / "blocked");
    auto save = SharedObject::getLocal("mySave");
    save->data()->set("level", zorvane::lang::Value(2));
    zorvane::lang::TraceCapture traces;
    EXPECT_EQ(save->flush(), zorvane::utils::FlushStatus::Pending);
    platform::device::desktop::FileUserDefaults preferences(folder.path() / "blocked" / "preferences.json");
    preferences.set("music", "off");
    EXPECT_TRUE(told.empty());
}

} // namespace kept_files_test
