#pragma once

#include "platform/app/Assets.h"
#include "zorvane/lang/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace app {

// Registers the asset library "default" and says how the preloader is to get it.
class ManifestResources {
public:
    inline static std::vector<std::shared_ptr<platform::app::AssetLibrary>> preloadLibraries;
    inline static std::vector<std::string> preloadLibraryNames;
    inline static std::optional<std::string> rootPath;

    // `config` may carry "rootPath" (default "assets/"). The library "default" is described by
    // rootPath + "manifest/default.json"; one already registered is preloaded as it is,
    // otherwise the preloader loads it by name from that manifest.
    static void init(platform::app::AssetRegistry& registry, const zorvane::lang::Value& config);
    static void resetStatics();
};

} // namespace app
