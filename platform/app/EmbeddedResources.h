#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::app {

// Text resources compiled into the program ("config/game-config.json",
// "config/preloadPaths.txt"). The build registers them before main runs any game code;
// tests may register their own.
void registerEmbeddedText(std::string name, std::string text);
// The text registered under `name`, or nothing.
std::optional<std::string> embeddedText(std::string_view name);
// The flat name a configuration path is embedded under: every "/", "." and "-" becomes "_"
// ("config/game-config.json" -> "config_game_config_json"). Capitals are kept.
std::string flatResourceName(std::string_view path);
// The text embedded under the flat name of `path`, or nothing.
std::optional<std::string> embeddedConfigText(std::string_view path);
// Forgets every registered text (tests).
void clearEmbeddedTexts();

} // namespace platform::app
