/*
 * Turns JSON manifests into asset libraries, keeps those libraries by name, and loads chosen files
 * into memory one per update. The registry maps a library name to a manifest path, reads that
 * manifest once and shares the resulting library with later callers. The preloader gathers
 * libraries, asks each which ids to preload, and has the library read them; getBytes then answers
 * from that memory before turning to the disk. Libraries must be added and files marked before the
 * first update after start(), because the work queue is built there.
 */
#include "platform/app/Assets.h"

#include "zorvane/lang/ReadFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace platform::app {

namespace {

// A manifest path must stay inside the library's folder.
bool safeRelative(const std::string& path)
{
    const std::filesystem::path p(path);
    // The check is on the text alone, component by component: "data/../x" is refused although it
    // would end up inside, while "data/a..b" passes.
    if (path.empty() || p.is_absolute()) return false;
    return std::none_of(p.begin(), p.end(), [](const std::filesystem::path& part) { return part == ".."; });
}

// Only an absent key gives the fallback; a key present with another type, null included, throws.
std::string textField(const nlohmann::json& item, const char* key, const std::string& fallback)
{
    auto found = item.find(key);
    if (found == item.end()) return fallback;
    if (!found->is_string()) throw std::runtime_error(std::string("\"") + key + "\" is not a text");
    return found->get<std::string>();
}

} // namespace

AssetLibrary::AssetLibrary(std::string name, std::filesystem::path root, std::vector<AssetEntry> entries)
    : libraryName(std::move(name)), rootFolder(std::move(root)), assets(std::move(entries))
{
}

std::shared_ptr<AssetLibrary> AssetLibrary::fromManifest(std::string_view text, std::filesystem::path root)
{
    // With exceptions off, bad syntax yields a discarded value, so it shares one error with a top
    // level that is not an object.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) throw std::runtime_error("the manifest is not a JSON object");
    const std::string name = textField(json, "name", "default");
    std::vector<AssetEntry> entries;
    auto list = json.find("assets");
    if (list != json.end()) {
        if (!list->is_array()) throw std::runtime_error("\"assets\" is not a list");
        for (const auto& item : *list) {
            if (!item.is_object()) throw std::runtime_error("an asset is not a JSON object");
            AssetEntry entry;
            entry.path = textField(item, "path", "");
            // The path must be read first, as it stands in for a missing id.
            entry.id = textField(item, "id", entry.path);
            entry.type = textField(item, "type", "BINARY");
            auto preload = item.find("preload");
            // Unlike the text fields, a value that is not a boolean counts as false instead of
            // failing the manifest.
            entry.preload = preload != item.end() && preload->is_boolean() && preload->get<bool>();
            if (!safeRelative(entry.path)) throw std::runtime_error("asset path \"" + entry.path + "\" is not inside the library");
            entries.push_back(std::move(entry));
        }
    }
    return std::make_shared<AssetLibrary>(name, std::move(root), std::move(entries));
}

bool AssetLibrary::has(std::string_view id) const
{
    return std::any_of(assets.begin(), assets.end(), [&](const AssetEntry& e) { return e.id == id; });
}

std::optional<std::filesystem::path> AssetLibrary::pathOf(std::string_view id) const
{
    // When two entries share an id, the first one wins. The file itself is not looked for.
    for (const AssetEntry& e : assets) {
        if (e.id == id) return rootFolder / e.path;
    }
    return std::nullopt;
}

void AssetLibrary::markForPreload(const std::string& id)
{
    if (!has(id)) {
        if (!safeRelative(id)) return;
        // The flag stays false because the marked set below already selects the entry.
        assets.push_back({.id = id, .path = id, .type = "BINARY", .preload = false});
    }
    marked.insert(id);
}

std::vector<std::string> AssetLibrary::preloadIds() const
{
    std::vector<std::string> ids;
    // Walking the entries instead of the marked set lists an entry once even when it is both
    // flagged and marked.
    for (const AssetEntry& e : assets) {
        if (e.preload || marked.contains(e.id)) ids.push_back(e.id);
    }
    return ids;
}

std::optional<std::vector<uint8_t>> AssetLibrary::getBytes(std::string_view id) const
{
    if (auto found = loaded.find(id); found != loaded.end()) return found->second;
    auto path = pathOf(id);
    if (!path) return std::nullopt;
    // Bytes read here are not kept, so the next call reads the file again unless load() has stored
    // it.
    return zorvane::lang::readFileBytes(*path);
}

