#pragma once

// The resident set of this process, for the benchmarks that show memory staying flat.

#include <unistd.h>

#include <fstream>

namespace bench {

// KiB resident now (0 where /proc cannot be read).
inline long residentKiB()
{
    long pages = 0;
    long resident = 0;
    std::ifstream statm("/proc/self/statm");
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

} // namespace bench
