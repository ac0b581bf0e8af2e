/*
 * Runs saves through real files in a temporary folder. Values enter an opened save's memory
 * through Utils, a flush writes them as text to a .sol file, and the first open after a reset
 * reads that file back. SharedObject keeps the opened saves and the storage folder for the whole
 * process, so the fixture resets both around each test. Failures reach the caller as a false
 * outcome and a trace line, and the tests then check that the previous file is still whole. Later
 * tests change file rights, environment variables and the user id, and put them back.
 */
#include "zorvane/utils/SharedObject.h"
#include "zorvane/utils/Utils.h"

#include "platform/app/Application.h"
#include "support/FileSizeLimit.h"
#include "support/TemporaryFolder.h"
#include "zorvane/lang/Function.h"
#include "zorvane/lang/TextError.h"
#include "zorvane/lang/Trace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace save_file_test {

using namespace zorvane;
using lang::Value;
using utils::SharedObject;
using utils::Utils;
namespace fs = std::filesystem;

// The fixture points the saves at its own temporary folder. The reset comes first because it also
// forgets the chosen folder; the other way round, the saves would go where the environment says.
class SaveFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        SharedObject::reset();
        SharedObject::setStorageFolder(folder.path());
    }
    // This runs before the members are destroyed, so the temporary folder still exists while the
    // opened saves are dropped.
    void TearDown() override { SharedObject::reset(); }

    // Forgets the opened saves, as a new run of the program would.
    void restartProgram()
    {
        // The reset does not flush, so values held only in memory are lost here, as they would be
        // when a program dies.
        SharedObject::reset();
        SharedObject::setStorageFolder(folder.path());
    }

    // The empty first argument is the local path that getLocal uses when it is given only a name.
    fs::path fileOf(const std::string& name) const { return SharedObject::saveFilePath("", name); }

    static std::string readFile(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void writeFile(const fs::path& file, const std::string& text)
    {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    static std::set<std::string> namesIn(const fs::path& folder)
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
        return names;
    }

    // Saves the fields and reports what the completion callback received.
    std::vector<bool> save(const std::string& name, const std::vector<std::pair<std::string, Value>>& fields)
    {
        // An already opened save is returned as it is in memory, so fields from an earlier call
        // stay and are written again with the new ones.
        auto object = SharedObject::getLocal(name);
        for (const auto& [field, value] : fields) Utils::saveToSharedObject(*object, field, value);
        // A list rather than a flag, so that a callback that runs twice or not at all also fails
        // the comparison.
        std::vector<bool> outcomes;
        Utils::flushSharedObject(*object, [&](bool ok) { outcomes.push_back(ok); });
        return outcomes;
    }

    testsupport::TemporaryFolder folder;
};

namespace {

// Runs `body` without the right to read files the process does not own: root, who may read
// anything, takes the user "nobody" for the call.
void withoutReadingOthersFiles(const std::function<void()>& body)
{
    // An ordinary user is already held back by the rights on the file, so nothing has to change.
    if (::geteuid() != 0) {
        body();
        return;
    }
    constexpr uid_t NOBODY = 65534;
    // Only the effective user changes. The real one stays root, which is what allows the way back.
    // If the switch fails, the assertion leaves this function without running the body.
    ASSERT_EQ(::seteuid(NOBODY), 0);
    // The destructor takes root back even when the body throws; otherwise the tests that follow
    // would run as the other user.
    struct Restore {
        ~Restore() { EXPECT_EQ(::seteuid(0), 0); }
    } restore;
    body();
}

struct Preferences : utils::UserPreferences {
    std::string text;
    std::string getUserPreference(const std::string&) const override { return text; }
};

} // namespace

