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
    bool version = false;                           // print the program's version, then stop
};

// Parses the arguments after the program name. On a mistake returns nothing and says what is
// wrong in `error`.
std::optional<ProgramOptions> parseCommandLine(const std::vector<std::string>& args, std::string& error);

// The options the program understands, one per line.
const char* commandLineHelp();

// Where the asset folder is looked for when --assets names none, in this order: the installed
// one (`installed`, relative to the program's folder), "assets" beside the program, "assets" in
// the current folder.
std::vector<std::filesystem::path> assetFolderPlaces(const std::filesystem::path& program, const std::filesystem::path& installed);
// The first of `places` that is a folder; nothing when none is, with `error` naming every place.
std::optional<std::filesystem::path> firstAssetFolder(const std::vector<std::filesystem::path>& places, std::string& error);

} // namespace app
