/*
 * Checks that replaceFile swaps in new content as a whole or leaves the old file alone, and that
 * removeStaleTemporaries clears up after writes that were killed. Content goes to a temporary copy
 * in the folder of the final target, which is then renamed over it. The tests therefore look at
 * the folder listing as much as at the file: after a finished or failed write no copy may remain.
 * Races and killed writes are produced with real processes, and a file size limit forces a write
 * to fail.
 */
#include "zorvane/lang/ReplaceFile.h"

#include "support/FileSizeLimit.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace replace_file_test {

using zorvane::lang::replaceFile;
namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as empty text, so a comparison with the expected content
// fails without an exception.
std::string readFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary stream closes at the end of the statement, so the text is written before the next
// step.
void writeFile(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Lists one level only and gives the name of a link, not of its target. A set makes the order of
// the listing irrelevant.
std::set<std::string> namesIn(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// Also holds replaceFile to its error contract: the text is empty exactly when the call succeeds.
bool replace(const fs::path& file, const std::string& text, std::string_view suffix = ".tmp")
{
    std::string error;
    const bool done = replaceFile(file, text, error, suffix);
    EXPECT_EQ(error.empty(), done) << error;
    return done;
}

} // namespace

TEST(ReplaceFile, ReplacesTheFileWholeAndKeepsItsPermissions)
{
    zorvane::testsupport::TemporaryFolder folder;
    const fs::path file = folder.path() / "mySave.sol";
    ASSERT_TRUE(replace(file, "first"));
    ::chmod(file.c_str(), 0640);
    // A rename puts a new file in place of the old one, so the mode set above survives only if it
    // is carried over.
    ASSERT_TRUE(replace(file, "second, longer"));
    EXPECT_EQ(readFile(file), "second, longer");
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    // The mask drops the file type bits of st_mode and leaves the permissions.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(namesIn(folder.path()), std::set<std::string>{"mySave.sol"});
}

TEST(ReplaceFile, NeverWritesThroughALinkPlantedWhereTemporaryFilesGo)
{
    zorvane::testsupport::TemporaryFolder folder;
    const fs::path victim = folder.path() / "victim";
    const fs::path file = folder.path() / "shot.png";
    writeFile(victim, "someone else's file");
    for (const char* suffix : {".tmp", ".part"}) {
        SCOPED_TRACE(suffix);
        // The plain name plus suffix is the easiest name to foresee. A writer that opened it would
        // follow the link and overwrite the victim.
        const fs::path planted = file.string() + suffix;
        fs::create_symlink(victim, planted);
        ASSERT_TRUE(replace(file, std::string("written with ") + suffix, suffix));
        EXPECT_EQ(readFile(victim), "someone else's file");
        EXPECT_FALSE(fs::is_symlink(file));
        EXPECT_EQ(readFile(file), std::string("written with ") + suffix);
        // The planted link is neither used nor removed: it does not belong to the writer.
        EXPECT_TRUE(fs::is_symlink(planted));
    }
    EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"victim", "shot.png", "shot.png.tmp", "shot.png.part"}));
}

TEST(ReplaceFile, WritersRacingOnOneFileLeaveOneOfTheirTextsWhole)
{
    zorvane::testsupport::TemporaryFolder folder;
    const fs::path file = folder.path() / "mySave.sol";
    constexpr int WRITERS = 6;
    constexpr int ROUNDS = 10;
    // Texts of different lengths, so a mix of two is never one of them.
    std::vector<std::string> texts;
    // Writer 0 has 400000 times "a" and writer 5 has 650000 times "f", so both the length and the
    // letters give a mixture away.
    for (int w = 0; w < WRITERS; ++w) texts.push_back(std::string(std::size_t(400000 + 50000 * w), char('a' + w)));
    std::vector<pid_t> children;
    for (int w = 0; w < WRITERS; ++w) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child leaves through _exit, so it neither returns into the test runner nor runs the
        // destructors of objects copied by the fork, the temporary folder among them.
        if (child == 0) {
            bool ok = true;
            for (int round = 0; round < ROUNDS; ++round) {
                std::string error;
                // The call stands before && ok, so a failed round does not keep the later ones
                // from running.
                ok = replaceFile(file, texts[std::size_t(w)], error) && ok;
            }
            ::_exit(ok ? 0 : 1);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child killed by a signal has no exit code, so WIFEXITED is asked first.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer failed";
    }
    const std::string result = readFile(file);
    EXPECT_NE(std::find(texts.begin(), texts.end(), result), texts.end()) << "a mixed file of " << result.size();
    // None of the 60 replacements may leave its temporary copy behind.
    EXPECT_EQ(namesIn(folder.path()), std::set<std::string>{"mySave.sol"});
}

