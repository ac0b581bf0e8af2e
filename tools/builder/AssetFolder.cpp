/*
 * Turns a checked game into a folder of data, picture, font and sound files with a manifest that
 * lists them. The files are first gathered in memory, keyed by relative path, and the disk is
 * written only by the final write(), so a fault met while gathering leaves the folder as it was.
 * write() adds the manifest, replaces the files whose bytes differ and then clears out leftovers
 * of earlier runs. Failures travel up as a text; an empty optional means success.
 */
#include "tools/builder/AssetFolder.h"

#include <map>

#include <nlohmann/json.hpp>

#include "platform/image/ImageCodec.h"
#include "tools/builder/BitmapFontBaker.h"
#include "tools/builder/DataFiles.h"
#include "tools/builder/GameCheck.h"
#include "tools/builder/GameIcon.h"
#include "tools/builder/Pictures.h"
#include "tools/builder/TileLayerFile.h"
#include "tools/builder/ToneEncoder.h"
#include "zorvane/lang/ReadFile.h"
#include "zorvane/lang/ReplaceFile.h"

namespace tools::builder {

namespace fs = std::filesystem;

namespace {

// Collects the files of the folder by their path relative to it, then writes them all.
class FolderWriter {
public:
    explicit FolderWriter(fs::path root) : root(std::move(root)) {}

    // A path added twice keeps the later bytes, type and preload flag.
    void add(const std::string& path, std::vector<uint8_t> bytes, const std::string& type, bool preload = false)
    {
        files[path] = {std::move(bytes), type, preload};
    }
    void addText(const std::string& path, const std::string& text, const std::string& type, bool preload = false)
    {
        add(path, std::vector<uint8_t>(text.begin(), text.end()), type, preload);
    }
    // A null image becomes a failure that names the path, so callers can pass a picture builder's
    // result straight in without testing it.
    std::optional<std::string> addImage(const std::string& path, const ImagePtr& image,
                                        std::optional<platform::image::PictureCanvas> canvas = std::nullopt)
    {
        if (!image) return "no pixels for " + path;
        auto png = platform::image::encodePng(*image, canvas);
        if (!png) return "cannot encode " + path;
        add(path, std::move(*png), "IMAGE");
        return std::nullopt;
    }
    std::optional<std::string> write();

private:
    struct File {
        std::vector<uint8_t> bytes;
        std::string type;
        bool preload = false;
    };
    std::optional<std::string> writeOne(const std::string& path, const std::vector<uint8_t>& bytes) const;
    std::string manifest() const;
    void removeStale() const;

