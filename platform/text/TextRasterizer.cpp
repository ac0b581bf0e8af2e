/*
 * Turns formatted runs into a pixel image. The runs are cut into words, blanks and line breaks,
 * the pieces are measured with HarfBuzz and gathered into lines, and then each piece is shaped a
 * second time so that FreeType can render its glyphs and blend them in. Lines hold pointers into
 * the vector of pieces, so that vector must outlive them and not grow after layout. A face carries
 * one current size, which is why it is set before each shaping.
 */
#include "platform/text/TextRasterizer.h"

#include "platform/geom/Pixel.h"
#include "platform/text/FontFace.h"
#include "platform/text/FontLibrary.h"

#include <algorithm>
#include <cmath>

namespace platform::text {

namespace {

// Also kept free on the right when wrapping: in a box 100 wide, words may reach 98.
constexpr double GUTTER = 2.0;

// A word, a run of blanks, or a line break, in one format, shaped.
struct Piece {
    std::string text;
    TextFormat format; // fully resolved
    FontFace* face = nullptr;
    bool blank = false;
    bool lineBreak = false;
    double width = 0.0;
};

// A piece never spans two runs, so a word whose format changes midway becomes two pieces. "ab  cd"
// in one run gives "ab", two blanks as one piece, and "cd".
std::vector<Piece> splitPieces(const std::vector<TextRun>& runs)
{
    std::vector<Piece> pieces;
    for (const TextRun& run : runs) {
        TextFormat format = run.format.over(DEFAULT_TEXT_FORMAT);
        size_t i = 0;
        while (i < run.text.size()) {
            Piece piece;
            piece.format = format;
            char c = run.text[i];
            if (c == '\n' || c == '\r') {
                piece.lineBreak = true;
                ++i;
            } else {
                piece.blank = c == ' ' || c == '\t';
                // The character at i matches the piece's own kind, so end moves at least one byte
                // and the outer loop advances.
                size_t end = i;
                while (end < run.text.size() && run.text[end] != '\n' && run.text[end] != '\r' &&
                       ((run.text[end] == ' ' || run.text[end] == '\t') == piece.blank))
                    ++end;
                piece.text = run.text.substr(i, end - i);
                i = end;
            }
            pieces.push_back(std::move(piece));
        }
    }
    return pieces;
}

// Calls `glyph(info, position)` for each shaped glyph and returns the advance in pixels.
template <class GlyphFunction>
double shape(const Piece& piece, GlyphFunction glyph)
{
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf8(buffer, piece.text.data(), int(piece.text.size()), 0, int(piece.text.size()));
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(piece.face->hb(), buffer, nullptr, 0);
    unsigned count = 0;
    hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    // HarfBuzz positions are divided by 64 to get pixels: an advance of 640 moves the pen by 10.
    double pen = 0.0;
    for (unsigned i = 0; i < count; ++i) {
        glyph(infos[i], pen + positions[i].x_offset / 64.0, positions[i].y_offset / 64.0);
        pen += positions[i].x_advance / 64.0;
    }
    hb_buffer_destroy(buffer);
    return pen;
}

struct Line {
    std::vector<const Piece*> pieces;
    double ascent = 0.0;
    double height = 0.0;
};

std::vector<Line> layOut(std::vector<Piece>& pieces, const TextBox& box)
{
    std::vector<Line> lines(1);
    double x = GUTTER;
    for (Piece& piece : pieces) {
        if (piece.lineBreak) {
            if (box.multiline) {
                lines.emplace_back();
                x = GUTTER;
            }
            continue;
        }
        piece.face = FontLibrary::shared().face(*piece.format.font, *piece.format.bold);
        if (!piece.face)
            continue;
        piece.face->setSize(*piece.format.size);
        piece.width = shape(piece, [](const hb_glyph_info_t&, double, double) {});
        bool overflows = x + piece.width > box.width - GUTTER;
        // With width 100 the limit is 98: at x = 60 a word 40 wide would end at 100 and wraps. A
        // word too wide for an empty line stays there, as a new line would not help, and blanks
        // never cause a wrap.
        if (box.wordWrap && !piece.blank && overflows && !lines.back().pieces.empty()) {
            lines.emplace_back();
            x = GUTTER;
        }
        if (piece.blank && lines.back().pieces.empty() && lines.size() > 1)
            continue; // a wrapped line does not start with blanks
        Line& line = lines.back();
        line.pieces.push_back(&piece);
        line.ascent = std::max(line.ascent, piece.face->ascent());
        line.height = std::max(line.height, piece.face->lineHeight() + *piece.format.leading);
        x += piece.width;
    }
    return lines;
}

void blitGlyph(image::PixelImage& image, const FT_Bitmap& bitmap, int left, int top, uint32_t rgb)
{
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        for (unsigned col = 0; col < bitmap.width; ++col) {
            uint32_t coverage = bitmap.buffer[row * unsigned(std::abs(bitmap.pitch)) + col];
            int px = left + int(col), py = top + int(row);
            if (coverage == 0 || px < 0 || py < 0 || px >= image.width() || py >= image.height())
                continue;
            // Straight "over" of the glyph colour at its coverage.
            uint32_t dst = image.getPixel32(px, py);
            // Coverage 51 gives sa = 0.2; black over opaque white then mixes to 255 * 0.8 = 204.
            // Coverage 0 was skipped above, so oa is above zero and the division holds.
            double sa = coverage / 255.0, da = geom::alphaOf(dst) / 255.0;
            double oa = sa + da * (1.0 - sa);
            auto mix = [&](uint32_t s, uint32_t d) { return geom::clampChannel((s * sa + d * da * (1.0 - sa)) / oa); };
            image.setPixel32(px, py, geom::packArgb(geom::clampChannel(oa * 255.0), mix(geom::redOf(rgb), geom::redOf(dst)),
                                                    mix(geom::greenOf(rgb), geom::greenOf(dst)),
                                                    mix(geom::blueOf(rgb), geom::blueOf(dst))));
        }
    }
}

} // namespace

image::PixelImagePtr rasterizeText(const std::vector<TextRun>& runs, const TextBox& box)
{
    if (box.width < 1 || box.height < 1)
        return nullptr;
    auto image = image::PixelImage::create(box.width, box.height, true, 0);
    if (!image)
        return nullptr;
    std::vector<Piece> pieces = splitPieces(runs);
    std::vector<Line> lines = layOut(pieces, box);
    image->lock();
    double top = GUTTER;
    for (const Line& line : lines) {
        // Rounded so the whole line shares one pixel row: top 2 and ascent 11.6 give 14.
        double baseline = std::round(top + line.ascent);
        double x = GUTTER;
        for (const Piece* piece : line.pieces) {
            piece->face->setSize(*piece->format.size);
            FT_Face face = piece->face->ft();
            shape(*piece, [&](const hb_glyph_info_t& info, double dx, double dy) {
                // After shaping, codepoint holds a glyph index, not a Unicode value. A glyph that
                // fails to load is left out, but its advance still counts.
                if (FT_Load_Glyph(face, info.codepoint, FT_LOAD_RENDER) != 0)
                    return;
                const FT_GlyphSlot slot = face->glyph;
                // bitmap_top counts upwards from the baseline, so it is subtracted: baseline 14
                // and bitmap_top 9 start the bitmap at row 5.
                blitGlyph(*image, slot->bitmap, int(std::lround(x + dx)) + slot->bitmap_left,
                          int(baseline - dy) - slot->bitmap_top, *piece->format.color);
            });
            x += piece->width;
        }
        top += line.height;
    }
    image->unlock();
    return image;
}

} // namespace platform::text
