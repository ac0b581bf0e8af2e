#pragma once

#include <filesystem>
#include <functional>

namespace platform::device {

// Where files outlive the program only when told: the page keeps the save folder in the browser's
// database, which takes a copy after each write. The save file layer and the preferences say
// here each time one of their files has been written whole; on the desktop nobody listens.
void fileWritten(const std::filesystem::path& file);
// The one listener (replacing an earlier one); an empty function removes it.
void setFileWrittenListener(std::function<void(const std::filesystem::path&)> listener);

} // namespace platform::device
