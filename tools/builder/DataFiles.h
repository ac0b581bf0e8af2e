#pragma once
#include <cstdint>
#include <vector>

#include "tools/builder/GameDescription.h"

// The game's MBS data files, each produced whole in memory. The engine reads exactly these roots:
// game.mbs an MbsGame record, scenes.mbs a list of MbsSceneHeader, resources.mbs a list of
// dynamic slots (one per resource record), behaviors.mbs a list of MbsSnippetDef, and
// scene-<id>.mbs one MbsScene record.
namespace tools::builder {

std::vector<uint8_t> gameFile(const Game& game);
std::vector<uint8_t> sceneListFile(const Game& game);
// Resources in a fixed kind order: backgrounds, sounds, tilesets, actor types, sprites, fonts,
// unless the game's resourceOrder names them first.
std::vector<uint8_t> resourceFile(const Game& game);
std::vector<uint8_t> behaviorFile(const Game& game);
std::vector<uint8_t> sceneFile(const Scene& scene);

} // namespace tools::builder
