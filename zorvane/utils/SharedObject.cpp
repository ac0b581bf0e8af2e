#include "zorvane/utils/SharedObject.h"

#include "platform/device/KeptFiles.h"
#include "zorvane/lang/ReadFile.h"
#include "zorvane/lang/TextError.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/utils/SaveText.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include <pwd.h>
#include <unistd.h>

namespace zorvane::utils {

namespace fs = std::filesystem;

namespace {

struct Store {
    std::map<std::pair<std::string, std::string>, std::shared_ptr<SharedObject>> opened;
    std::optional<fs::path> folder;
    std::string folderNote;
    SharedObject::WriteFailureListener failureListener;
};

// The one store of the run; SharedObject::reset() empties it.
Store& store()
{
    static Store instance;
    return instance;
}

// The account's home as the user database names it, or "" when it names none.
std::string accountHome()
{
    const passwd* account = ::getpwuid(::getuid());
    return account && account->pw_dir && *account->pw_dir ? account->pw_dir : "";
}

fs::path defaultStorageFolder(std::string& note)
{
    note.clear();
    if (const char* chosen = std::getenv("GLOAMWHIRL_SAVE_DIR"); chosen && *chosen) return chosen;
    std::string ignored;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
        if (fs::path(data).is_absolute()) return fs::path(data) / "gloamwhirl";
        // Relative to whatever folder the game was started from, the saves would move with it.
        ignored = std::string("XDG_DATA_HOME (\"") + data + "\") is not an absolute path, so it is ignored: ";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        const fs::path folder = fs::path(home) / ".local/share/gloamwhirl";
        if (!ignored.empty()) note = ignored + "the saves go to " + folder.string() + ".";
        return folder;
    }
    if (const std::string home = accountHome(); !home.empty()) {
        const fs::path folder = fs::path(home) / ".local/share/gloamwhirl";
        note = ignored + "HOME is not set: the saves go to " + folder.string() + ", in the account's home.";
        return folder;
    }
    std::error_code error;
    const fs::path folder = fs::absolute(".gloamwhirl", error);
    note = ignored + "HOME is not set and the account names no home: the saves go to " +
           (error ? std::string(".gloamwhirl") : folder.string()) + ", in the folder the game was started from.";
    return error ? fs::path(".gloamwhirl") : folder;
}

void replaceAll(std::string& text, std::string_view from, std::string_view to)
{
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
}



} // namespace

SharedObject::SharedObject(std::string name, std::string localPath) : saveName(std::move(name)), path(std::move(localPath))
{
}

