// Memory kept after 1,000 scene transitions that take pictures of the screen, drawn by the GL
// renderer on software GL (which keeps its textures in the process, so they count too): the
// growth of the resident set between a warm-up of 100 transitions and the end.
#include "ResidentMemory.h"
#include "TransitionBenchScreen.h"

int main()
{
    bench::GlScreen gl;
    bench::Screen screen;
    bench::play(100, screen, *gl.renderer);
    const long before = bench::residentKiB();
    bench::play(1000, screen, *gl.renderer);
    std::printf("graphics_transition_rss_growth %ld KiB\n", bench::residentKiB() - before);
    return 0;
}
