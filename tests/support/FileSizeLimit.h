#pragma once

#include <csignal>
#include <cstddef>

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

} // namespace zorvane::testsupport
