#include "zorvane/io/Assets.h"

#include "zorvane/lang/ReadFile.h"

#include <map>
#include <string_view>

namespace zorvane::io {

namespace {
constexpr std::string_view ASSET_PREFIX = "assets/";

// The folder the game runs from: asset paths are relative to it until a root is set.
constexpr std::string_view DEFAULT_ROOT = ".";

std::string rootFolder(DEFAULT_ROOT);
// Where "assets/..." paths lie when the asset folder is not "assets" under the root.
std::string assetFolder;
std::map<std::string, std::vector<uint8_t>> servedFiles;

std::string fullPath(const std::string& path)
{
    if (!assetFolder.empty() && path.starts_with(ASSET_PREFIX)) return assetFolder + "/" + path.substr(ASSET_PREFIX.size());
    return rootFolder.empty() ? path : rootFolder + "/" + path;
}
} // namespace

std::optional<std::vector<uint8_t>> Assets::bytes(const std::string& path)
{
    if (auto served = servedFiles.find(path); served != servedFiles.end()) return served->second;
    // Only regular files: a folder or a named pipe at an asset path reads as a missing file.
    return lang::readFileBytes(fullPath(path));
}

std::optional<std::string> Assets::text(const std::string& path)
{
    auto data = bytes(path);
    if (!data) return std::nullopt;
    return std::string(data->begin(), data->end());
}

std::string Assets::filePath(const std::string& path) { return fullPath(path); }

void Assets::setRoot(std::string folder) { rootFolder = std::move(folder); }
void Assets::setAssetFolder(std::string folder) { assetFolder = std::move(folder); }
const std::string& Assets::root() { return rootFolder; }
void Assets::serve(const std::string& path, std::vector<uint8_t> bytes) { servedFiles[path] = std::move(bytes); }

void Assets::resetStatics()
{
    // A whole string moved in: gcc 12 at -O2 takes the assignment of a literal to this static
    // string for an overlapping copy (-Wrestrict), which it is not.
    rootFolder = std::string(DEFAULT_ROOT);
    assetFolder.clear();
    servedFiles.clear();
}

} // namespace zorvane::io
