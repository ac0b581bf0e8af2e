// The image operations of the script API that make images: blank, from the screen, from an
// actor, from the data folder, from a web address and from part of another image.
#include "zorvane/behavior/Script.h"

#include "platform/display/Event.h"
#include "platform/image/ImageCodec.h"
#include "platform/net/UrlLoader.h"
#include "platform/render/software/ImageDrawing.h"
#include "zorvane/Config.h"
#include "zorvane/Engine.h"
#include "zorvane/behavior/ApiArguments.h"
#include "zorvane/io/Assets.h"
#include "zorvane/lang/Function.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/Actor.h"

#include <string_view>

namespace zorvane::behavior {

using lang::Value;
using platform::image::PixelImage;

namespace {

constexpr uint32_t CLEAR = 0x00000000;
constexpr uint32_t WHITE = 0xFFFFFFFF;
constexpr const char* DATA_FOLDER = "assets/data/";

// A path that stays inside the data folder: relative, with no ".." segment and no NUL. The
// script's text is joined to the folder, so anything else could read any file of the device.
bool staysInDataFolder(std::string_view path)
{
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    if (path.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

} // namespace

Script::ImageRef Script::newImage(int32_t width, int32_t height)
{
    return PixelImage::create(api::autoscaled(width), api::autoscaled(height), true, CLEAR);
}

Script::ImageRef Script::captureScreenshot()
{
    auto stage = Engine::stage;
    if (!stage) return nullptr;
    auto shot = PixelImage::create(stage->stageWidth, stage->stageHeight, true, WHITE);
    if (shot) platform::render::software::drawToImage(*shot, *stage, {.smoothing = Config::antialias});
    return shot;
}

Script::ImageRef Script::getImageForActor(const ActorRef& actor) { return actor ? actor->getCurrentImage() : nullptr; }

Script::ImageRef Script::getExternalImage(const std::string& path)
{
    if (!staysInDataFolder(path)) {
        lang::trace("getExternalImage: refused the path \"" + path + "\": only paths inside " + DATA_FOLDER);
        return nullptr;
    }
    const std::string file = DATA_FOLDER + path;
    // Read anew on every call: the image is the script's own to change.
    auto bytes = io::Assets::bytes(file);
    if (!bytes) {
        lang::trace("getExternalImage: cannot read " + file);
        return nullptr;
    }
    return platform::image::decodeImage(*bytes, file);
}

void Script::loadImageFromURL(const std::string& url, const Value& onComplete)
{
    auto loader = platform::net::UrlLoader::load({.url = url});
    loader->addEventListener(platform::net::COMPLETE, lang::Function::closure([onComplete](const lang::Args& args) {
        auto event = args.empty() ? nullptr : args[0].as<platform::display::Event>();
        auto done = event ? std::dynamic_pointer_cast<platform::net::UrlLoader>(event->target.lock()) : nullptr;
        if (!done) return Value();
        const auto& data = done->data;
        // An answer that is no image is reported here instead of failing inside the loader.
        auto image = platform::image::decodeImage(
            std::span(reinterpret_cast<const uint8_t*>(data.data()), data.size()), done->url());
        if (!image) {
            lang::trace("loadImageFromURL: the answer from " + done->url() + " is not an image");
            return Value();
        }
        if (onComplete.isFunction()) onComplete.call({Value(image)});
        return Value();
    }));
}

Script::ImageRef Script::getSubImage(const ImageRef& image, int32_t x, int32_t y, int32_t width, int32_t height)
{
    x = api::autoscaled(x);
    y = api::autoscaled(y);
    width = api::autoscaled(width);
    height = api::autoscaled(height);
    if (!image || x < 0 || y < 0 || width <= 0 || height <= 0 || x >= image->width() || y >= image->height()) {
        return PixelImage::create(1, 1, true, WHITE);
    }
    // Past the source's right or bottom edge the new image keeps its white.
    auto part = PixelImage::create(width, height, true, WHITE);
    if (part) part->copyPixels(*image, {double(x), double(y), double(width), double(height)}, {0, 0});
    return part;
}

} // namespace zorvane::behavior
