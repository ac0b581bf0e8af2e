#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/builder/GameDescription.h"

// Writes a whole asset folder for a game:
//   data/game.mbs scenes.mbs resources.mbs behaviors.mbs, and per scene scene-<id>.mbs and .scn
//   graphics/<scale>/sprite-<sprite>-<animation>.png tileset-<id>.png tileset-<id>-<tile>.png
//                    background-<id>-<frame>.png font-<id>.fnt font-<id>.png
//   graphics/default-font.fnt and default-font.png
//   sfx/sound-<id>.ogg (effects) and music/sound-<id>.ogg (streamed)
//   icons/<size>x<size>.png, the program's icon (GameIcon.h), when the game has one
//   manifest/default.json, listing every file for the application's asset library
// Each file is written beside its target and renamed into place. Files the game no longer has
// are removed from those subfolders, so the folder holds exactly this game.
namespace tools::builder {

struct AssetScale {
    std::string folder; // "2x"
    double factor = 1;  // 2.0
};

inline const std::vector<AssetScale>& allAssetScales()
{
    static const std::vector<AssetScale> scales = {{"1x", 1}, {"1.5x", 1.5}, {"2x", 2}, {"3x", 3}, {"4x", 4}};
    return scales;
}

struct AssetFolderOptions {
    std::vector<AssetScale> scales = allAssetScales();
};

// The reason when something could not be made or written; nothing on success. A game that
// checkGame (GameCheck.h) refuses writes nothing.
std::optional<std::string> writeAssetFolder(const Game& game, const std::filesystem::path& folder,
                                            const AssetFolderOptions& options = {});

} // namespace tools::builder
