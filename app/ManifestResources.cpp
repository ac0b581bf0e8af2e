/*
 * Points the asset registry at the default library's manifest, then puts that library into one of
 * two preload lists, depending on whether the registry already holds it.
 */
#include "app/ManifestResources.h"

#include "zorvane/lang/ValueMap.h"

namespace app {

void ManifestResources::init(platform::app::AssetRegistry& registry, const zorvane::lang::Value& config)
{
    // Clearing first keeps a second init from listing the library twice.
    resetStatics();
    if (const auto record = config.map(); record && record->has("rootPath")) {
        rootPath = record->get("rootPath").toString();
    }
    if (!rootPath) rootPath = "assets/";
    registry.setLibraryPath("default", *rootPath + "manifest/default.json");
    if (auto library = registry.getLibrary("default")) {
        preloadLibraries.push_back(std::move(library));
    } else {
        preloadLibraryNames.push_back("default");
    }
}

void ManifestResources::resetStatics()
{
    preloadLibraries.clear();
    preloadLibraryNames.clear();
    rootPath.reset();
}

} // namespace app
