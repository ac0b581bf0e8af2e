/*
 * Makes writes fail, or kill the writer, once a file grows past a chosen size, so tests can
 * exercise interrupted saves. FileSizeLimit changes this process and restores it on destruction;
 * killedWritingPast confines the change to a forked child.
 */
#include "support/FileSizeLimit.h"

#include <stdexcept>

#include <sys/wait.h>
#include <unistd.h>

namespace zorvane::testsupport {

FileSizeLimit::FileSizeLimit(std::size_t bytes)
{
    // The system also signals SIGXFSZ, which would end the test program.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    // Both old settings are stored before the limit is lowered, because the destructor puts them
    // back.
    if (::sigaction(SIGXFSZ, &ignore, &previousAction) != 0 || ::getrlimit(RLIMIT_FSIZE, &previous) != 0) {
        throw std::runtime_error("cannot limit the file size");
    }
    rlimit lowered = previous;
    // Only the soft limit drops; an unprivileged process could not raise a lowered hard limit
    // again.
    lowered.rlim_cur = static_cast<rlim_t>(bytes);
    if (::setrlimit(RLIMIT_FSIZE, &lowered) != 0) throw std::runtime_error("cannot limit the file size");
}

FileSizeLimit::~FileSizeLimit()
{
    ::setrlimit(RLIMIT_FSIZE, &previous);
    ::sigaction(SIGXFSZ, &previousAction, nullptr);
}

bool killedWritingPast(std::size_t bytes, const std::function<void()>& write)
{
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        rlimit lowered{};
        ::getrlimit(RLIMIT_FSIZE, &lowered);
        lowered.rlim_cur = static_cast<rlim_t>(bytes);
        ::signal(SIGXFSZ, SIG_DFL);
        if (::setrlimit(RLIMIT_FSIZE, &lowered) == 0) write();
        // Not killed: no exit handlers of the test program run in the child.
        ::_exit(0);
    }
    int status = 0;
    // A normal exit or death by another signal gives false.
    return ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
}

} // namespace zorvane::testsupport
