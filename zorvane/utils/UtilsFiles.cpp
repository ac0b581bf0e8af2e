#include "zorvane/utils/Utils.h"

#include "platform/app/EmbeddedResources.h"

#include <fstream>
#include <sstream>

namespace zorvane::utils {

namespace {

void replaceChar(std::string& text, char from, char to)
{
    for (char& c : text) {
        if (c == from) c = to;
    }
}

std::string readAsset(std::string_view path)
{
    std::ifstream in("assets/" + std::string(path), std::ios::binary);
    if (!in) return {};
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return in.bad() ? std::string() : bytes.str();
}

} // namespace

std::string Utils::getFlatName(std::string_view path)
{
    std::string flat(path);
    replaceChar(flat, '/', '_');
    replaceChar(flat, '.', '_');
    replaceChar(flat, '-', '_');
    return flat;
}

std::optional<std::string> Utils::getConfigText(std::string_view path)
{
    // Resources are stored under their flat names ("config_game_config_json"); a build that
    // registered the path itself is still found. Either way the match is exact.
    if (auto text = platform::app::embeddedText(getFlatName(path))) return text;
    return platform::app::embeddedText(path);
}

std::optional<std::string> Utils::getConfigBytes(std::string_view path) { return getConfigText(path); }

std::string Utils::loadBytes(std::string_view path) { return readAsset(path); }

std::string Utils::loadText(std::string_view path) { return readAsset(path); }

} // namespace zorvane::utils