TEST_F(SaveFile, RoundTripsEveryValueKindThroughTheFile)
{
    auto nested = lang::makeMap();
    nested->set("coins", 12);
    nested->set("best", 3.0);
    // The pairs 7 and 7.0, and the -0.0, check that the text keeps integers, doubles and the sign
    // of zero apart.
    const std::vector<std::pair<std::string, Value>> fields = {
        {"null", Value()}, {"flag", true}, {"level", 7}, {"time", 7.0}, {"speed", -0.0}, {"name", "Snow ☃"},
        {"list", lang::makeList({1, Value(), "a", lang::makeList({2.5})})}, {"map", Value(nested)},
    };
    EXPECT_EQ(save("mySave", fields), std::vector<bool>{true});

    // Without this the open below would return the object still in memory and the file would go
    // unread.
    restartProgram();
    auto loaded = SharedObject::getLocal("mySave");
    EXPECT_TRUE(Utils::loadFromSharedObject(*loaded, "null").isNull());
    EXPECT_EQ(Utils::loadFromSharedObject(*loaded, "flag"), Value(true));
    EXPECT_TRUE(Utils::loadFromSharedObject(*loaded, "level").isInt());
    EXPECT_TRUE(Utils::loadFromSharedObject(*loaded, "time").isDouble());
    // The sign is tested by itself because -0.0 and 0.0 compare as equal.
    EXPECT_TRUE(std::signbit(Utils::loadFromSharedObject(*loaded, "speed").asDouble()));
    EXPECT_EQ(Utils::loadFromSharedObject(*loaded, "name"), Value("Snow ☃"));
    const lang::ListPtr list = Utils::loadFromSharedObject(*loaded, "list").list();
    ASSERT_EQ(list->size(), 4u);
    EXPECT_TRUE((*list)[1].isNull());
    EXPECT_EQ((*(*list)[3].list())[0], Value(2.5));
    EXPECT_EQ(Utils::loadFromSharedObject(*loaded, "map").map()->get("coins"), Value(12));
    // A field that was not saved reads as null, just like one saved as null.
    EXPECT_TRUE(Utils::loadFromSharedObject(*loaded, "missing").isNull());
}

TEST_F(SaveFile, StoresCopiesSoLiveValuesAndLoadedValuesStayApart)
{
    auto live = lang::makeList({1, 2});
    auto object = SharedObject::getLocal("mySave");
    Utils::saveToSharedObject(*object, "list", live);
    // The save took its own copy, so this third element must not show up in it. Loading copies as
    // well, which is why the 9 added below stays out of the second load.
    live->push_back(3);
    Value loaded = Utils::loadFromSharedObject(*object, "list");
    EXPECT_EQ(loaded.list()->size(), 2u);
    loaded.list()->push_back(9);
    EXPECT_EQ(Utils::loadFromSharedObject(*object, "list").list()->size(), 2u);
}

TEST_F(SaveFile, SaveMapStoresTheValuesThemselves)
{
    auto values = lang::makeList({1});
    lang::ValueMap map;
    map.set("list", values);
    // Unlike saveToSharedObject, this puts the caller's list itself into the save: the element
    // added afterwards is seen there. A null callback is accepted.
    Utils::saveMap(map, "mapSave", nullptr);
    values->push_back(2);
    EXPECT_EQ(SharedObject::getLocal("mapSave")->data()->get("list").list()->size(), 2u);

    lang::ValueMap into;
    into.set("other", 1);
    into.set("list", "old");
    std::optional<bool> outcome;
    // Loading replaces a field of the same name and leaves the others, so "old" goes and "other"
    // stays.
    Utils::loadMap(into, "mapSave", [&](bool ok) { outcome = ok; });
    EXPECT_EQ(outcome, true);
    EXPECT_EQ(into.get("list"), Value(values));
    EXPECT_EQ(into.get("other"), Value(1));

    lang::ValueMap untouched;
    outcome.reset();
    // A name without a save is no failure: the map stays as it was and the outcome is true.
    Utils::loadMap(untouched, "neverSaved", [&](bool ok) { outcome = ok; });
    EXPECT_TRUE(untouched.empty());
    EXPECT_EQ(outcome, true);
}

