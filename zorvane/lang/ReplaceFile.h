#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zorvane::lang {

// Writes `bytes` to a new temporary file beside `file`, syncs it to disk, renames it over
// `file` and syncs the folder, so a write cut short leaves either the old file or the new one
// whole, never a truncated one.
//
// The temporary file gets a name of its own (the file's name, shortened when the whole would
// pass 255 bytes, `temporarySuffix`, "-", 16 hex digits of a hash of the whole file name, "-"
// and six random characters) and is created only if nothing has that name, so a link planted
// beside the file is never followed and two writers of one file never share a temporary file:
// the file ends as one of their texts, whole. `temporarySuffix` does not end in a hex digit. An existing file keeps its permissions; a new one
// gets those the process's umask allows. When `file` is a symbolic link, its target (at the
// end of the chain) is replaced and the link stays.
//
// On failure the temporary file is removed, `file` is left as it was, `error` says why and the
// result is false.
bool replaceFile(const std::filesystem::path& file, std::string_view bytes, std::string& error,
                 std::string_view temporarySuffix = ".tmp");

// Removes the temporary files that replaceFile(file, ..., temporarySuffix) left beside `file`
// (or beside its link target) when a write was cut short between writing and renaming, as when
// the process is killed: the regular files named as it names them, and nothing else, so the
// temporary files of other files (also of a name that starts the same way) and files of any
// other name stay. Copies left by earlier versions, named without the hash, go too where such a
// name could only be this file's: when the file's name is shorter than the length those versions
// cut longer names to (255 bytes less the suffix, "-" and six characters). A write of `file` still under
// way in another process loses its temporary file and fails whole, leaving `file` as it was.
// The number of files removed.
int removeStaleTemporaries(const std::filesystem::path& file, std::string_view temporarySuffix = ".tmp");

// Renames an unreadable file to a free name beside it (".corrupt", ".corrupt-2" ...) so that the
// next write does not replace data someone may want back. The new path, or an empty one with the
// reason in `error` when it cannot be moved.
std::filesystem::path moveAside(const std::filesystem::path& file, std::string& error);

} // namespace zorvane::lang
