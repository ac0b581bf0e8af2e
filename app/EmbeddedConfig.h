#pragma once

namespace app {

// Registers the configuration files the build embedded ("config/game-config.json",
// "config/preloadPaths.txt") under their flat names. Generated at build time.
void registerEmbeddedConfig();

} // namespace app
