#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zorvane::lang {

// The largest file read whole, in bytes. The game's data files, images, sounds, fonts and saves
// are far smaller; a larger file is refused instead of filling the memory.
inline constexpr std::uintmax_t MAX_READ_BYTES = std::uintmax_t{1} << 30;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Every file the program reads from outside (data files, images, sounds, fonts, saves,
// preferences) is opened here, and only when it is a regular file or a link to one. A folder,
// a named pipe, a device or a socket is refused at once: opening a pipe would wait for a writer
// for ever, a folder reports no size and a device may never end.
//
// Null, with the reason in `error`, when the file is missing or refused; `missing` (when given)
// tells a file that does not exist from one that exists and cannot be read.
FileHandle openRegularFile(const std::filesystem::path& file, std::string& error, bool* missing = nullptr);

// The whole file, or nothing with the reason in `error` (see openRegularFile); a file of more
// than `maxBytes` bytes, also one that grows past it while it is read, is refused.
std::optional<std::vector<uint8_t>> readFileBytes(const std::filesystem::path& file, std::string& error,
                                                  std::uintmax_t maxBytes = MAX_READ_BYTES, bool* missing = nullptr);
std::optional<std::string> readFileText(const std::filesystem::path& file, std::string& error,
                                        std::uintmax_t maxBytes = MAX_READ_BYTES, bool* missing = nullptr);

// The same for a reader that says itself when a file is missing: a file that exists and cannot
// be read is traced ("Cannot read <file>: <reason>") and reads as missing.
std::optional<std::vector<uint8_t>> readFileBytes(const std::filesystem::path& file);
std::optional<std::string> readFileText(const std::filesystem::path& file);

} // namespace zorvane::lang
