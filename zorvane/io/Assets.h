#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zorvane::io {

// The bytes of the game's asset files ("assets/data/game.mbs" ...), read from a root folder.
// The application layer's asset registry replaces this when it serves the same paths.
class Assets {
public:
    // Nothing when the file is missing or is no regular file; one that is there and cannot be read
    // is traced.
    static std::optional<std::vector<uint8_t>> bytes(const std::string& path);
    static std::optional<std::string> text(const std::string& path);
    // Where the file of an asset path lies, for readers that open it themselves.
    static std::string filePath(const std::string& path);
    // The folder that asset paths are relative to; the working folder at start-up.
    static void setRoot(std::string folder);
    static const std::string& root();
    // The folder that "assets/..." paths are read from, whatever its name; other paths stay
    // relative to the root.
    static void setAssetFolder(std::string folder);
    // Serves these bytes for the path ahead of the folder until resetStatics: an asset made in
    // memory, such as one input of a fuzz run, read exactly like a file.
    static void serve(const std::string& path, std::vector<uint8_t> bytes);
    // Drops the served files and the asset folder and puts the root back to the working folder.
    static void resetStatics();
};

} // namespace zorvane::io