// An application with metadata only, as the start-up leaves it for the saves.
struct MetadataApplication : platform::app::Application {
    platform::app::Window* createWindow(const platform::app::WindowAttributes&) override { return nullptr; }
    platform::app::Window* window() override { return nullptr; }
    platform::display::StagePtr stage() override { return nullptr; }
    platform::app::StageInput* stageInput() override { return nullptr; }
    int exec() override { return 0; }
    void quit(int) override {}
    platform::image::PixelImagePtr capture() override { return nullptr; }
};

TEST_F(SaveFile, MapsGoUnderTheApplicationsLocalSavePathAsItIsAtEachCall)
{
    lang::ValueMap map;
    map.set("score", 3);
    {
        // The path is taken from the living application's metadata at each call. Once this block
        // ends and the application is gone, saves go to the plain storage folder again.
        MetadataApplication application;
        application.meta = {{"build", "17"}, {"localSavePath", "slot1"}};
        Utils::saveMap(map, "progress", nullptr);
        EXPECT_TRUE(fs::exists(SharedObject::saveFilePath("slot1", "progress")));
        // The path is the last metadata entry, so back() changes it while the application lives.
        application.meta.back().second = "slot2";
        lang::ValueMap read;
        Utils::loadMap(read, "progress", nullptr);
        EXPECT_TRUE(read.empty()); // nothing saved under the new path yet
        Utils::saveMap(map, "progress", nullptr);
        EXPECT_TRUE(fs::exists(SharedObject::saveFilePath("slot2", "progress")));
    }
    EXPECT_EQ(Utils::localSavePath(), "");
    Utils::saveMap(map, "progress", nullptr);
    EXPECT_TRUE(fs::exists(SharedObject::saveFilePath("", "progress")));
}

TEST_F(SaveFile, AnEmptySaveWritesNoFileAndReportsSuccess)
{
    EXPECT_EQ(save("mySave", {}), std::vector<bool>{true});
    EXPECT_FALSE(fs::exists(fileOf("mySave")));
}

TEST_F(SaveFile, FieldsAreNeverRemovedAndLaterOpensSeeMemory)
{
    // The second save names only "kept". "old" remains because fields are added to the opened
    // object, and both are in the file after the restart.
    save("mySave", {{"old", 1}, {"kept", 2}});
    save("mySave", {{"kept", 3}});
    EXPECT_EQ(SharedObject::getLocal("mySave")->data()->get("old"), Value(1));
    restartProgram();
    auto loaded = SharedObject::getLocal("mySave");
    EXPECT_EQ(loaded->data()->get("old"), Value(1));
    EXPECT_EQ(loaded->data()->get("kept"), Value(3));
}

TEST_F(SaveFile, NamesMapToFilesAndFolders)
{
    struct Case { const char* name; const char* file; };
    // Slashes at the ends are dropped and repeated ones count as one. Each part before the last
    // becomes a folder marked with #, so "a/b/c" gives #a/#b/c.
    const Case cases[] = {{"mySave", "mySave"}, {"/a/", "a"}, {"a/b", "#a/b"}, {"a/b/c", "#a/#b/c"},
                          {"a//b", "#a/b"}, {"a////b", "#a/b"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SharedObject::fileNameOf(c.name), c.file);
    }
    // The empty local path sits between two separators, which is why the slash is doubled.
    EXPECT_EQ(SharedObject::saveFilePath("", "mySave"), folder.path().string() + "//mySave.sol");
    save("a/b", {{"x", 1}});
    EXPECT_TRUE(fs::exists(folder.path() / "#a" / "b.sol"));
}

TEST_F(SaveFile, RefusesNamesWithReservedCharacters)
{
    for (const char* name : {"", "my save", "a~b", "50%", "a&b", "a\\b", "a;b", "a:b", "a\"b", "a'b", "a,b", "a<b",
                             "a>b", "what?", "#1"}) {
        SCOPED_TRACE(name);
        try {
            SharedObject::getLocal(name);
            ADD_FAILURE() << "accepted";
        } catch (const lang::TextError& error) {
            EXPECT_EQ(error.text(), "Error #2134: Cannot create SharedObject.");
        }
    }
    // The length 12 keeps the zero byte inside the name. As a plain literal the name would end at
    // "other", which is acceptable.
    EXPECT_THROW(SharedObject::getLocal(std::string("other\0mySave", 12)), lang::TextError);
}

