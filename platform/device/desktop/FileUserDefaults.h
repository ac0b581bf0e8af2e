#pragma once

#include "platform/device/DeviceServices.h"

#include <filesystem>
#include <map>
#include <string>

namespace platform::device::desktop {

// Preferences in one small JSON file of texts by key, read at the first use and written whole,
// through a temporary file renamed over the old one, at every change. A file whose text is damaged
// is moved aside (".corrupt") like a save; one that cannot be read at all (a folder in its place)
// is traced and left. Either way the defaults (no preferences) apply.
class FileUserDefaults : public UserDefaults {
public:
    explicit FileUserDefaults(std::filesystem::path file) : file(std::move(file)) {}

    std::optional<std::string> get(const std::string& key) const override;
    void set(const std::string& key, const std::string& value) override;

    static constexpr const char* FILE_NAME = "preferences.json";

private:
    void load() const;

    std::filesystem::path file;
    mutable std::map<std::string, std::string> values;
    mutable bool loaded = false;
};

} // namespace platform::device::desktop
