#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "tools/builder/GameDescription.h"

// Reads a game from its text sources: "game.txt" (atlases, groups, tile shapes, tilesets,
// sprites, actor types, fonts, sounds, game attributes) and one "scene-<id>.txt" per scene
// (size, layers, ASCII tile grids, placed actors). Each line is one entry: a keyword, its
// positional values, then key=value options; a line starting with "#" is a comment. The keywords and their
// fields are listed at the top of sample/game.txt and sample/scene-28.txt.
namespace tools::builder {

// Nothing on failure, with `error` as "<file>:<line>: <what is wrong>".
std::optional<Game> readSampleSources(const std::filesystem::path& folder, std::string& error);

// One source text, for tests: `file` names it in messages. Scene texts refer to the actor
// types already in `game`.
bool readGameSource(Game& game, const std::string& text, const std::string& file, std::string& error);
bool readSceneSource(Game& game, const std::string& text, const std::string& file, std::string& error);

} // namespace tools::builder