bool SharedObject::isValidName(std::string_view name)
{
    static constexpr std::string_view REFUSED = " ~%&\\;:\"',<>?#";
    // A NUL would cut the file path short and write another save's file.
    return !name.empty() && name.find_first_of(REFUSED) == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

std::string SharedObject::fileNameOf(std::string_view name)
{
    std::string file(name);
    replaceAll(file, "//", "/");
    replaceAll(file, "//", "/");
    if (!file.empty() && file.front() == '/') file.erase(0, 1);
    if (!file.empty() && file.back() == '/') file.pop_back();
    const std::size_t last = file.rfind('/');
    if (last == std::string::npos) return file;
    std::string folders;
    std::size_t start = 0;
    while (start <= last) {
        const std::size_t end = file.find('/', start);
        folders += "#" + file.substr(start, end - start) + "/";
        start = end + 1;
    }
    return folders + file.substr(last + 1);
}

std::string SharedObject::saveFilePath(std::string_view localPath, std::string_view name)
{
    return storageFolder().string() + "/" + std::string(localPath) + "/" + fileNameOf(name) + ".sol";
}

fs::path SharedObject::storageFolder()
{
    Store& s = store();
    if (!s.folder) s.folder = defaultStorageFolder(s.folderNote);
    return *s.folder;
}

void SharedObject::setStorageFolder(fs::path folder)
{
    store().folder = std::move(folder);
    store().folderNote.clear();
}

std::string SharedObject::storageFolderNote()
{
    storageFolder();
    return store().folderNote;
}

void SharedObject::setWriteFailureListener(WriteFailureListener listener) { store().failureListener = std::move(listener); }

std::shared_ptr<SharedObject> SharedObject::getLocal(const std::string& name, const std::string& localPath)
{
    if (!isValidName(name)) throw lang::TextError("Error #2134: Cannot create SharedObject.");
    auto& opened = store().opened;
    auto key = std::make_pair(localPath, name);
    if (auto found = opened.find(key); found != opened.end()) return found->second;
    auto created = std::make_shared<SharedObject>(name, localPath);
    created->readFile();
    opened.emplace(std::move(key), created);
    return created;
}

void SharedObject::readFile()
{
    const fs::path file = saveFilePath(path, saveName);
    // Copies of this save that a run killed mid-write never renamed would otherwise stay for good.
    if (const int removed = lang::removeStaleTemporaries(file); removed > 0)
        lang::trace("Unfinished copies of the save " + file.string() + " removed: " + std::to_string(removed));
    std::error_code error;
    if (fs::status(file, error).type() == fs::file_type::not_found) return;
    std::string reason = error.message();
    // A folder or a named pipe in the save's place is unreadable too, and never waited on.
    const std::optional<std::string> text = error ? std::nullopt : lang::readFileText(file, reason);
    if (!text) {
        // Most likely a valid save this process may not read (permissions): it is the player's
        // progress all the same, so it is neither moved nor replaced.
        unreadable = true;
        lang::trace("Error: Save file " + file.string() + " could not be read (" + reason +
                    "); it is left as it is and will not be replaced");
        return;
    }
    if (std::optional<lang::MapPtr> read = readSaveText(*text)) {
        fields = std::move(*read);
        return;
    }
    // Keep the player's data for inspection instead of letting the next flush replace it.
    std::string why;
    const fs::path aside = lang::moveAside(file, why);
    if (aside.empty()) {
        lang::trace("Error: Save file " + file.string() + " could not be read and could not be moved aside: " + why);
    } else {
        lang::trace("Error: Save file " + file.string() + " could not be read; it was kept as " + aside.string());
    }
}

void SharedObject::failNextFlush(std::string reason) { refusal = std::move(reason); }

FlushStatus SharedObject::flush()
{
    failure.clear();
    if (!refusal.empty()) throw lang::TextError(std::exchange(refusal, std::string()));
    if (fields->empty()) return FlushStatus::Flushed;
    const std::string text = writeSaveText(*fields);
    const fs::path file = saveFilePath(path, saveName);
    if (unreadable) {
        std::error_code error;
        if (fs::symlink_status(file, error).type() != fs::file_type::not_found) {
            failure = "the save file " + file.string() + " could not be read when it was opened, so it is not replaced";
            return failed(file);
        }
        unreadable = false; // gone since: nothing is lost by writing it anew
    }
    if (!createFolders(file.parent_path(), failure) || !replaceFile(file, text, failure)) return failed(file);
    failureTold = false;
    platform::device::fileWritten(file);
    return FlushStatus::Flushed;
}

FlushStatus SharedObject::failed(const fs::path& file)
{
    // Games flush after every change: one word per spell of failures, not one per flush.
    if (!failureTold) {
        failureTold = true;
        const SharedObject::WriteFailureListener listener = store().failureListener;
        if (listener) {
            listener(file.string(), failure);
        } else {
            lang::trace("Error: The save " + file.string() + " cannot be written: " + failure);
        }
    }
    return FlushStatus::Pending;
}

void SharedObject::flushAll()
{
    for (const auto& [key, object] : store().opened) {
        try {
            object->flush();
        } catch (const lang::TextError&) {
            // Exit flushes ignore every outcome; the value stays refused until it changes.
        }
    }
}

void SharedObject::reset()
{
    store().opened.clear();
    store().folder.reset();
    store().folderNote.clear();
    store().failureListener = nullptr;
}

bool createFolders(const fs::path& folder, std::string& error)
{
    std::error_code code;
    fs::create_directories(folder, code);
    if (code || !fs::is_directory(folder, code)) {
        error = "cannot create the folder " + folder.string() + (code ? ": " + code.message() : "");
        return false;
    }
    return true;
}

} // namespace zorvane::utils
