#include "zorvane/utils/Utils.h"

#include "platform/app/Application.h"

#include "zorvane/lang/TextError.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/utils/SharedObject.h"

#include <filesystem>

namespace zorvane::utils {

namespace fs = std::filesystem;
using lang::Value;

void Utils::saveToSharedObject(SharedObject& save, const std::string& name, const Value& value)
{
    // A save never shares a list or map with the live game attributes.
    Value copy;
    try {
        copy = value.deepCopy();
    } catch (const lang::TextError& error) {
        // A list or map that contains itself: the field keeps its last value and the flush
        // that ends this save reports the failure.
        save.failNextFlush("Cannot save the field \"" + name + "\": " + error.text());
        return;
    }
    save.data()->set(name, std::move(copy));
}

void Utils::flushSharedObject(SharedObject& save, const SaveCallback& callback)
{
    FlushStatus status = FlushStatus::Pending;
    try {
        status = save.flush();
    } catch (const lang::TextError& error) {
        lang::trace("Error: Failed to flush save file: " + error.text());
        if (callback) callback(false);
        return;
    }
    if (status == FlushStatus::Pending) {
        // The values stay in memory and the exit flush tries again, but the game must not
        // believe its progress is on disk.
        lang::trace("Error: Failed to flush save file: " + save.lastError());
        if (callback) callback(false);
        return;
    }
    if (callback) callback(true);
}

Value Utils::loadFromSharedObject(SharedObject& save, const std::string& name)
{
    return save.data()->get(name).deepCopy();
}

std::string Utils::localSavePath()
{
    const platform::app::Application* application = platform::app::Application::current();
    return application ? application->metaValue("localSavePath") : std::string();
}

void Utils::saveMap(const lang::ValueMap& map, const std::string& fileName, const SaveCallback& callback,
                    const std::optional<std::string>& localPath)
{
    auto save = SharedObject::getLocal(fileName, localPath.value_or(localSavePath()));
    // The values themselves, not copies.
    for (const auto& [key, value] : map) save->data()->set(key, value);
    flushSharedObject(*save, callback);
}

void Utils::loadMap(lang::ValueMap& map, const std::string& fileName, const SaveCallback& callback,
                    const std::optional<std::string>& localPath)
{
    auto save = SharedObject::getLocal(fileName, localPath.value_or(localSavePath()));
    for (const auto& [key, value] : *save->data()) map.set(key, value);
    if (callback) callback(true);
}

void Utils::convertLegacySharedObject(const std::string& name, const UserPreferences& preferences, bool force)
{
    const fs::path file = SharedObject::saveFilePath("", name);
    const bool exists = fs::exists(file);
    lang::trace(file.string() + " exists? " + (exists ? "true" : "false"));
    if (exists && !force) return;
    const std::string text = preferences.getUserPreference(name);
    if (text.empty()) return;
    lang::trace("Converting old data");
    std::string error;
    if (!createFolders(file.parent_path(), error) || !replaceFile(file, text, error)) {
        lang::trace(error);
        return;
    }
    if (fs::exists(file)) lang::trace("Legacy data converted successfully");
}

} // namespace zorvane::utils