TEST_F(SaveFile, AValueThatCannotBeWrittenIsReportedAndKeepsThePreviousFile)
{
    save("mySave", {{"level", 4}});
    const std::string before = readFile(fileOf("mySave"));
    lang::TraceCapture traces;
    // A function has no text form, so the flush fails before the file is replaced.
    const auto outcomes =
        save("mySave", {{"callback", Value(lang::Function::closure([](const lang::Args&) { return Value(); }))}});
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_TRUE(traces.contains("Error: Failed to flush save file: Cannot save a function value"));
    EXPECT_EQ(readFile(fileOf("mySave")), before);
}

TEST_F(SaveFile, AWriteThatFailsIsReportedAndKeepsThePreviousFile)
{
    save("mySave", {{"level", 4}});
    lang::TraceCapture traces;
    {
        // As on a full disk: the new text cannot be written out.
        testsupport::FileSizeLimit limit(100);
        // The story alone is 1000 letters, well past the limit of 100. The limit ends with this
        // block, so it does not affect the checks that follow.
        EXPECT_EQ(save("mySave", {{"level", 5}, {"story", std::string(1000, 'x')}}), std::vector<bool>{false});
    }
    EXPECT_TRUE(traces.contains("Error: Failed to flush save file: cannot write"));
    // In memory the new value is kept; on disk the previous save is whole.
    EXPECT_EQ(SharedObject::getLocal("mySave")->data()->get("level"), Value(5));
    restartProgram();
    EXPECT_EQ(SharedObject::getLocal("mySave")->data()->get("level"), Value(4));
    // The failed write must not leave its temporary file behind.
    EXPECT_EQ(namesIn(folder.path()), std::set<std::string>{"mySave.sol"});
}

TEST_F(SaveFile, AFolderThatCannotBeMadeIsReported)
{
    // A plain file already has the name of the save folder, so the folder cannot be created.
    writeFile(folder.path() / "blocked", "a file where the save folder should be");
    auto object = SharedObject::getLocal("mySave", "blocked");
    Utils::saveToSharedObject(*object, "level", 1);
    std::vector<bool> outcomes;
    Utils::flushSharedObject(*object, [&](bool ok) { outcomes.push_back(ok); });
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    // A direct flush reports the same failure as a status instead of through a callback.
    EXPECT_EQ(object->flush(), utils::FlushStatus::Pending);
}

