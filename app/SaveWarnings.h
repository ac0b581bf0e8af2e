#pragma once

#include <string>

namespace app {

// The player learns at once when the game's progress is not reaching the disk: a line that
// names the save and the reason whenever a save starts failing, and, the first time in a run,
// the device's alert on the screen. The game plays on either way; what it holds in memory is
// written by the next flush that can.
class SaveWarnings {
public:
    // At the start: says which folder the saves use when it is not the one the environment
    // names, makes the folder and says so when it cannot, and listens for saves that fail.
    static void start();
    // A save (or its folder) that cannot be written: the line, and the alert once a run.
    static void tell(const std::string& where, const std::string& reason);
    static void resetStatics();

private:
    inline static bool alerted = false;
};

} // namespace app
