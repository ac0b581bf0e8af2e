#include "support/FileSizeLimit.h"

#include <stdexcept>

namespace zorvane::testsupport {

FileSizeLimit::FileSizeLimit(std::size_t bytes)
{
    // The system also signals SIGXFSZ, which would end the test program.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    if (::sigaction(SIGXFSZ, &ignore, &previousAction) != 0 || ::getrlimit(RLIMIT_FSIZE, &previous) != 0) {
        throw std::runtime_error("cannot limit the file size");
    }
    rlimit lowered = previous;
    lowered.rlim_cur = static_cast<rlim_t>(bytes);
    if (::setrlimit(RLIMIT_FSIZE, &lowered) != 0) throw std::runtime_error("cannot limit the file size");
}

FileSizeLimit::~FileSizeLimit()
{
    ::setrlimit(RLIMIT_FSIZE, &previous);
    ::sigaction(SIGXFSZ, &previousAction, nullptr);
}

} // namespace zorvane::testsupport
