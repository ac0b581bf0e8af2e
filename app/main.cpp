#include "zorvane/lang/Trace.h"

#include <cstdio>
#include <exception>

// Program entry. The start-up sequence grows here as the engine is built; until the
// application layer exists the program reports how far it gets and exits cleanly.
int main()
{
    try {
        zorvane::lang::trace("Gloamwhirl 2.0.0");
        zorvane::lang::trace("The engine core, data catalogue and window are not built yet: nothing to run.");
        return 0;
    } catch (const std::exception& error) {
        std::printf("Error %s\n", error.what());
        return -1;
    }
}
