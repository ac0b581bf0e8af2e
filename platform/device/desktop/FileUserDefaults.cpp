/*
 * Serves preferences from a map in memory, filled from a JSON file once, before the first get or
 * set. Each set changes the map and then rewrites the whole file from it. If that write fails, the
 * new value still answers get for as long as the object lives, and the file-written listener is
 * not told.
 */
#include "platform/device/desktop/FileUserDefaults.h"

#include "platform/device/KeptFiles.h"
#include "zorvane/lang/ReadFile.h"
#include "zorvane/lang/ReplaceFile.h"
#include "zorvane/lang/Trace.h"

#include <nlohmann/json.hpp>

namespace platform::device::desktop {

void FileUserDefaults::load() const
{
    if (loaded) return;
    // Set before reading, so that a file that is missing or unreadable is tried once and not again
    // at every get.
    loaded = true;
    std::string error;
    bool missing = false;
    const auto text = zorvane::lang::readFileText(file, error, zorvane::lang::MAX_READ_BYTES, &missing);
    // Having no file yet is an ordinary first run, so nothing is traced.
    if (missing) return;
    if (!text) {
        // Not moved aside: a folder or a file this process may not read is not ours to move.
        zorvane::lang::trace("Error: the preferences file " + file.string() + " could not be read: " + error);
        return;
    }
    // The false turns exceptions off: damaged text gives a discarded value, for which is_object()
    // is false.
    const nlohmann::json read = nlohmann::json::parse(*text, nullptr, false);
    bool good = read.is_object();
    if (good) {
        // One value that is not a string rejects the whole file: {"a":"1","b":2} loads neither
        // key.
        for (const auto& [key, value] : read.items()) good = good && value.is_string();
    }
    if (good) {
        for (const auto& [key, value] : read.items()) values[key] = value.get<std::string>();
        return;
    }
    std::string why;
    const auto aside = zorvane::lang::moveAside(file, why);
    zorvane::lang::trace("Error: the preferences file " + file.string() + " could not be read; " +
                         (aside.empty() ? "it could not be moved aside: " + why : "it was kept as " + aside.string()));
}

std::optional<std::string> FileUserDefaults::get(const std::string& key) const
{
    load();
    const auto found = values.find(key);
    if (found == values.end()) return std::nullopt;
    return found->second;
}

void FileUserDefaults::set(const std::string& key, const std::string& value)
{
    // Without this, a set before any get would write a file with only the new key and lose the
    // stored ones.
    load();
    values[key] = value;
    nlohmann::json all = nlohmann::json::object();
    for (const auto& [k, v] : values) all[k] = v;
    std::string error;
    std::error_code folder;
    // Taking an error code keeps a filesystem error from throwing here; the write below decides
    // the outcome.
    std::filesystem::create_directories(file.parent_path(), folder);
    // Invalid UTF-8 in a text is replaced rather than refused, so a stored value never stops the write.
    const std::string text = all.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!zorvane::lang::replaceFile(file, text, error)) {
        zorvane::lang::trace("Error: the preferences file " + file.string() + " could not be written: " + error);
        return;
    }
    fileWritten(file);
}

} // namespace platform::device::desktop
