/*
 * Checks that reading a file from outside ends promptly with either its whole content or a reason.
 * The first tests call readFileBytes, readFileText and openRegularFile directly, on regular files,
 * links, folders, pipes, a device and missing paths. The last one sends a folder and a pipe
 * through the program's own loaders, such as assets, saves, images and fonts, to show that they
 * fail in the same orderly way. Several loaders keep static state, so their entries reset it
 * before the next one runs.
 */
#include "zorvane/lang/ReadFile.h"

#include "mbs/io/MbsReader.h"
#include "platform/audio/AudioClip.h"
#include "platform/device/desktop/FileUserDefaults.h"
#include "platform/image/ImageCodec.h"
#include "platform/text/FontLibrary.h"
#include "support/TemporaryFolder.h"
#include "zorvane/io/Assets.h"
#include "zorvane/io/mbs/Typedefs.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/utils/SharedObject.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace read_file_test {

namespace {

namespace fs = std::filesystem;
using namespace zorvane::lang;

class ReadFile : public ::testing::Test {
protected:
    // The stream is a temporary that closes at the end of its statement, so the content is on disk
    // when the path is returned.
    fs::path file(const std::string& name, const std::string& text) const
    {
        const fs::path path = folder.path() / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Works once per test: mkfifo fails if the name is already taken, and the EXPECT would report
    // it.
    fs::path pipe() const
    {
        const fs::path path = folder.path() / "pipe";
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
        return path;
    }

    zorvane::testsupport::TemporaryFolder folder;
};

TEST_F(ReadFile, ReadsARegularFileWholeAlsoThroughALink)
{
    const std::string text(200000, 'x'); // more than one block of the reader
    const fs::path data = file("data.mbs", text + "\x01\x02");
    fs::create_symlink(data, folder.path() / "link");
    std::string error;
    // The two control bytes at the end show that nothing is cut off or translated after the long
    // run of text.
    EXPECT_EQ(readFileText(data, error), text + "\x01\x02");
    const auto bytes = readFileBytes(folder.path() / "link", error);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), text.size() + 2);
    EXPECT_EQ(bytes->back(), 2);
    // An empty file is a success with empty text, distinct from the empty optional of a failure.
    EXPECT_EQ(readFileText(file("empty", ""), error), "");
}

