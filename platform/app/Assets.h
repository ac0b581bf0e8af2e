#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform::app {

// One file of an asset library, as its manifest lists it.
struct AssetEntry {
    std::string id;   // the name callers ask for, "data/game.mbs"
    std::string path; // relative to the library's root folder
    std::string type; // "BINARY", "TEXT", "IMAGE", "SOUND", "MUSIC", "FONT"
    bool preload = false;
};

// A named set of assets under one root folder. Preloaded files are kept in memory.
class AssetLibrary {
public:
    AssetLibrary(std::string name, std::filesystem::path root, std::vector<AssetEntry> entries);

    // A manifest: {"name": ..., "assets": [{"id", "path", "type", "preload"}, ...]}. Throws
    // std::runtime_error with a readable message when the text is no such manifest.
    static std::shared_ptr<AssetLibrary> fromManifest(std::string_view text, std::filesystem::path root);

    const std::string& name() const { return libraryName; }
    const std::filesystem::path& root() const { return rootFolder; }
    const std::vector<AssetEntry>& entries() const { return assets; }
    bool has(std::string_view id) const;
    std::optional<std::filesystem::path> pathOf(std::string_view id) const;

    // Marks a file for preloading by its id; an id the manifest lacks is added as a binary
    // asset at the same relative path (the preload list names files by path).
    void markForPreload(const std::string& id);
    // The ids to load before the game starts, in manifest order, marked ones after.
    std::vector<std::string> preloadIds() const;

    // The file's bytes: from memory when preloaded, otherwise read now. Nothing when missing.
    std::optional<std::vector<uint8_t>> getBytes(std::string_view id) const;
    // Reads one file into memory; false when it cannot be read.
    bool load(const std::string& id);

private:
    std::string libraryName;
    std::filesystem::path rootFolder;
    std::vector<AssetEntry> assets;
    std::set<std::string> marked;
    std::map<std::string, std::vector<uint8_t>, std::less<>> loaded;
};

// The application's libraries by name. Paths that start with "assets/" resolve inside the
// asset folder, which defaults to "assets" under the working directory.
class AssetRegistry {
public:
    void setAssetFolder(std::filesystem::path folder) { assetFolder = std::move(folder); }
    std::filesystem::path resolve(std::string_view path) const;

    void setLibraryPath(const std::string& name, const std::string& manifestPath) { paths[name] = manifestPath; }
    std::optional<std::string> libraryPath(const std::string& name) const;

    // The library when it is registered or loaded already; null otherwise.
    std::shared_ptr<AssetLibrary> getLibrary(const std::string& name) const;
    void registerLibrary(std::shared_ptr<AssetLibrary> library);
    // Reads the library's manifest from its path; throws std::runtime_error with the reason
    // when there is no path, the manifest is missing or it is not a valid manifest.
    std::shared_ptr<AssetLibrary> loadLibrary(const std::string& name);

private:
    std::filesystem::path assetFolder = "assets";
    std::map<std::string, std::string> paths;
    std::map<std::string, std::shared_ptr<AssetLibrary>> libraries;
};

// Loads the libraries the game needs before it starts, one file per update, and reports
// progress (files loaded, files in all) and completion to its listeners.
class Preloader {
public:
    explicit Preloader(AssetRegistry& registry) : registry(registry) {}

    void addLibrary(std::shared_ptr<AssetLibrary> library);
    void addLibraryName(const std::string& name);
    void start();
    // One step of loading; called by the event loop. Throws std::runtime_error when a
    // library or a file cannot be loaded.
    void update();

    bool started() const { return running || done; }
    bool complete() const { return done; }

    std::vector<std::function<void(int loaded, int total)>> onProgress;
    std::vector<std::function<void()>> onComplete;

private:
    void resolveLibraries();

    AssetRegistry& registry; // owned by the application, which owns this preloader too
    std::vector<std::shared_ptr<AssetLibrary>> libraries;
    std::vector<std::string> libraryNames;
    std::vector<std::pair<std::shared_ptr<AssetLibrary>, std::string>> queue;
    std::size_t next = 0;
    bool running = false;
    bool done = false;
};

} // namespace platform::app
