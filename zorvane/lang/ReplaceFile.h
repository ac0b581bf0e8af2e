#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zorvane::lang {

// Writes `bytes` to a temporary file beside `file` (its name plus `temporarySuffix`), syncs it to
// disk and renames it over `file`, so a write cut short leaves either the old file or the new
// one whole, never a truncated one. On failure the temporary file is removed, `file` is left as
// it was, `error` says why and the result is false.
bool replaceFile(const std::filesystem::path& file, std::string_view bytes, std::string& error,
                 std::string_view temporarySuffix = ".tmp");

// Renames an unreadable file to a free name beside it (".corrupt", ".corrupt-2" ...) so that the
// next write does not replace data someone may want back. The new path, or an empty one with the
// reason in `error` when it cannot be moved.
std::filesystem::path moveAside(const std::filesystem::path& file, std::string& error);

} // namespace zorvane::lang
