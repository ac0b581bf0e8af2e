// A font description comes from the asset folder: any bytes must give a font (perhaps empty,
// with a trace) that measures every text without a crash, an out-of-bounds read, undefined
// behaviour or a hang. Input: the text of the built-in font's description, loaded through the
// font resource at a large asset scale and measured at other scales through its glyph set.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/image/ImageCodec.h"
#include "platform/image/PixelImage.h"
#include "zorvane/Engine.h"
#include "zorvane/io/Assets.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/Font.h"

namespace {

using zorvane::io::Assets;

// Texts a game measures: plain, empty, wide characters and a UTF-8 sequence cut short.
const char* const TEXTS[] = {"Hello, world", "", " ", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\xF0\x9F", "\xFF\xFE"};

void setUp()
{
    zorvane::lang::setTraceFunction(zorvane::lang::silentTraceFunction());
    // Nothing is read from the disk: every asset the font asks for is served from memory.
    Assets::setRoot("/dev/null/no-assets");
    zorvane::Engine::IMG_BASE = "4x";
    zorvane::Engine::SCALE = 4;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::vector<uint8_t> page = [] {
        setUp();
        return *platform::image::encodePng(*platform::image::PixelImage::create(64, 64));
    }();
    Assets::serve("assets/graphics/default-font.fnt", std::vector<uint8_t>(data, data + size));
    Assets::serve("assets/graphics/default-font.png", page);

    zorvane::models::Font font(-1, 0, "", true);
    font.loadGraphics();
    std::vector<std::string> texts(std::begin(TEXTS), std::end(TEXTS));
    texts.push_back(font.font->_glyphString);
    font.getHeight();
    for (double scale : {0.5, 1.5, 1e300}) font.font->getFontHeight(scale);
    for (const std::string& text : texts) {
        font.getTextWidth(text);
        font.font->containsCharacter(text);
        for (double scale : {0.5, 1.5, 1e300}) font.font->getTextWidth(text, scale);
    }
    font.set_letterSpacing(font.get_lineSpacing());
    font.getTextWidth(font.font->_glyphString);

    pugi::xml_document description;
    description.load_buffer(data, size);
    font.isBitmapFont(&description);
    zorvane::models::Font::resetStatics();
    return 0;
}
