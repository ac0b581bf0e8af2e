#include <gtest/gtest.h>

#include <cstdlib>

// The sanitizer runtime asks for these before main. The test environment set in CMake does not
// survive test discovery as a list, so the programs carry what they need themselves.
// The leak checker of this toolchain misreads the dynamic TLS blocks that the GL driver's
// libraries get through __tls_get_addr: depending on how a test binary happens to be laid out,
// it records a bogus range and crashes at exit scanning it. Not following those calls keeps
// the scan to the heap, the stacks and static TLS.
extern "C" const char* __lsan_default_options()
{
    return "suppressions=" ZORVANE_SOURCE_DIR "/tests/lsan.supp:print_suppressions=0:intercept_tls_get_addr=0";
}

int main(int argc, char** argv)
{
    // Headless drawing and silent sound unless the caller chose otherwise.
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::setenv("ALSOFT_DRIVERS", "null", 0);
    ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
