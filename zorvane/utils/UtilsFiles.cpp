/*
 * Reads embedded resources and asset files, and writes images into the storage folder. Embedded
 * lookups turn a path into a flat name first; getConfigBitmap builds on the same lookup and hands
 * the decoding to a future. Asset reads go to the "assets/" folder instead. Failures come back as
 * an empty optional, a null image, an empty string or false, depending on the method.
 */
#include "zorvane/utils/Utils.h"

#include "platform/app/EmbeddedResources.h"
#include "platform/image/ImageCodec.h"
#include "zorvane/lang/ReadFile.h"
#include "zorvane/lang/ReplaceFile.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/utils/SharedObject.h"

#include <algorithm>
#include <filesystem>

namespace zorvane::utils {

namespace {

void replaceChar(std::string& text, char from, char to)
{
    for (char& c : text) {
        if (c == from) c = to;
    }
}

// A file that cannot be read gives an empty string, so callers cannot tell it from an empty file.
std::string readAsset(std::string_view path)
{
    return lang::readFileText("assets/" + std::string(path)).value_or(std::string());
}

} // namespace

// Different paths can share one flat name: "a-b.png" and "a/b.png" both become "a_b_png".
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

std::future<platform::display::BitmapPtr> Utils::getConfigBitmap(std::string_view path)
{
    auto bytes = getConfigBytes(path);
    std::string what(path);
    if (!bytes) lang::trace("No embedded image " + what);
    // The caller goes on at once; the decoder touches only its own copy of the bytes. The page
    // has one thread: there the image is decoded on it, when the caller first asks for it.
#ifdef __EMSCRIPTEN__
    constexpr auto policy = std::launch::deferred;
#else
    constexpr auto policy = std::launch::async;
#endif
    // The lambda owns the bytes and the name, so the caller's path may go away at once. With the
    // async policy, destroying the last handle to the future waits for the decoder, so a discarded
    // result still costs the decoding time.
    return std::async(policy, [bytes = std::move(bytes), what = std::move(what)]() -> platform::display::BitmapPtr {
        if (!bytes) return nullptr;
        const auto* data = reinterpret_cast<const uint8_t*>(bytes->data());
        auto image = platform::image::decodeImage({data, bytes->size()}, what);
        if (!image) return nullptr;
        return std::make_shared<platform::display::Bitmap>(std::move(image));
    });
}

const lang::ClassInfo* Utils::getAssetClass(std::string_view path)
{
    // The prefix goes before the flat name: "img/a.png" is looked up as "__ASSET__img_a_png".
    return lang::ClassRegistry::get().find("__ASSET__" + getFlatName(path));
}

platform::image::PixelImagePtr Utils::loadBitmapData(std::string_view path)
{
    return platform::image::loadImageFile("assets/" + std::string(path));
}

bool Utils::saveImage(const platform::image::PixelImage& bitmapData, std::string_view path)
{
    namespace fs = std::filesystem;
    const fs::path relative(std::string{path});
    // Whole path parts are compared, so "a..b.png" passes while "shots/../a.png" does not.
    const bool climbs = std::any_of(relative.begin(), relative.end(), [](const fs::path& part) { return part == ".."; });
    // A root must be refused because joining a rooted path with operator/ can discard the storage
    // folder. The root name is tested by itself since on Windows "C:a.png" is not absolute.
    // "shots/" fails for lack of a file name.
    if (path.empty() || relative.is_absolute() || relative.has_root_name() || relative.has_root_directory() || climbs ||
        !relative.has_filename()) {
        lang::trace("saveImage refused: " + std::string(path) + " is not a file inside the storage folder");
        return false;
    }
    // Encoding comes before any disk access, so an image that cannot be encoded leaves an earlier
    // file as it was.
    const auto png = platform::image::encodePng(bitmapData);
    if (!png) {
        lang::trace("saveImage: the image " + std::string(path) + " cannot be encoded");
        return false;
    }
    const fs::path file = SharedObject::storageFolder() / relative;
    std::string error;
    // The file is written only if its folder could be made; error then describes whichever step
    // failed.
    if (!createFolders(file.parent_path(), error) ||
        !lang::replaceFile(file, {reinterpret_cast<const char*>(png->data()), png->size()}, error)) {
        lang::trace("saveImage: cannot write " + file.string() + ": " + error);
        return false;
    }
    return true;
}

std::string Utils::loadBytes(std::string_view path) { return readAsset(path); }

std::string Utils::loadText(std::string_view path) { return readAsset(path); }

} // namespace zorvane::utils
