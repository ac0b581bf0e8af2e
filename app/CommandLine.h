#pragma once

#include "platform/device/DeviceScreen.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// What the program was asked to do from its command line.
struct ProgramOptions {
    bool headless = false;                          // draw offscreen, open no window
    std::optional<int> frames;                      // stop after this many frames
    std::optional<std::filesystem::path> screenshot; // PNG of the last frame, written at exit
    std::optional<int> windowWidth;                 // the emulated screen, device pixels
    std::optional<int> windowHeight;
    std::optional<platform::device::Insets> insets; // the emulated safe area, device pixels
    std::optional<std::filesystem::path> assets;    // the folder "assets/" paths point into
    bool playSounds = false;                        // play the game's sounds once, then stop
    bool help = false;
};

// Parses the arguments after the program name. On a mistake returns nothing and says what is
// wrong in `error`.
std::optional<ProgramOptions> parseCommandLine(const std::vector<std::string>& args, std::string& error);

// The options the program understands, one per line.
const char* commandLineHelp();

} // namespace app
