#pragma once

#include <filesystem>

namespace app {

// Plays every sound of the game data once, one after the other on the sound channels (effects
// on channel 0, music on channel 20 as the game keeps it), and stops the program when the last
// has ended: the way to hear that sound works on this machine before the game itself plays any.
class SoundCheck {
public:
    // `assets` is the asset folder; the game data is read from it.
    static void start(const std::filesystem::path& assets);
    static void resetStatics();
};

} // namespace app