TEST(ReplaceFile, WritesThroughALinkToItsTarget)
{
    struct Case {
        const char* what;
        std::function<void(const fs::path& folder)> links; // makes "mySave.sol" lead to "real/target.sol"
    };
    // A relative target counts from the folder of the link, not from the working directory. In the
    // chain the first link is absolute and the second relative, so both kinds are resolved in one
    // write.
    const Case cases[] = {
        {"relative link", [](const fs::path& f) { fs::create_symlink("real/target.sol", f / "mySave.sol"); }},
        {"chain of links",
         [](const fs::path& f) {
             fs::create_symlink(f / "middle", f / "mySave.sol");
             fs::create_symlink("real/target.sol", f / "middle");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // With the target missing the link dangles, and the write has to create the file it points
        // to.
        for (const bool targetExists : {true, false}) {
            zorvane::testsupport::TemporaryFolder folder;
            fs::create_directories(folder.path() / "real");
            if (targetExists) writeFile(folder.path() / "real/target.sol", "old");
            c.links(folder.path());
            ASSERT_TRUE(replace(folder.path() / "mySave.sol", "new"));
            // Renaming onto the link's own name would have replaced the link by a file and left
            // the target old.
            EXPECT_TRUE(fs::is_symlink(folder.path() / "mySave.sol"));
            EXPECT_EQ(readFile(folder.path() / "real/target.sol"), "new");
            EXPECT_EQ(namesIn(folder.path() / "real"), std::set<std::string>{"target.sol"});
        }
    }
}

TEST(ReplaceFile, AWriteThatFailsLeavesTheFileAndNoTemporaryFile)
{
    struct Case {
        const char* what;
        std::function<void(const fs::path& file)> setUp;
        const char* error;
        std::size_t sizeLimit = 0;
    };
    // The link that names itself never resolves. The one into a missing folder fails on opening,
    // as there is no folder to hold the copy. The last case allows 1000 bytes for a text of 5000,
    // so it fails midway through writing.
    const Case cases[] = {
        {"loop of links", [](const fs::path& f) { fs::create_symlink(f.filename(), f); }, "too many levels of links"},
        {"link into a missing folder", [](const fs::path& f) { fs::create_symlink("missing/target", f); }, "cannot open"},
        {"folder at the name", [](const fs::path& f) { fs::create_directory(f); }, "is not a regular file"},
        {"file larger than the system allows", [](const fs::path& f) { writeFile(f, "old"); }, "cannot write", 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zorvane::testsupport::TemporaryFolder folder;
        const fs::path file = folder.path() / "mySave.sol";
        c.setUp(file);
        const std::set<std::string> before = namesIn(folder.path());
        std::string error;
        bool done = true;
        {
            // The limit lasts only for this block, so it is lifted before the checks that follow.
            // The cases without a limit leave the optional empty.
            std::optional<zorvane::testsupport::FileSizeLimit> limit;
            if (c.sizeLimit) limit.emplace(c.sizeLimit);
            done = replaceFile(file, std::string(5000, 'x'), error);
        }
        EXPECT_FALSE(done);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // Whatever the setup made must still be there, with nothing added.
        EXPECT_EQ(namesIn(folder.path()), before);
        std::error_code noFile;
        // The form with an error code is needed because the loop of links would make the other one
        // throw. Only the size limit case has a regular file here, and it must keep its old text.
        if (fs::is_regular_file(file, noFile)) {
            EXPECT_EQ(readFile(file), "old");
        }
    }
}

TEST(ReplaceFile, StaleTemporaryFilesOfTheFileAreRemovedAndNothingElse)
{
    zorvane::testsupport::TemporaryFolder folder;
    const fs::path file = folder.path() / "mySave.sol";
    writeFile(file, "saved");
    // Copies that writes cut short between writing and renaming leave, and names like them that
    // are not theirs. Earlier versions named the copies without the hash; theirs go too.
    const std::set<std::string> stale = {"mySave.sol.tmp-x7Pq2Z", "mySave.sol.tmp-000000", "mySave.sol.tmp-ABCDEF"};
    // A copy's name ends in exactly six letters or digits. These miss by one character too few or
    // too many, by a dot, or by another name or suffix. "folder" and "linked" do have six letters,
    // so those two are kept for what they are, not for their names.
    const std::set<std::string> kept = {"mySave.sol",           "other.sol.tmp-x7Pq2Z",  "mySave.sol.tmp-x7Pq2",
                                        "mySave.sol.tmp-x7Pq2Z9", "mySave.sol.tmp-x7Pq.Z", "mySave.sol.corrupt",
                                        "mySave.sol.bak-x7Pq2Z", "xmySave.sol.tmp-x7Pq2Z", "mySave.sol.tmp-folder",
                                        "mySave.sol.tmp-linked"};
    // The loop after this one skips three names: mySave.sol already holds its text, and the other
    // two are made below as a folder and a link.
    for (const auto& name : stale) writeFile(folder.path() / name, "half");
    for (const auto& name : kept)
        if (name != "mySave.sol" && name != "mySave.sol.tmp-folder" && name != "mySave.sol.tmp-linked") writeFile(folder.path() / name, "other");
    // Never made by a write: a folder, and a link to a file elsewhere.
    fs::create_directory(folder.path() / "mySave.sol.tmp-folder");
    zorvane::testsupport::TemporaryFolder elsewhere;
    writeFile(elsewhere.path() / "theirs", "theirs");
    fs::create_symlink(elsewhere.path() / "theirs", folder.path() / "mySave.sol.tmp-linked");
    // A write killed half way leaves a copy named as this version names them.
    ASSERT_TRUE(zorvane::testsupport::killedWritingPast(4, [&] { replace(file, "half written"); }));
    // 3 stale names, 10 kept ones and the copy of the killed write make 14; a smaller count would
    // mean the kill left nothing to clean.
    ASSERT_EQ(namesIn(folder.path()).size(), stale.size() + kept.size() + 1);

    EXPECT_EQ(zorvane::lang::removeStaleTemporaries(file), int(stale.size()) + 1);
    EXPECT_EQ(namesIn(folder.path()), kept);
    EXPECT_EQ(readFile(file), "saved");
    // Removing or emptying the file behind the link would show here.
    EXPECT_EQ(readFile(elsewhere.path() / "theirs"), "theirs");

    // Beside a link's target, where the writes go; nothing to do in a folder that is not there.
    zorvane::testsupport::TemporaryFolder linked;
    fs::create_symlink(file, linked.path() / "mySave.sol");
    // The name given is the link, yet the half-written copy lies in the folder of the real file,
    // and the cleanup has to find it there.
    ASSERT_TRUE(zorvane::testsupport::killedWritingPast(4, [&] { replace(linked.path() / "mySave.sol", "half written"); }));
    EXPECT_EQ(zorvane::lang::removeStaleTemporaries(linked.path() / "mySave.sol"), 1);
    EXPECT_EQ(namesIn(folder.path()), kept);
    EXPECT_EQ(zorvane::lang::removeStaleTemporaries(folder.path() / "missing" / "mySave.sol"), 0);
}

// Names as long as a file name may be, which agree in all but their last bytes, with a suffix of
// the writer's choosing: each name's copies stay within the length limit and are its own.
TEST(ReplaceFile, StaleTemporaryFilesOfLongNamesThatStartAlikeAreEachTheirOwn)
{
    zorvane::testsupport::TemporaryFolder folder;
    // 248 characters and "-1.png" make 254, one below the usual limit of 255. Adding ".part-" and
    // six characters would give 266, so a copy's name has to shorten the file's name, and the
    // shortened part is the same for both files.
    const std::string common(248, 'n');
    const fs::path first = folder.path() / (common + "-1.png"), second = folder.path() / (common + "-2.png");
    for (const fs::path& file : {first, second}) {
        ASSERT_TRUE(replace(file, "whole", ".part"));
        ASSERT_TRUE(zorvane::testsupport::killedWritingPast(4, [&] { replace(file, "half written", ".part"); }));
    }
    // Earlier versions shortened such names alike, so a copy of theirs could be either file's.
    const std::string older = common.substr(0, 255 - 6 - 6) + ".part-Q1w2E3";
    writeFile(folder.path() / older, "half");
    // Two whole files, two half-written copies and the older one.
    ASSERT_EQ(namesIn(folder.path()).size(), 5u);

    // Only the first file's own copy goes; the second file's copy must survive until its own
    // cleanup.
    EXPECT_EQ(zorvane::lang::removeStaleTemporaries(first, ".part"), 1);
    EXPECT_EQ(namesIn(folder.path()).size(), 4u);
    EXPECT_EQ(zorvane::lang::removeStaleTemporaries(second, ".part"), 1);
    // The older copy stays because its name does not tell which of the two files it belongs to.
    EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{first.filename().string(), second.filename().string(), older}));
    EXPECT_EQ(readFile(first), "whole");
    EXPECT_EQ(readFile(second), "whole");
}

} // namespace replace_file_test