TEST_F(SaveFile, AWriteCutShortLeavesThePreviousSaveReadableAndItsCopyGoesAtTheNextOpen)
{
    save("mySave", {{"level", 4}});
    save("other", {{"level", 1}});
    // Runs that died while writing: their temporary files are half written, never renamed.
    const fs::path leftover = fileOf("mySave").string() + ".tmp-x7Pq2Z";
    // A temporary file has the save file's name, then .tmp- and six characters. The open finds a
    // save's own leftovers by that beginning.
    const fs::path otherLeftover = fileOf("other").string() + ".tmp-x7Pq2Z";
    writeFile(leftover, "{\"level\": 5, \"na");
    writeFile(fileOf("mySave").string() + ".tmp-Ab12Cd", "{");
    writeFile(otherLeftover, "{\"level\": 2, \"na");
    restartProgram();
    lang::TraceCapture traces;
    EXPECT_EQ(SharedObject::getLocal("mySave")->data()->get("level"), Value(4));
    // The open removed both leftovers of mySave and reports how many there were.
    EXPECT_TRUE(traces.contains("mySave.sol removed: 2"));
    // Only this save's own copies go; another save's wait for that save's open.
    EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"mySave.sol", "other.sol", "other.sol.tmp-x7Pq2Z"}));
    EXPECT_EQ(save("mySave", {{"level", 6}}), std::vector<bool>{true});
    restartProgram();
    EXPECT_EQ(SharedObject::getLocal("mySave")->data()->get("level"), Value(6));
    EXPECT_EQ(SharedObject::getLocal("other")->data()->get("level"), Value(1));
    EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"mySave.sol", "other.sol"}));

    // Saves whose names agree in all but their last letter, as long as a file name may be: runs
    // killed while writing each leave a copy, and opening one takes only its own.
    const std::string common(249, 's');
    // 249 letters, the last letter and .sol make 254 characters, close to the 255 that common file
    // systems allow. The .tmp- ending seen above no longer fits behind such a name, yet the copies
    // for A and B must still be told apart.
    for (const char* last : {"A", "B"}) {
        save(common + last, {{"level", 1}});
        ASSERT_TRUE(testsupport::killedWritingPast(4, [&] { save(common + last, {{"level", 2}}); }));
    }
    restartProgram();
    // Six names: the two short saves, the two long ones and one leftover for each long save.
    // Opening A takes away one leftover and opening B the other.
    ASSERT_EQ(namesIn(folder.path()).size(), 6u);
    EXPECT_EQ(SharedObject::getLocal(common + "A")->data()->get("level"), Value(1));
    EXPECT_EQ(namesIn(folder.path()).size(), 5u);
    EXPECT_EQ(SharedObject::getLocal(common + "B")->data()->get("level"), Value(1));
    EXPECT_EQ(namesIn(folder.path()),
              (std::set<std::string>{"mySave.sol", "other.sol", common + "A.sol", common + "B.sol"}));
}

TEST_F(SaveFile, ACorruptSaveIsReportedAndKeptAside)
{
    const std::string damaged = "{\"level\": 9, \"coins\": [1, 2";
    writeFile(fileOf("mySave"), damaged);
    lang::TraceCapture traces;
    // The text breaks off inside a list, so the save opens empty and the damaged file is moved to
    // a .corrupt name instead of being overwritten by the next flush.
    auto object = SharedObject::getLocal("mySave");
    EXPECT_TRUE(object->data()->empty());
    ASSERT_EQ(traces.lines().size(), 1u);
    EXPECT_NE(traces.lines()[0].find("could not be read"), std::string::npos);
    const fs::path aside = fileOf("mySave").string() + ".corrupt";
    EXPECT_EQ(readFile(aside), damaged);

    save("mySave", {{"level", 1}});
    // The new save went to mySave.sol; the copy kept aside is not touched.
    EXPECT_EQ(readFile(aside), damaged);

    // A second damaged file does not overwrite the first one kept aside.
    writeFile(fileOf("other"), "\x01\x02");
    writeFile(fileOf("other").string() + ".corrupt", "earlier");
    SharedObject::getLocal("other");
    EXPECT_EQ(readFile(fileOf("other").string() + ".corrupt"), "earlier");
    // The name .corrupt was taken, so a number is added.
    EXPECT_EQ(readFile(fileOf("other").string() + ".corrupt-2"), "\x01\x02");
}

