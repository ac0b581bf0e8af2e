#include "app/SaveWarnings.h"

#include "zorvane/native/Native.h"
#include "zorvane/utils/SharedObject.h"

#include <cstdio>
#include <filesystem>

namespace app {

using zorvane::utils::SharedObject;

void SaveWarnings::start()
{
    if (const std::string note = SharedObject::storageFolderNote(); !note.empty()) std::printf("%s\n", note.c_str());
    SharedObject::setWriteFailureListener(&SaveWarnings::tell);
    std::string error;
    if (!zorvane::utils::createFolders(SharedObject::storageFolder(), error)) tell(SharedObject::storageFolder().string(), error);
}

void SaveWarnings::tell(const std::string& where, const std::string& reason)
{
    const std::string message = "The game's progress cannot be saved in " + std::filesystem::path(where).lexically_normal().string() + " (" + reason +
                                "). The game plays on, but what it has not saved is lost when it closes.";
    std::printf("%s\n", message.c_str());
    std::fflush(stdout);
    if (alerted) return;
    alerted = true;
    zorvane::native::Native::showAlert("Progress not saved", message);
}

void SaveWarnings::resetStatics() { alerted = false; }

} // namespace app
