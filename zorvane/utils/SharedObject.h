#pragma once

#include "zorvane/lang/Object.h"
#include "zorvane/lang/ReplaceFile.h"
#include "zorvane/lang/Value.h"
#include "zorvane/lang/ValueMap.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace zorvane::utils {

enum class FlushStatus { Flushed, Pending };

// A named save: a data object of named fields kept in memory for the whole run and
// written to one file per name. One object per (local path, name) pair; the file is read
// only at the first open, later opens see the data object as it stands in memory.
//
// Saves are the player's progress, so writing never leaves a half-written file: the text
// goes to a temporary file beside the save, which is then renamed over it (see replaceFile;
// a save file that is a link is written through to its target). A save file whose text is
// damaged is moved aside (".corrupt") and reported rather than overwritten by the next flush;
// one the system cannot read at all is reported and left in place, and flushes do not
// replace it while it is there.
class SharedObject : public lang::Object {
public:
    // The object for the pair, created (and its file read) at the first call. A name that
    // is empty or holds one of the refused characters raises the TextError
    // "Error #2134: Cannot create SharedObject.".
    static std::shared_ptr<SharedObject> getLocal(const std::string& name, const std::string& localPath = "");

    const std::string& name() const { return saveName; }
    const std::string& localPath() const { return path; }
    // The fields; never null. Values written here are what the next flush saves.
    const lang::MapPtr& data() const { return fields; }

    // Writes the data object to its file. An empty data object writes nothing and counts
    // as flushed. A value the serialiser cannot write raises its TextError; a file that
    // cannot be written gives Pending, with the reason in lastError().
    FlushStatus flush();
    const std::string& lastError() const { return failure; }
    // For a value that could not even be stored in the data object: the next flush raises a
    // TextError with `reason` instead of writing, so the save that met the value fails the way
    // a value the serialiser refuses makes it fail.
    void failNextFlush(std::string reason);

    // Where the file of a save lies: storage folder, "/", local path, "/", file name, ".sol".
    static std::string saveFilePath(std::string_view localPath, std::string_view name);
    // The save name as a file name: doubled slashes folded, outer slashes dropped, and inner
    // folders written as "#<segment>/".
    static std::string fileNameOf(std::string_view name);
    static bool isValidName(std::string_view name);

    // The application's storage folder: $GLOAMWHIRL_SAVE_DIR, else $XDG_DATA_HOME/gloamwhirl
    // (an absolute one only, as the XDG base directory rules ask), else
    // ~/.local/share/gloamwhirl, the home being $HOME or else the account's own. Read once and
    // then reused.
    static std::filesystem::path storageFolder();
    static void setStorageFolder(std::filesystem::path folder);
    // When the storage folder is not the one the environment names (XDG_DATA_HOME that is not
    // absolute, no HOME), a line that says which folder is used instead and why; else "".
    static std::string storageFolderNote();

    // Told of the first write of a save that fails (the file and the reason), and again at the
    // first failure after a write that succeeded: the player's progress is not on disk, which
    // the player must learn. Without one, the failure is traced.
    using WriteFailureListener = std::function<void(const std::string& file, const std::string& reason)>;
    static void setWriteFailureListener(WriteFailureListener listener);

    // Flushes every object opened in this run, ignoring the outcomes (application exit).
    static void flushAll();
    // Forgets every opened object, the storage folder and the failure listener (tests; a game
    // restart keeps them).
    static void reset();

    SharedObject(std::string name, std::string localPath);

private:
    void readFile();
    FlushStatus failed(const std::filesystem::path& file);

    std::string saveName;
    std::string path;
    lang::MapPtr fields = lang::makeMap();
    std::string failure;
    std::string refusal;      // raised by the next flush, then forgotten
    bool unreadable = false;  // the file was there at the first open but could not be read
    bool failureTold = false; // the last write failed and the listener heard of it
};

// Creates the folder and its missing parents; false (with the reason) when it cannot.
bool createFolders(const std::filesystem::path& folder, std::string& error);
using lang::replaceFile;

} // namespace zorvane::utils
