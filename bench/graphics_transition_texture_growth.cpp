// Textures the GL renderer still holds after 1,000 scene transitions that take pictures of the
// screen, less those it held after a warm-up of 100: GPU memory that retired transitions leave.
#include "TransitionBenchScreen.h"

int main()
{
    bench::GlScreen gl;
    bench::Screen screen;
    bench::play(100, screen, *gl.renderer);
    const auto before = long(gl.renderer->textureCount());
    bench::play(1000, screen, *gl.renderer);
    std::printf("graphics_transition_texture_growth %ld textures\n", long(gl.renderer->textureCount()) - before);
    return 0;
}
