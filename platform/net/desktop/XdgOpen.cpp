// The desktop backend of the browser opener: the freedesktop opener started with posix_spawnp.
#include "platform/net/Browser.h"

#include "platform/net/WebAddress.h"
#include "zorvane/lang/Trace.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <vector>

extern char** environ;

namespace platform::net {

namespace {

const char* const DEFAULT_OPENER = "xdg-open";
std::string opener = DEFAULT_OPENER;
// Openers started earlier and not yet reaped; collected at the next call so none stays a zombie.
std::vector<pid_t> started;

void reapFinished()
{
    std::erase_if(started, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

} // namespace

bool openInBrowser(std::string_view address)
{
    reapFinished();
    const std::string url(address);
    if (!isWebAddress(url)) {
        zorvane::lang::trace("Refused to open \"" + url + "\": only http and https addresses are opened");
        return false;
    }
    std::string program = opener;
    std::vector<char*> argv = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        zorvane::lang::trace("Cannot open " + url + ": " + program + ": " + std::strerror(error));
        return false;
    }
    started.push_back(pid);
    return true;
}

void setBrowserOpener(std::string program) { opener = std::move(program); }

void resetBrowserOpener() { opener = DEFAULT_OPENER; }

} // namespace platform::net