bool AssetLibrary::load(const std::string& id)
{
    auto path = pathOf(id);
    if (!path) return false;
    auto bytes = zorvane::lang::readFileBytes(*path);
    if (!bytes) return false;
    // Reached only after a successful read, so a failed reload leaves earlier bytes in place.
    loaded[id] = std::move(*bytes);
    return true;
}

std::filesystem::path AssetRegistry::resolve(std::string_view path) const
{
    constexpr std::string_view ROOT = "assets/";
    // With the default folder, "assets/data/a.bin" gives "assets/data/a.bin"; with folder "res" it
    // gives "res/data/a.bin". Other paths pass unchanged.
    if (path.starts_with(ROOT)) return assetFolder / std::filesystem::path(path.substr(ROOT.size()));
    return std::filesystem::path(path);
}

std::optional<std::string> AssetRegistry::libraryPath(const std::string& name) const
{
    auto found = paths.find(name);
    if (found == paths.end()) return std::nullopt;
    return found->second;
}

std::shared_ptr<AssetLibrary> AssetRegistry::getLibrary(const std::string& name) const
{
    auto found = libraries.find(name);
    return found == libraries.end() ? nullptr : found->second;
}

void AssetRegistry::registerLibrary(std::shared_ptr<AssetLibrary> library)
{
    // The name is copied before the pointer is moved away. The library must not be null; one
    // already held under that name is replaced.
    const std::string name = library->name();
    libraries[name] = std::move(library);
}

std::shared_ptr<AssetLibrary> AssetRegistry::loadLibrary(const std::string& name)
{
    if (auto existing = getLibrary(name)) return existing;
    auto manifestPath = libraryPath(name);
    if (!manifestPath) throw std::runtime_error("There is no asset library named \"" + name + "\"");
    const std::filesystem::path file = resolve(*manifestPath);
    auto bytes = zorvane::lang::readFileBytes(file);
    if (!bytes) throw std::runtime_error("Cannot load asset library \"" + name + "\": missing manifest " + file.string());
    std::shared_ptr<AssetLibrary> library;
    try {
        // The library's files lie beside the manifest's folder: <root>/manifest/<name>.json.
        library = AssetLibrary::fromManifest(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                                             file.parent_path().parent_path());
    } catch (const std::exception& error) {
        throw std::runtime_error("Cannot load asset library \"" + name + "\": invalid manifest " + file.string() + ": " +
                                 error.what());
    }
    // Stored under the name asked for, even if the manifest states another, so the next request
    // finds it.
    libraries[name] = library;
    return library;
}

void Preloader::addLibrary(std::shared_ptr<AssetLibrary> library) { libraries.push_back(std::move(library)); }

void Preloader::addLibraryName(const std::string& name) { libraryNames.push_back(name); }

void Preloader::start() { running = true; }

void Preloader::resolveLibraries()
{
    for (const std::string& name : libraryNames) libraries.push_back(registry.loadLibrary(name));
    libraryNames.clear();
    for (const auto& library : libraries) {
        for (const std::string& id : library->preloadIds()) queue.emplace_back(library, id);
    }
}

void Preloader::update()
{
    if (!running || done) return;
    // Two files give (1, 2) on the first update, then (2, 2) and completion on the second. With no
    // files, the first update reports (0, 0) and completes.
    if (next == 0 && queue.empty()) resolveLibraries();
    const int total = static_cast<int>(queue.size());
    if (next < queue.size()) {
        auto& [library, id] = queue[next];
        if (!library->load(id)) {
            // Stops later updates from running; next still points at the failed file, so another
            // start() retries it.
            running = false;
            throw std::runtime_error("Cannot preload \"" + id + "\" of asset library \"" + library->name() + "\"");
        }
        ++next;
    }
    // Iterates over a copy, so a listener may change the list during the calls.
    const auto progress = onProgress;
    for (const auto& listener : progress) listener(static_cast<int>(next), total);
    if (next < queue.size()) return;
    // Both flags change before the listeners run, so complete() is already true inside them.
    running = false;
    done = true;
    const auto completion = onComplete;
    for (const auto& listener : completion) listener();
}

} // namespace platform::app