    fs::path root;
    // Keys use forward slashes and are relative to `root`. They serve as manifest ids and are what
    // removeStale() compares against, so both depend on this form.
    std::map<std::string, File> files; // sorted, so the manifest comes out the same every run
};

std::optional<std::string> FolderWriter::writeOne(const std::string& path, const std::vector<uint8_t>& bytes) const
{
    const fs::path target = root / path;
    std::error_code error;
    fs::create_directories(target.parent_path(), error);
    if (error) return "cannot create " + target.parent_path().string() + ": " + error.message();
    // Unchanged files are left alone so that their times do not move.
    std::string unread;
    // For a missing file file_size() reports an error and returns the largest possible value,
    // which matches no real size, so the file gets written. Comparing sizes first also avoids
    // reading a file that has clearly changed.
    if (fs::file_size(target, error) == bytes.size() && zorvane::lang::readFileBytes(target, unread) == bytes) return std::nullopt;
    std::string failure;
    const std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!zorvane::lang::replaceFile(target, data, failure, ".part")) return failure;
    return std::nullopt;
}

std::string FolderWriter::manifest() const
{
    nlohmann::ordered_json assets = nlohmann::ordered_json::array();
    for (const auto& [path, file] : files) {
        // Each inner pair starts with a string, so the JSON library builds an object from the
        // list, and the ordered type keeps its keys in this order.
        assets.push_back({{"id", path}, {"path", path}, {"type", file.type}, {"preload", file.preload}});
    }
    nlohmann::ordered_json json = {{"name", "default"}, {"assets", assets}};
    return json.dump(1) + "\n";
}

// Looks only inside these subfolders, so other files under `root` stay. Emptied directories stay
// too, and a file that cannot be removed does not fail the run.
void FolderWriter::removeStale() const
{
    for (const char* sub : {"data", "graphics", "sfx", "music", "manifest", "icons"}) {
        std::error_code error;
        if (!fs::is_directory(root / sub, error)) continue;
        // Paths are gathered first and removed after the walk, since deleting entries during a
        // directory iteration may upset it.
        std::vector<fs::path> stale;
        for (const auto& entry : fs::recursive_directory_iterator(root / sub, error)) {
            if (!entry.is_regular_file()) continue;
            // generic_string() gives forward slashes on Windows too; with backslashes no key would
            // match and fresh files would be deleted.
            const std::string relative = fs::relative(entry.path(), root, error).generic_string();
            if (!files.contains(relative)) stale.push_back(entry.path());
        }
        for (const fs::path& path : stale) fs::remove(path, error);
    }
}

std::optional<std::string> FolderWriter::write()
{
    // manifest() runs before addText() stores its result, so the manifest does not list itself.
    // Being in `files` also keeps it from being removed as stale.
    addText("manifest/default.json", manifest(), "TEXT");
    for (const auto& [path, file] : files) {
        // The first failure ends the run: files already replaced stay replaced, and stale ones are
        // not yet removed.
        if (auto failed = writeOne(path, file.bytes)) return failed;
    }
    removeStale();
    return std::nullopt;
}

std::optional<std::string> addFont(FolderWriter& out, const Font& font, double scale, const std::string& base)
{
    // Larger sizes would not fit one page image anyway.
    if (font.size < 1 || font.size > 512) return "font " + std::to_string(font.id) + ": the size must be 1 to 512 pixels";
    std::string error;
    // The baker gets the bare file name, such as "default-font.png" for "graphics/default-font",
    // because the page is stored beside its description.
    const std::string pageFile = fs::path(base + ".png").filename().string();
    // The scaled size is cut to a whole number: 15 at a factor of 1.5 gives 22.
    auto baked = bakeFont(font, static_cast<int>(font.size * scale), pageFile, error);
    if (!baked) return "font " + std::to_string(font.id) + ": " + error;
    out.addText(base + ".fnt", baked->description, "TEXT");
    return out.addImage(base + ".png", baked->page);
}

std::optional<std::string> addGraphics(FolderWriter& out, const Game& game, const AssetScale& scale)
{
    const std::string dir = "graphics/" + scale.folder + "/";
    for (const Sprite& sprite : game.sprites) {
        for (const Animation& a : sprite.animations) {
            const std::string name = "sprite-" + std::to_string(sprite.id) + "-" + std::to_string(a.id) + ".png";
            ImagePtr strip = spriteStrip(a, scale.factor);
            // A null strip skips trimming and goes to the other branch, where addImage() reports
            // it.
            if (a.trim && strip) {
                const TrimmedImage drawn = trimmedImage(*strip);
                if (auto failed = out.addImage(dir + name, drawn.image, drawn.canvas)) return failed;
            } else if (auto failed = out.addImage(dir + name, strip)) {
                return failed;
            }
        }
    }
    for (const Tileset& t : game.tilesets) {
        if (auto failed = out.addImage(dir + "tileset-" + std::to_string(t.id) + ".png", tilesetSheet(t, scale.factor))) return failed;
        for (const Tile& tile : t.tiles) {
            // A tile with fewer than two durations gets no strip of its own.
            if (tile.durations.size() < 2) continue;
            const std::string name = "tileset-" + std::to_string(t.id) + "-" + std::to_string(tile.id) + ".png";
            if (auto failed = out.addImage(dir + name, animatedTileStrip(t, tile, scale.factor))) return failed;
        }
    }
    for (const Background& b : game.backgrounds) {
        // A background without durations still gets one picture: number 4 gives
        // background-4-0.png, while three durations give -0 to -2.
        const int frames = std::max<int>(1, static_cast<int>(b.durations.size()));
        for (int i = 0; i < frames; ++i) {
            const std::string name = "background-" + std::to_string(b.id) + "-" + std::to_string(i) + ".png";
            if (auto failed = out.addImage(dir + name, backgroundFrame(b, i, scale.factor))) return failed;
        }
    }
    for (const Font& f : game.fonts) {
        if (auto failed = addFont(out, f, scale.factor, dir + "font-" + std::to_string(f.id))) return failed;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> writeAssetFolder(const Game& game, const fs::path& folder, const AssetFolderOptions& options)
{
    if (auto fault = checkGame(game)) return fault;
    FolderWriter out(folder);
    out.add("data/game.mbs", gameFile(game), "BINARY", true);
    out.add("data/scenes.mbs", sceneListFile(game), "BINARY", true);
    out.add("data/resources.mbs", resourceFile(game), "BINARY", true);
    out.add("data/behaviors.mbs", behaviorFile(game), "BINARY", true);
    for (const Scene& scene : game.scenes) {
        const std::string base = "data/scene-" + std::to_string(scene.id);
        out.add(base + ".mbs", sceneFile(scene), "BINARY");
        out.add(base + ".scn", tileLayerFile(scene), "BINARY");
    }
    for (const AssetScale& scale : options.scales) {
        if (auto failed = addGraphics(out, game, scale)) return failed;
    }
    // Added once at factor 1, outside the folders of the scales.
    if (auto failed = addFont(out, game.defaultFont, 1, "graphics/default-font")) return failed;
    for (const DataImage& image : game.dataImages) {
        // The name is joined to "data/", so separators and a leading dot are refused: "a/b.png" or
        // ".." would lead elsewhere.
        if (image.file.empty() || image.file.find_first_of("/\\") != std::string::npos || image.file.starts_with("."))
            return "data image \"" + image.file + "\": not a plain file name";
        if (auto failed = out.addImage("data/" + image.file, softMask(image))) return failed;
    }
    // Without an icon animation no icons are added. `game.icon` is dereferenced below, so a
    // non-null result must imply that it is set.
    if (const Animation* shown = iconAnimation(game)) {
        for (const auto* sizes : {&iconSizes(), &homeScreenIconSizes()}) {
            for (int size : *sizes) {
                if (auto failed = out.addImage(iconFile(size), iconImage(*shown, *game.icon, size))) return failed;
            }
        }
    }
    for (const Sound& sound : game.sounds) {
        std::string error;
        auto ogg = encodeTone(sound, error);
        if (!ogg) return "sound " + std::to_string(sound.id) + ": " + error;
        // `stream` picks folder and type together: sound 7 becomes music/sound-7.ogg as MUSIC or
        // sfx/sound-7.ogg as SOUND. After a switch, removeStale() clears the copy in the other
        // folder.
        out.add(std::string(sound.stream ? "music" : "sfx") + "/sound-" + std::to_string(sound.id) + ".ogg", std::move(*ogg),
                sound.stream ? "MUSIC" : "SOUND");
    }
    return out.write();
}

} // namespace tools::builder
