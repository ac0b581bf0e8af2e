#include <gtest/gtest.h>

#include <cstdlib>

// The sanitizer runtime asks for these before main. The test environment set in CMake does not
// survive test discovery as a list, so the programs carry what they need themselves.
extern "C" const char* __lsan_default_options()
{
    return "suppressions=" ZORVANE_SOURCE_DIR "/tests/lsan.supp:print_suppressions=0";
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
