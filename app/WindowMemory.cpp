/*
 * Turns the window's size and full-screen state into a small JSON object and back, giving a text
 * reason for a failure. Reading goes from file text to parsed value to checked fields and stops at
 * the first one that does not fit, so the caller gets a whole record or none. Writing makes the
 * folder, clears away a link, then replaces the file. It does not consult isReadOnly, so a caller
 * that respects a write-protected file has to ask first.
 */
#include "app/WindowMemory.h"

#include "zorvane/lang/ReadFile.h"
#include "zorvane/lang/ReplaceFile.h"
#include "zorvane/utils/SharedObject.h"

#include <nlohmann/json.hpp>

namespace app {

namespace {

constexpr int LARGEST_SIDE = 16384;
// A hand-edited file is a few lines; anything larger is not one of ours.
constexpr std::uintmax_t LARGEST_FILE = 4096;

std::optional<int> sideOf(const nlohmann::json& record, const char* key, std::string& problem)
{
    const auto found = record.find(key);
    if (found == record.end()) {
        problem = std::string("no \"") + key + "\"";
        return std::nullopt;
    }
    // The type test comes first, so the comparisons see only integers: 800.0 is refused, 16384
    // passes and 16385 does not. The range also lets the value fit an int below.
    if (!found->is_number_integer() || *found < 1 || *found > LARGEST_SIDE) {
        problem = std::string("\"") + key + "\" is not a whole number from 1 to " + std::to_string(LARGEST_SIDE);
        return std::nullopt;
    }
    return found->get<int>();
}

} // namespace

std::filesystem::path windowMemoryFile() { return zorvane::utils::SharedObject::storageFolder() / "window.json"; }

std::optional<WindowMemory> readWindowMemory(const std::filesystem::path& file, std::string& problem)
{
    problem.clear();
    bool missing = false;
    const std::optional<std::string> text = zorvane::lang::readFileText(file, problem, LARGEST_FILE, &missing);
    if (missing) {
        problem.clear();
        return std::nullopt;
    }
    if (!text) return std::nullopt;
    // With exceptions off, malformed text gives a discarded value, which is no object either, so
    // one test covers it and valid JSON such as an array.
    const nlohmann::json record = nlohmann::json::parse(*text, nullptr, false);
    if (!record.is_object()) {
        problem = "not a JSON object";
        return std::nullopt;
    }
    WindowMemory memory;
    const std::optional<int> width = sideOf(record, "width", problem);
    // Height is looked at only after a good width, so the problem names the first bad side.
    const std::optional<int> height = width ? sideOf(record, "height", problem) : std::nullopt;
    if (!width || !height) return std::nullopt;
    memory.width = *width;
    memory.height = *height;
    // This key may be absent, leaving false, but a wrong type such as 1 rejects the whole record.
    if (const auto full = record.find("fullscreen"); full != record.end()) {
        if (!full->is_boolean()) {
            problem = "\"fullscreen\" is not true or false";
            return std::nullopt;
        }
        memory.fullscreen = full->get<bool>();
    }
    return memory;
}

bool writeWindowMemory(const std::filesystem::path& file, const WindowMemory& memory, std::string& error)
{
    const nlohmann::json record = {{"width", memory.width}, {"height", memory.height}, {"fullscreen", memory.fullscreen}};
    std::error_code made;
    std::filesystem::create_directories(file.parent_path(), made);
    if (made) {
        error = made.message();
        return false;
    }
    // Both calls act on the link itself, so its target stays.
    if (std::filesystem::is_symlink(file, made) && !std::filesystem::remove(file, made)) {
        error = "the link in its place cannot be removed: " + made.message();
        return false;
    }
    return zorvane::lang::replaceFile(file, record.dump(2) + "\n", error);
}

bool isReadOnly(const std::filesystem::path& file)
{
    std::error_code error;
    // The status is not followed through a link, so a link to a protected file gives false, as a
    // missing file does.
    const std::filesystem::file_status status = std::filesystem::symlink_status(file, error);
    if (error || status.type() != std::filesystem::file_type::regular) return false;
    using std::filesystem::perms;
    return (status.permissions() & (perms::owner_write | perms::group_write | perms::others_write)) == perms::none;
}

} // namespace app
