#include "zorvane/io/Assets.h"

#include <fstream>
#include <iterator>
#include <map>

namespace zorvane::io {

namespace {
std::string rootFolder = ".";
std::map<std::string, std::vector<uint8_t>> servedFiles;

std::string fullPath(const std::string& path)
{
    return rootFolder.empty() ? path : rootFolder + "/" + path;
}
} // namespace

std::optional<std::vector<uint8_t>> Assets::bytes(const std::string& path)
{
    if (auto served = servedFiles.find(path); served != servedFiles.end()) return served->second;
    std::ifstream in(fullPath(path), std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    // One read of the whole file; the size is only a first guess (the file may change while it
    // is read), so whatever follows it is read in blocks as well.
    const std::streamoff size = in.tellg();
    std::vector<uint8_t> data;
    if (size > 0) data.resize(static_cast<size_t>(size));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()));
    data.resize(static_cast<size_t>(in.gcount()));
    char block[65536];
    while (in) {
        in.read(block, sizeof block);
        data.insert(data.end(), block, block + in.gcount());
    }
    if (in.bad()) return std::nullopt;
    return data;
}

std::optional<std::string> Assets::text(const std::string& path)
{
    auto data = bytes(path);
    if (!data) return std::nullopt;
    return std::string(data->begin(), data->end());
}

std::string Assets::filePath(const std::string& path) { return fullPath(path); }

void Assets::setRoot(std::string folder) { rootFolder = std::move(folder); }
const std::string& Assets::root() { return rootFolder; }
void Assets::serve(const std::string& path, std::vector<uint8_t> bytes) { servedFiles[path] = std::move(bytes); }

void Assets::resetStatics()
{
    rootFolder = ".";
    servedFiles.clear();
}

} // namespace zorvane::io
