#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/builder/GameDescription.h"

// Reads a game from its text sources: "game.txt" (atlases, groups, tile shapes, tilesets,
// sprites, actor types, fonts, sounds, backgrounds, behaviours, game attributes) and one
// "scene-<id>.txt" per scene (size, layers, ASCII tile grids, placed actors, behaviour values,
// regions, terrain regions, joints). Each line is one entry: a keyword, its positional values,
// then key=value options; a line starting with "#" is a comment. The keywords and their fields
// are listed at the top of sample/game.txt and sample/scene-28.txt. Further "types-<name>.txt"
// files, read after "game.txt" in name order, hold more of its kind of entries, so that one
// family of actor types and behaviours can live in a file of its own.
namespace tools::builder {

// Nothing on failure, with `error` as "<file>:<line>: <what is wrong>".
std::optional<Game> readSampleSources(const std::filesystem::path& folder, std::string& error);

// A scene that a behaviour value names, checked once every scene text has been read.
struct SceneReference {
    std::string file;
    int line = 0;
    int32_t scene = 0;
};

// One source text, for tests: `file` names it in messages. Scene texts refer to the actor
// types and behaviours already in `game`. The scenes that values name are added to
// `sceneReferences` when it is given, and not checked here.
bool readGameSource(Game& game, const std::string& text, const std::string& file, std::string& error,
                    std::vector<SceneReference>* sceneReferences = nullptr);

// Several game texts read as one: entries of a later text may use those of an earlier one.
struct SourceText {
    std::string text;
    std::string file;
};
bool readGameSources(Game& game, const std::vector<SourceText>& sources, std::string& error,
                     std::vector<SceneReference>* sceneReferences = nullptr);
bool readSceneSource(Game& game, const std::string& text, const std::string& file, std::string& error,
                     std::vector<SceneReference>* sceneReferences = nullptr);

} // namespace tools::builder
