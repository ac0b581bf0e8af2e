// Memory kept after 1,000 scene transitions that take pictures of the screen, drawn by the GL
// renderer on software GL (which keeps its textures in the process, so they count too): the
// growth of the resident set between a warm-up of 100 transitions and the end.
#include "TransitionBenchScreen.h"

#include <fstream>
#include <unistd.h>

namespace {

long residentKiB()
{
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE) / 1024;
}

} // namespace

int main()
{
    bench::GlScreen gl;
    bench::Screen screen;
    bench::play(100, screen, *gl.renderer);
    const long before = residentKiB();
    bench::play(1000, screen, *gl.renderer);
    std::printf("graphics_transition_rss_growth %ld KiB\n", residentKiB() - before);
    return 0;
}