// Opening a named pipe for reading would wait for a writer: every case must come back at once.
TEST_F(ReadFile, RefusesAFolderAPipeAndADeviceWithoutWaitingAndTellsThemFromAMissingFile)
{
    fs::create_directory(folder.path() / "folder");
    struct Case {
        fs::path path;
        const char* reason;
        bool missing;
    };
    // A missing parent folder counts as missing just as a missing file does. /dev/zero never
    // reaches an end, so it has to be turned away by its kind and not by reading it.
    const Case cases[] = {
        {folder.path() / "folder", "it is a folder, not a file", false},
        {pipe(), "it is a named pipe, not a file", false},
        {"/dev/zero", "it is a device, not a file", false},
        {folder.path() / "absent.mbs", "No such file or directory", true},
        {folder.path() / "absent/under.mbs", "No such file or directory", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        std::string error;
        // Starts as the opposite of the expected answer, so the check fails if the call never sets
        // it.
        bool missing = !c.missing;
        EXPECT_FALSE(readFileBytes(c.path, error, MAX_READ_BYTES, &missing));
        EXPECT_EQ(error, c.reason);
        EXPECT_EQ(missing, c.missing);
        EXPECT_FALSE(openRegularFile(c.path, error));
    }
}

TEST_F(ReadFile, RefusesAFileLargerThanTheLimit)
{
    std::string error;
    // The limit is inclusive: five bytes are refused at 4, while exactly four are read.
    EXPECT_FALSE(readFileText(file("big", "12345"), error, 4));
    EXPECT_EQ(error, "it is larger than 4 bytes");
    EXPECT_EQ(readFileText(file("fits", "1234"), error, 4), "1234");
}

TEST_F(ReadFile, TheTracingFormSaysWhyAFileThatIsThereCannotBeReadAndLeavesMissingFilesToTheCaller)
{
    TraceCapture trace;
    // A missing file leaves no trace, since the caller may well expect it; the pipe below exists
    // and so earns a line.
    EXPECT_FALSE(readFileBytes(folder.path() / "absent"));
    EXPECT_TRUE(trace.lines().empty());
    EXPECT_FALSE(readFileText(pipe()));
    ASSERT_EQ(trace.lines().size(), 1u);
    EXPECT_EQ(trace.lines()[0], "Cannot read " + (folder.path() / "pipe").string() + ": it is a named pipe, not a file");
}

// Each reader of outside files meets a folder and a named pipe where its file should be: it must
// come back at once with a failure it traces, never wait for a writer or run out of memory.
TEST_F(ReadFile, EveryReaderOfOutsideFilesTakesAFolderOrAPipeInItsPlaceAsUnreadable)
{
    struct Reader {
        const char* what;
        std::function<bool(const fs::path&)> fails; // true when the reader refused the file
        const char* traced;
    };
    // Each entry points one loader at the given path, reports whether it refused, and names a
    // piece of the trace it must leave.
    const Reader readers[] = {
        {"an asset", [](const fs::path& at) {
             // The root is static, so it is set to the folder of the path and reset before
             // returning; otherwise later readers would look there too.
             zorvane::io::Assets::setRoot(at.parent_path().string());
             const bool refused = !zorvane::io::Assets::bytes(at.filename().string());
             zorvane::io::Assets::resetStatics();
             return refused;
         }, "Cannot read"},
        {"a save", [](const fs::path& at) {
             zorvane::utils::SharedObject::setStorageFolder(at.parent_path());
             // The save "slot" of the local path "" lies at <folder>//slot.sol.
             fs::rename(at, at.parent_path() / "slot.sol");
             // The entry is renamed to the name the save expects and put back afterwards, because
             // the loop checks that the path still exists. A value is set so that flush has
             // something to store, and Pending is the answer that shows it did not go through.
             auto save = zorvane::utils::SharedObject::getLocal("slot");
             save->data()->set("level", zorvane::lang::Value(3));
             const bool refused = save->flush() == zorvane::utils::FlushStatus::Pending;
             zorvane::utils::SharedObject::reset();
             fs::rename(at.parent_path() / "slot.sol", at);
             return refused;
         }, "could not be read"},
        {"the preferences", [](const fs::path& at) {
             return !platform::device::desktop::FileUserDefaults(at).get("volume");
         }, "the preferences file"},
        {"an image", [](const fs::path& at) { return platform::image::loadImageFile(at.string()) == nullptr; },
         "Can't open image"},
        {"the music", [](const fs::path& at) { return platform::audio::AudioClip::stream(at) == nullptr; },
         "cannot be played"},
        {"a font", [](const fs::path& at) {
             platform::text::FontLibrary::shared().face(at.string(), false);
             platform::text::FontLibrary::reset();
             return true; // a missing font falls back to the device's: the trace tells
         }, "Can't open font"},
        {"a data file's header", [](const fs::path& at) {
             ::mbs::io::MbsReader reader(zorvane::io::mbs::Typedefs::get(), false, true);
             // The failure comes back as the returned text, so this entry has no trace to look
             // for.
             return reader.canReadFile(at.string()) == "Missing header";
         }, nullptr},
    };
    fs::create_directory(folder.path() / "folder");
    // Both places serve all the readers in turn, so a loader that moved or deleted one would spoil
    // the runs after it.
    const fs::path places[] = {folder.path() / "folder", pipe()};
    for (const Reader& reader : readers) {
        for (const fs::path& place : places) {
            SCOPED_TRACE(std::string(reader.what) + " at " + place.filename().string());
            // A new capture for each pair keeps a trace of an earlier reader from satisfying this
            // one.
            TraceCapture trace;
            EXPECT_TRUE(reader.fails(place));
            if (reader.traced) {
                EXPECT_TRUE(trace.contains(reader.traced));
            }
            EXPECT_TRUE(fs::exists(place)); // nothing moved it aside or replaced it
        }
    }
}

} // namespace

} // namespace read_file_test
