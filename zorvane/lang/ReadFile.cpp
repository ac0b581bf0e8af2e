#include "zorvane/lang/ReadFile.h"

#include "zorvane/lang/Trace.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zorvane::lang {

namespace {

// What a path names when it is no regular file, for the reason given back.
std::string kindOf(mode_t mode)
{
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

template <class Bytes>
std::optional<Bytes> readWhole(const std::filesystem::path& file, std::string& error, std::uintmax_t maxBytes,
                               bool* missing)
{
    FileHandle in = openRegularFile(file, error, missing);
    if (!in) return std::nullopt;
    struct stat info {};
    const std::string tooLarge = "it is larger than " + std::to_string(maxBytes) + " bytes";
    if (::fstat(::fileno(in.get()), &info) == 0 && static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        error = tooLarge;
        return std::nullopt;
    }
    Bytes bytes;
    // The size is only a first guess: the file may change while it is read.
    if (info.st_size > 0) bytes.reserve(static_cast<std::size_t>(info.st_size));
    char block[65536];
    std::size_t count = 0;
    while ((count = std::fread(block, 1, sizeof block, in.get())) > 0) {
        if (bytes.size() + count > maxBytes) {
            error = tooLarge;
            return std::nullopt;
        }
        // Inserted as the container's own element type, so the copy is one block move rather than
        // a loop converting char by char (which the sanitizer builds check byte by byte).
        const auto* first = reinterpret_cast<const typename Bytes::value_type*>(block);
        bytes.insert(bytes.end(), first, first + count);
    }
    if (std::ferror(in.get())) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    return bytes;
}

template <class Bytes>
std::optional<Bytes> readWholeTraced(const std::filesystem::path& file)
{
    std::string error;
    bool missing = false;
    auto bytes = readWhole<Bytes>(file, error, MAX_READ_BYTES, &missing);
    if (!bytes && !missing) trace("Cannot read " + file.string() + ": " + error);
    return bytes;
}

} // namespace

FileHandle openRegularFile(const std::filesystem::path& file, std::string& error, bool* missing)
{
    if (missing) *missing = false;
    // Without O_NONBLOCK, opening a named pipe waits until something opens it for writing.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (missing) *missing = errno == ENOENT || errno == ENOTDIR;
        error = std::strerror(errno);
        return nullptr;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "it is " + kindOf(info.st_mode) + ", not a file";
        ::close(fd);
        return nullptr;
    }
    // Reads of a regular file never wait anyway; the flag goes so that the stream behaves as usual.
    if (const int flags = ::fcntl(fd, F_GETFL); flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    FileHandle handle(::fdopen(fd, "rb"));
    if (!handle) {
        error = std::strerror(errno);
        ::close(fd);
    }
    return handle;
}

std::optional<std::vector<uint8_t>> readFileBytes(const std::filesystem::path& file, std::string& error,
                                                  std::uintmax_t maxBytes, bool* missing)
{
    return readWhole<std::vector<uint8_t>>(file, error, maxBytes, missing);
}

std::optional<std::string> readFileText(const std::filesystem::path& file, std::string& error, std::uintmax_t maxBytes,
                                        bool* missing)
{
    return readWhole<std::string>(file, error, maxBytes, missing);
}

std::optional<std::vector<uint8_t>> readFileBytes(const std::filesystem::path& file)
{
    return readWholeTraced<std::vector<uint8_t>>(file);
}

std::optional<std::string> readFileText(const std::filesystem::path& file) { return readWholeTraced<std::string>(file); }

} // namespace zorvane::lang
