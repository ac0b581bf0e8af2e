/*
 * Opens font files through FreeType and pairs each face with a HarfBuzz font. FontLibrary keeps
 * the faces by path, and FontFace keeps the bytes its face reads from. Faces have to go before the
 * FreeType library that made them, and reset() ends them all, so FontFace pointers handed out
 * earlier are dead after it.
 */
#include "platform/text/FontLibrary.h"

#include "platform/text/FontFace.h"
#include "zorvane/lang/ReadFile.h"
#include "zorvane/lang/Trace.h"

#include <hb-ft.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <vector>

namespace platform::text {

namespace {

constexpr const char* FONT_DIR = "/usr/share/fonts/truetype/dejavu/";

std::string deviceFontPath(const std::string& name, bool bold)
{
    std::string family = "DejaVuSans";
    if (name == "_serif")
        family = "DejaVuSerif";
    else if (name == "_typewriter")
        family = "DejaVuSansMono";
    return FONT_DIR + family + (bold ? "-Bold" : "") + ".ttf";
}

std::unique_ptr<FontLibrary>& instance()
{
    static std::unique_ptr<FontLibrary> library;
    return library;
}

} // namespace

struct FontLibrary::Library {
    FT_Library ft = nullptr;
    ~Library()
    {
        if (ft)
            FT_Done_FreeType(ft);
    }
};

// Moving the vector keeps its buffer where it is, so the address FreeType was given stays valid.
// The HarfBuzz font takes a reference of its own on the face, which is why the destructor releases
// both.
FontFace::FontFace(FT_Face face, std::vector<uint8_t> bytes)
    : bytes(std::move(bytes)), face(face), font(hb_ft_font_create_referenced(face))
{
}

FontFace::~FontFace()
{
    hb_font_destroy(font);
    FT_Done_Face(face);
}

void FontFace::setSize(double pixels)
{
    if (pixels == size)
        return;
    size = pixels;
    // FreeType counts in 64ths of a point, and at 72 dpi a point is a pixel: 12.5 becomes 800.
    // HarfBuzz has to be told afterwards, or it would go on shaping with the old size.
    FT_Set_Char_Size(face, 0, FT_F26Dot6(std::lround(pixels * 64.0)), 72, 72);
    hb_ft_font_changed(font);
}

double FontFace::ascent() const
{
    return face->size->metrics.ascender / 64.0;
}

double FontFace::lineHeight() const
{
    // The descender is negative below the baseline, so subtracting adds it: 768 - (-192) is 960,
    // or 15 pixels.
    return (face->size->metrics.ascender - face->size->metrics.descender) / 64.0;
}

FontLibrary& FontLibrary::shared()
{
    if (!instance())
        instance() = std::make_unique<FontLibrary>();
    return *instance();
}

void FontLibrary::reset()
{
    instance().reset();
}

FontLibrary::FontLibrary() : library(std::make_unique<Library>())
{
    if (FT_Init_FreeType(&library->ft) != 0) {
        library->ft = nullptr;
        zorvane::lang::trace("Can't start the font rasteriser");
    }
}

FontLibrary::~FontLibrary()
{
    faces.clear(); // before the FreeType library goes
}

FontFace* FontLibrary::face(const std::string& name, bool bold)
{
    bool device = name.empty() || name[0] == '_';
    if (!device && std::filesystem::exists(name))
        if (FontFace* custom = open(name))
            return custom;
    return open(deviceFontPath(device ? name : "_sans", bold));
}

FontFace* FontLibrary::open(const std::string& path)
{
    auto found = faces.find(path);
    if (found != faces.end())
        return found->second.get();
    FT_Face face = nullptr;
    std::string error = "no font rasteriser";
    // FreeType reads the face from these bytes for as long as it lives; the face keeps them.
    std::optional<std::vector<uint8_t>> bytes;
    if (library->ft) bytes = zorvane::lang::readFileBytes(path, error);
    if (bytes && FT_New_Memory_Face(library->ft, bytes->data(), FT_Long(bytes->size()), 0, &face) != 0) {
        error = "not a font FreeType can read";
        bytes.reset();
    }
    if (!bytes) {
        zorvane::lang::trace("Can't open font " + path + ": " + error);
        // The null entry remembers the failure, so the next request neither reads the file nor
        // traces again.
        faces[path] = nullptr;
        return nullptr;
    }
    auto& slot = faces[path];
    slot = std::make_unique<FontFace>(face, std::move(*bytes));
    return slot.get();
}

} // namespace platform::text
