#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A font file opened with FreeType at one pixel size: the font baker rasterises whole alphabets
// with it and the placeholder art draws labels with it.
namespace tools::builder {

class FontFace {
public:
    // A glyph's coverage, width x height bytes of 0..255, placed `left` right of the pen and
    // `top` above the baseline.
    struct Glyph {
        int width = 0;
        int height = 0;
        int left = 0;
        int top = 0;
        int advance = 0;
        std::vector<uint8_t> coverage;
    };

    // Nothing, with the reason in `error`, when the file cannot be read or sized. With
    // `pixelWidth`, the glyphs are that wide an em and `pixelSize` tall: narrowed or widened type.
    static std::unique_ptr<FontFace> open(const std::string& path, int pixelSize, std::string& error, int pixelWidth = 0);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // Nothing for a character the face cannot render.
    std::optional<Glyph> render(uint32_t code) const;
    int ascender() const;
    int lineHeight() const;
    std::string family() const;

private:
    struct Handles;
    explicit FontFace(std::unique_ptr<Handles> handles);
    std::unique_ptr<Handles> handles;
};

// The code points of UTF-8 text; a byte that starts no valid sequence stands for itself.
std::vector<uint32_t> codePoints(const std::string& text);

} // namespace tools::builder
