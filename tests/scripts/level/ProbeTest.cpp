/*
 * Finds by replay, in steps of four frames, how far level 2's third tap can shift from its keyed
 * frame and still win.
 */
#include "scripts/level/LevelTaps.h"
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
TEST(Probe, PushBlock)
{
    using namespace levelrun;
    auto taps = taps::levelTwo();
    const TapPlay keyed = playTaps(2, taps);
    int early = 0, late = 0;
    for (int off = -4;; off -= 4) {
        if (!playTaps(2, taps, 2, keyed.frames[2] + off).won) break;
        early = off;
    }
    // Ends at the first loss or the cap, so a printed 240 means no loss was found.
    for (int off = 4; off <= 240; off += 4) {
        if (!playTaps(2, taps, 2, keyed.frames[2] + off).won) break;
        late = off;
    }
    std::printf("push block early %d late %d\n", early, late);
}
