#pragma once

#include <csignal>
#include <cstddef>
#include <functional>

#include <sys/resource.h>

namespace zorvane::testsupport {

// Lowers the size of the largest file this process may write, for the life of the object: a
// write past it fails (EFBIG) as on a full disk, for root as for anyone else.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::size_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous{};
    struct sigaction previousAction {};
};

// Runs `write` in a child process that the system kills (SIGXFSZ) once it writes past `bytes`
// of a file, as a run killed in the middle of a write. True when the child died so.
bool killedWritingPast(std::size_t bytes, const std::function<void()>& write);

} // namespace zorvane::testsupport
