/*
 * Opens font files through FreeType and hands out glyph pictures and line measures in whole
 * pixels. A face gets its size once, in open, and render and the measures then work at that size.
 * Faces from the same path share one copy of the file's bytes, but each has its own FreeType
 * library. codePoints splits text into the codes that render takes.
 */
#include "tools/builder/FontFace.h"

#include "zorvane/lang/ReadFile.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <mutex>
#include <vector>

namespace tools::builder {

namespace {

// Font files by path, read once: the art labels open a face for every animation at every
// asset scale. The bytes are shared with every face made from them, which read them while
// they live.
std::shared_ptr<const std::vector<uint8_t>> fontFileBytes(const std::string& path)
{
    // The lock is held during the read, so two threads asking for the same path do not both read
    // it. Entries are never dropped, so a file changed on disk during the run keeps its first
    // contents; a failed read is not stored and is tried again.
    static std::mutex guard;
    static std::map<std::string, std::shared_ptr<const std::vector<uint8_t>>> files;
    const std::lock_guard<std::mutex> lock(guard);
    if (auto found = files.find(path); found != files.end()) return found->second;
    std::string why;
    auto bytes = zorvane::lang::readFileBytes(path, why);
    if (!bytes) return nullptr;
    auto shared = std::make_shared<const std::vector<uint8_t>>(std::move(*bytes));
    files.emplace(path, shared);
    return shared;
}

} // namespace

// The library and the face, released in that order's reverse.
struct FontFace::Handles {
    std::shared_ptr<const std::vector<uint8_t>> bytes; // the font file, read by the face while it lives
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // The body runs before the members are destroyed, so the bytes are still there while FreeType
    // closes the face. The null checks let open return early at any stage.
    ~Handles()
    {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

FontFace::FontFace(std::unique_ptr<Handles> handles) : handles(std::move(handles)) {}
FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::open(const std::string& path, int pixelSize, std::string& error, int pixelWidth)
{
    auto handles = std::make_unique<Handles>();
    if (FT_Init_FreeType(&handles->library) != 0) {
        error = "FreeType did not start";
        return nullptr;
    }
    handles->bytes = fontFileBytes(path);
    if (!handles->bytes) {
        error = "cannot read the font file " + path;
        return nullptr;
    }
    if (FT_New_Memory_Face(handles->library, handles->bytes->data(), FT_Long(handles->bytes->size()), 0, &handles->face) != 0) {
        // Keeps the destructor from closing a face that was never made.
        handles->face = nullptr;
        error = "cannot read the font file " + path;
        return nullptr;
    }
    // A pixelWidth of 0 makes FreeType use the height for both directions.
    if (pixelSize < 1 || pixelWidth < 0 ||
        FT_Set_Pixel_Sizes(handles->face, static_cast<FT_UInt>(pixelWidth), static_cast<FT_UInt>(pixelSize)) != 0) {
        error = "cannot size the font " + path + " at " + std::to_string(pixelSize) + " pixels";
        return nullptr;
    }
    // The constructor is private, which rules out make_unique here.
    return std::unique_ptr<FontFace>(new FontFace(std::move(handles)));
}

std::optional<FontFace::Glyph> FontFace::render(uint32_t code) const
{
    // FreeType loads glyph 0, the font's missing-character picture, for a code the font does not
    // map, so such a code still gives a glyph.
    if (FT_Load_Char(handles->face, code, FT_LOAD_RENDER) != 0) return std::nullopt;
    const FT_GlyphSlot slot = handles->face->glyph;
    Glyph g;
    g.width = static_cast<int>(slot->bitmap.width);
    g.height = static_cast<int>(slot->bitmap.rows);
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    // FreeType counts in 64ths of a pixel: an advance of 640 is 10 pixels. The shift rounds down,
    // here and in the line measures below.
    g.advance = static_cast<int>(slot->advance.x >> 6);
    for (int row = 0; row < g.height; ++row) {
        // Rows in FreeType's buffer lie `pitch` bytes apart, which may be more than the width.
        // Copying row by row packs them, as readers index coverage by row * width + col.
        const uint8_t* line = slot->bitmap.buffer + row * slot->bitmap.pitch;
        g.coverage.insert(g.coverage.end(), line, line + g.width);
    }
    return g;
}

int FontFace::ascender() const { return static_cast<int>(handles->face->size->metrics.ascender >> 6); }
int FontFace::lineHeight() const { return static_cast<int>(handles->face->size->metrics.height >> 6); }
std::string FontFace::family() const { return handles->face->family_name ? handles->face->family_name : ""; }

std::vector<uint32_t> codePoints(const std::string& text)
{
    std::vector<uint32_t> codes;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const int extra = byte >= 0xF0 && byte < 0xF8 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
        // The mask keeps the payload bits of the lead byte: 5, 4 or 3 of them for 1, 2 or 3
        // following bytes. C3 A9 gives 3, then 3 * 64 + 41 = 233, the code of é.
        uint32_t code = extra == 0 ? byte : byte & (0x3Fu >> extra);
        // A sequence cut off by the end of the text is not valid, which also keeps the loop from
        // reading past the end.
        bool valid = extra > 0 && i + static_cast<std::size_t>(extra) < text.size();
        for (int k = 1; valid && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) valid = false;
            else code = (code << 6) | (next & 0x3Fu);
        }
        if (extra > 0 && valid) {
            codes.push_back(code);
            i += static_cast<std::size_t>(extra) + 1;
        } else {
            // Moves on by one byte only, so a valid sequence right after a bad byte is still
            // recognised.
            codes.push_back(byte);
            ++i;
        }
    }
    return codes;
}

} // namespace tools::builder
