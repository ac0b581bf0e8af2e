/*
 * Reports failing saves on standard output and, the first time, in an alert. start hands tell to
 * SharedObject as the write-failure listener and also calls it directly when the save folder
 * cannot be made, so both kinds of failure share one message and one alert.
 */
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
    const std::string place = std::filesystem::path(where).lexically_normal().string();
    const std::string consequence = "The game plays on, but what it has not saved is lost when it closes.";
    std::printf("The game's progress cannot be saved in %s (%s). %s\n", place.c_str(), reason.c_str(), consequence.c_str());
    std::fflush(stdout);
    if (alerted) return;
    // Set before the alert goes up, so a failure reported while it is open prints its line and
    // opens no second one.
    alerted = true;
    // A message box does not wrap its lines: one part a line.
    zorvane::native::Native::showAlert("Progress not saved",
                                       "The game's progress cannot be saved in\n" + place + "\n(" + reason + ").\n" + consequence);
}

void SaveWarnings::resetStatics() { alerted = false; }

} // namespace app