TEST_F(SaveFile, ASaveThatCannotBeReadIsReportedAndLeftInPlace)
{
    struct Case {
        const char* what;
        std::function<void(const fs::path& file)> makeUnreadable;
    };
    const Case cases[] = {
        {"no permission to read it", [](const fs::path& file) { fs::permissions(file, fs::perms::none); }},
        {"a folder in its place",
         [](const fs::path& file) {
             fs::remove(file);
             fs::create_directory(file);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the second case would get the object opened by the first and not look at
        // its own file.
        restartProgram();
        fs::remove_all(folder.path() / "mySave.sol");
        writeFile(fileOf("mySave"), "{\"level\":9}");
        c.makeUnreadable(fileOf("mySave"));
        // Anyone may add files beside it, so moving it aside would have worked.
        fs::permissions(folder.path(), fs::perms::all);
        lang::TraceCapture traces;
        std::vector<bool> outcomes;
        withoutReadingOthersFiles([&] {
            EXPECT_TRUE(SharedObject::getLocal("mySave")->data()->empty());
            // The save opened empty because its file could not be read. The flush has to refuse,
            // or it would replace content that was not seen with only the new field.
            outcomes = save("mySave", {{"level", 1}});
        });
        EXPECT_TRUE(traces.contains("could not be read"));
        EXPECT_TRUE(traces.contains("Error: Failed to flush save file: the save file"));
        EXPECT_EQ(outcomes, std::vector<bool>{false});
        // No .corrupt copy appears: unreadable is treated differently from damaged, and the file
        // stays where it is.
        EXPECT_EQ(namesIn(folder.path()), std::set<std::string>{"mySave.sol"});
        if (fs::is_regular_file(fileOf("mySave"))) {
            // The case without permissions needs the read right back before its content can be
            // compared; the folder case skips this.
            fs::permissions(fileOf("mySave"), fs::perms::owner_read);
            EXPECT_EQ(readFile(fileOf("mySave")), "{\"level\":9}");
        }
    }
}

TEST_F(SaveFile, ASaveFileThatIsALinkIsWrittenThroughToItsTarget)
{
    const fs::path real = folder.path() / "synced" / "mySave.sol";
    writeFile(real, "{\"level\":1}");
    fs::create_symlink(real, fileOf("mySave"));
    EXPECT_EQ(SharedObject::getLocal("mySave")->data()->get("level"), Value(1));
    EXPECT_EQ(save("mySave", {{"level", 2}}), std::vector<bool>{true});
    // Renaming a temporary file over the link would replace the link itself and leave its target
    // old, so the write has to follow the link first.
    EXPECT_TRUE(fs::is_symlink(fileOf("mySave")));
    EXPECT_EQ(readFile(real), "{\"level\":2}");
}

TEST_F(SaveFile, AValueThatContainsItselfFailsTheSaveButSharedPartsSave)
{
    save("mySave", {{"level", 4}});
    const std::string before = readFile(fileOf("mySave"));
    // The list holds itself directly, while the map holds itself through a list in between, so the
    // check has to follow nested values of both kinds.
    auto loop = lang::makeList({1});
    loop->push_back(loop);
    auto selfMap = lang::makeMap();
    selfMap->set("inner", lang::makeList({Value(selfMap)}));
    struct Case { Value value; const char* error; };
    const Case cases[] = {
        {Value(loop), "Error: Failed to flush save file: Cannot save the field \"progress\": Cannot copy a list that contains itself"},
        {Value(selfMap), "Error: Failed to flush save file: Cannot save the field \"progress\": Cannot copy a map that contains itself"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        lang::TraceCapture traces;
        // "level" is stored before "progress" fails to copy, so 5 stays in memory although this
        // save reports false. The next successful save writes it, as the last check on "level"
        // shows.
        EXPECT_EQ(save("mySave", {{"level", 5}, {"progress", c.value}}), std::vector<bool>{false});
        EXPECT_TRUE(traces.contains(c.error));
        EXPECT_EQ(readFile(fileOf("mySave")), before);
    }
    loop->clear(); // break the cycles for the leak checker
    selfMap->clear();

    // The failure was that save's alone, and a list held twice is no cycle.
    auto shared = lang::makeList({7});
    // The same list is reached twice but not from inside itself, so it is copied twice and both
    // places hold the 7 after loading.
    EXPECT_EQ(save("mySave", {{"progress", lang::makeList({shared, shared})}}), std::vector<bool>{true});
    restartProgram();
    auto loaded = SharedObject::getLocal("mySave");
    EXPECT_EQ(loaded->data()->get("level"), Value(5));
    const lang::ListPtr progress = loaded->data()->get("progress").list();
    ASSERT_EQ(progress->size(), 2u);
    EXPECT_EQ(progress->at(1).list()->at(0), Value(7));
}

TEST_F(SaveFile, AnErrorRaisedByTheCallbackReachesTheCallerOnce)
{
    auto object = SharedObject::getLocal("mySave");
    Utils::saveToSharedObject(*object, "level", 1);
    int calls = 0;
    // The write succeeds and the callback throws. The flush must not take that error for a failed
    // write and call back again with false.
    EXPECT_THROW(Utils::flushSharedObject(*object,
                                          [&](bool) {
                                              ++calls;
                                              throw std::runtime_error("from the game");
                                          }),
                 std::runtime_error);
    EXPECT_EQ(calls, 1);
}

TEST_F(SaveFile, FlushAllWritesEveryOpenedSave)
{
    // The returned pointer is dropped at once; flushAll still finds the save because SharedObject
    // keeps the opened ones.
    Utils::saveToSharedObject(*SharedObject::getLocal("one"), "a", 1);
    Utils::saveToSharedObject(*SharedObject::getLocal("two"), "b", 2);
    SharedObject::flushAll();
    EXPECT_TRUE(fs::exists(fileOf("one")));
    EXPECT_TRUE(fs::exists(fileOf("two")));
}

TEST_F(SaveFile, MigratesOldPreferenceDataOnlyWhenAskedTo)
{
    Preferences preferences;
    preferences.text = "{\"level\": 8}";
    {
        lang::TraceCapture traces;
        Utils::convertLegacySharedObject("mySave", preferences);
        EXPECT_EQ(traces.lines(), (std::vector<std::string>{fileOf("mySave").string() + " exists? false",
                                                            "Converting old data", "Legacy data converted successfully"}));
    }
    // The old text is written as it stands: the space after the colon is kept, while a normal
    // flush writes none.
    EXPECT_EQ(readFile(fileOf("mySave")), preferences.text);
    {
        lang::TraceCapture traces;
        preferences.text = "{\"level\": 9}";
        // The file exists by now, so the conversion stops after its first trace line. Passing true
        // below overwrites it.
        Utils::convertLegacySharedObject("mySave", preferences);
        EXPECT_EQ(traces.lines(), std::vector<std::string>{fileOf("mySave").string() + " exists? true"});
        EXPECT_EQ(readFile(fileOf("mySave")), "{\"level\": 8}");
        Utils::convertLegacySharedObject("mySave", preferences, true);
        EXPECT_EQ(readFile(fileOf("mySave")), "{\"level\": 9}");
    }
    preferences.text = "";
    Utils::convertLegacySharedObject("fresh", preferences, true);
    EXPECT_FALSE(fs::exists(fileOf("fresh")));
    // This is the first open of mySave in the test, so the 9 comes from the converted file and not
    // from memory.
    EXPECT_EQ(SharedObject::getLocal("mySave")->data()->get("level"), Value(9));
}

namespace {

// The variable as it was, put back when this goes.
struct KeptVariable {
    explicit KeptVariable(const char* variable) : name(variable)
    {
        // The text is copied because a later setenv or unsetenv may make the pointer from getenv
        // invalid. A variable that was not set leaves previous without a value, so the destructor
        // removes it again.
        if (const char* value = std::getenv(name)) previous = value;
    }
    ~KeptVariable()
    {
        if (previous) {
            ::setenv(name, previous->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    const char* name;
    std::optional<std::string> previous;
};

void setOrUnset(const char* name, const char* value)
{
    if (value) {
        ::setenv(name, value, 1);
    } else {
        ::unsetenv(name);
    }
}

} // namespace

// The folder the environment names; where it names none that can be used (a relative
// XDG_DATA_HOME is ignored, as the XDG rules ask; without HOME the account's home serves) the
// folder used instead, and a line that says so.
TEST_F(SaveFile, TheStorageFolderFollowsTheEnvironment)
{
    // The three values are kept before the first change and put back when the test ends, also when
    // an assertion leaves it early.
    const KeptVariable keep[] = {KeptVariable("GLOAMWHIRL_SAVE_DIR"), KeptVariable("XDG_DATA_HOME"), KeptVariable("HOME")};
    // The record belongs to the C library and a later call may overwrite it, so the folder is
    // copied into a string right away.
    const passwd* account = ::getpwuid(::getuid());
    ASSERT_TRUE(account && account->pw_dir);
    const std::string accountFolder = std::string(account->pw_dir) + "/.local/share/gloamwhirl";
    struct Case {
        const char* chosen;
        const char* data;
        const char* home;
        std::string folder;
        std::string note;
    };
    // The rows go down the order of choice: the program's own variable is used as given, then
    // XDG_DATA_HOME with the program's folder added, then HOME, then the home of the account.
    const Case cases[] = {
        {"/chosen/saves", "/data", "/home/player", "/chosen/saves", ""},
        {nullptr, "/data", "/home/player", "/data/gloamwhirl", ""},
        {nullptr, nullptr, "/home/player", "/home/player/.local/share/gloamwhirl", ""},
        {nullptr, "relative/data", "/home/player", "/home/player/.local/share/gloamwhirl",
         "XDG_DATA_HOME (\"relative/data\") is not an absolute path, so it is ignored: the saves go to "
         "/home/player/.local/share/gloamwhirl."},
        {nullptr, nullptr, nullptr, accountFolder,
         "HOME is not set: the saves go to " + accountFolder + ", in the account's home."},
        {nullptr, "", "", accountFolder, "HOME is not set: the saves go to " + accountFolder + ", in the account's home."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.data ? c.data : "no XDG_DATA_HOME") + ", " + (c.home ? c.home : "no HOME"));
        setOrUnset("GLOAMWHIRL_SAVE_DIR", c.chosen);
        setOrUnset("XDG_DATA_HOME", c.data);
        setOrUnset("HOME", c.home);
        // The fixture has already chosen a folder. The reset drops that choice, and the one from
        // the previous row, so the environment is read anew.
        SharedObject::reset();
        EXPECT_EQ(SharedObject::storageFolder(), fs::path(c.folder));
        EXPECT_EQ(SharedObject::storageFolderNote(), c.note);
    }
}

// A save that cannot be written is told at its first failing flush, with the file and the
// reason, and not at every flush after; once a write has succeeded, the next failure is told
// again. The data stays in memory for the flush that can write it.
TEST_F(SaveFile, AWriteThatFailsIsToldOnceForEachSpellOfFailures)
{
    std::vector<std::string> told;
    SharedObject::setWriteFailureListener([&](const std::string& file, const std::string& reason) {
        told.push_back(file + ": " + reason);
    });
    const fs::path blocked = folder.path() / "blocked";
    writeFile(blocked, "a file where the save folder should be");
    auto object = SharedObject::getLocal("mySave", "blocked");
    const std::string file = SharedObject::saveFilePath("blocked", "mySave");
    Utils::saveToSharedObject(*object, "level", 1);
    EXPECT_EQ(object->flush(), utils::FlushStatus::Pending);
    // The second failure in a row still returns Pending but adds nothing to the told list.
    EXPECT_EQ(object->flush(), utils::FlushStatus::Pending);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], file + ": cannot create the folder " + fs::path(file).parent_path().string() + ": Not a directory");

    fs::remove(blocked);
    // With the blocking file gone, the flush creates the folder and writes the value kept in
    // memory. This success also ends the spell of failures, so the next one will be told.
    EXPECT_EQ(object->flush(), utils::FlushStatus::Flushed);
    // The path is a folder with a save in it by now, so it is removed whole before a plain file
    // can block it again.
    fs::remove_all(blocked);
    writeFile(blocked, "blocked again");
    EXPECT_EQ(object->flush(), utils::FlushStatus::Pending);
    EXPECT_EQ(told.size(), 2u);
}

} // namespace save_file_test
