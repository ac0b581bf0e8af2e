// Level 25 of the sample game (autumn leaves, butterflies, motes) left alone for 100,000 logic
// steps: the live actors at the 100,000th step less those at the 10,000th, by then long past
// its start. Scenery made and killed at the same pace keeps it at about 0.
#include <cstdio>

#include "IdleLevel.h"

int main()
{
    auto level = bench::IdleLevel::start(25);
    if (!level) return 1;
    const long growth = level->growth([&] { return level->liveActors(); });
    std::printf("scripts_level_idle_actor_growth %ld actors\n", growth);
    return 0;
}
