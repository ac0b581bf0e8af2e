/*
 * Puts game data built from a tools::builder description on disk, where the engine's own loaders
 * can read it. Construction clears the models' statics and then points the asset root at the
 * temporary folder, so the files must be written while the object lives.
 */
#include "support/data/AssetFolder.h"

#include <filesystem>
#include <fstream>

#include "tools/builder/DataFiles.h"
#include "tools/builder/TileLayerFile.h"
#include "zorvane/Data.h"
#include "zorvane/io/Assets.h"
#include "zorvane/Engine.h"
#include "zorvane/models/Font.h"
#include "zorvane/models/GameModel.h"
#include "zorvane/models/Scene.h"
#include "zorvane/models/actor/Animation.h"

namespace testdata {

void resetDataStatics()
{
    zorvane::Data::resetStatics();
    zorvane::models::GameModel::resetStatics();
    zorvane::Engine::resetStatics();
    // Has to follow Engine::resetStatics, so that the reset cannot undo it.
    zorvane::Engine::IMG_BASE = "1x";
    zorvane::models::Font::resetStatics();
    zorvane::models::actor::Animation::resetStatics();
    zorvane::io::Assets::resetStatics();
}

AssetFolder::AssetFolder()
{
    resetDataStatics();
    // Comes after the reset, which also covers Assets.
    zorvane::io::Assets::setRoot(path());
}

// The body runs before the folder member is destroyed, so the statics are reset while the files
// still exist.
AssetFolder::~AssetFolder() { resetDataStatics(); }

void AssetFolder::write(const std::string& relativePath, const std::vector<uint8_t>& bytes) const
{
    std::filesystem::path full = folder.path() / relativePath;
    std::filesystem::create_directories(full.parent_path());
    // Opening truncates, so a second write to the same path replaces the file.
    std::ofstream out(full, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void AssetFolder::remove(const std::string& relativePath) const
{
    std::filesystem::remove(folder.path() / relativePath);
}

void AssetFolder::writeData(const tools::builder::Game& game) const
{
    write(zorvane::Data::GAME_FILE, tools::builder::gameFile(game));
    write(zorvane::Data::RESOURCES_FILE, tools::builder::resourceFile(game));
    write(zorvane::Data::BEHAVIORS_FILE, tools::builder::behaviorFile(game));
    write(zorvane::Data::SCENES_FILE, tools::builder::sceneListFile(game));
}

void AssetFolder::writeScene(const tools::builder::Scene& scene) const
{
    // A scene with id 3 gives assets/data/scene-3.mbs and assets/data/scene-3.scn.
    const std::string base = "assets/data/scene-" + std::to_string(scene.id);
    write(base + ".mbs", tools::builder::sceneFile(scene));
    write(base + ".scn", tools::builder::tileLayerFile(scene));
}

} // namespace testdata
