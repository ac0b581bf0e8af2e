#pragma once

#include "platform/display/Sprite.h"
#include "platform/display/Tilemap.h"
#include "zorvane/graphics/EngineScaleUpdateListener.h"
#include "zorvane/graphics/fonts/BitmapFont.h"
#include "zorvane/utils/Point.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zorvane::models {
class Font;
}

namespace zorvane::graphics::fonts {

// On-screen text in a bitmap font: lines wrapped or cut to a fixed width, aligned, padded,
// over an optional box, with an outline or a drop shadow, tinted and scaled. It renders itself
// into up to three tilemaps (outline, shadow, characters) whenever a property that matters
// changes. The field width, the padding and the position are logical pixels; the font's
// measures and the font scale act in page-image pixels.
class Label : public platform::display::Sprite, public EngineScaleUpdateListener {
public:
    // No glyph set, or the default one, draws with the default glyph set at the asset scale.
    explicit Label(BitmapFontPtr font = nullptr);

    std::shared_ptr<models::Font> _zorvaneFont;
    BitmapFontPtr _font;
    std::string _text;
    int32_t _color = 0;
    bool _useColor = true;
    bool _outline = false;
    int32_t _outlineColor = 0;
    bool _shadow = false;
    int32_t _shadowColor = 0;
    bool _background = false;
    int32_t _backgroundColor = 0xFFFFFF;
    int32_t _alignment = 1;
    int32_t _padding = 0;
    double _fontScale = 1.0;
    bool _autoUpperCase = false;
    bool _wordWrap = true;
    bool _fixedWidth = true;
    bool _pendingTextChange = true;
    int32_t _fieldWidth = 1;
    bool _multiLine = false;
    double _alpha = 1.0;
    double labelX = 0;
    double labelY = 0;
    platform::display::TilemapPtr _shadowTilemap, _outlineTilemap, _characterTilemap;
    utils::PointPtr cacheParentAnchor;

    // Setters return the value given; each renders again only when the value changed.
    const std::string& get_text() const { return _text; }
    std::string set_text(const std::string& value);
    BitmapFontPtr get_font() const { return _font; }
    BitmapFontPtr set_font(BitmapFontPtr value);
    std::shared_ptr<models::Font> get_zorvaneFont() const { return _zorvaneFont; }
    std::shared_ptr<models::Font> set_zorvaneFont(std::shared_ptr<models::Font> value);
    double get_fontScale() const { return _fontScale; }
    double set_fontScale(double value);
    int32_t get_color() const { return _color; }
    int32_t set_color(int32_t value) { return change(_color, value); }
    bool get_useColor() const { return _useColor; }
    bool set_useColor(bool value) { return change(_useColor, value); }
    bool get_outline() const { return _outline; }
    bool set_outline(bool value);
    int32_t get_outlineColor() const { return _outlineColor; }
    int32_t set_outlineColor(int32_t value) { return change(_outlineColor, value); }
    bool get_shadow() const { return _shadow; }
    bool set_shadow(bool value);
    int32_t get_shadowColor() const { return _shadowColor; }
    int32_t set_shadowColor(int32_t value) { return change(_shadowColor, value); }
    bool get_background() const { return _background; }
    bool set_background(bool value) { return change(_background, value); }
    int32_t get_backgroundColor() const { return _backgroundColor; }
    int32_t set_backgroundColor(int32_t value);
    int32_t get_alignment() const { return _alignment; }
    int32_t set_alignment(int32_t value) { return change(_alignment, value); }
    int32_t get_padding() const { return _padding; }
    int32_t set_padding(int32_t value) { return change(_padding, value); }
    bool get_multiLine() const { return _multiLine; }
    bool set_multiLine(bool value) { return change(_multiLine, value); }
    bool get_wordWrap() const { return _wordWrap; }
    bool set_wordWrap(bool value) { return change(_wordWrap, value); }
    bool get_fixedWidth() const { return _fixedWidth; }
    bool set_fixedWidth(bool value) { return change(_fixedWidth, value); }
    bool get_autoUpperCase() const { return _autoUpperCase; }
    bool set_autoUpperCase(bool value);
    double get_labelX() const { return labelX; }
    double set_labelX(double value);
    double get_labelY() const { return labelY; }
    double set_labelY(double value);

    // Logical pixels; below 1 becomes 1.
    void setWidth(int32_t width);
    void setAlpha(double value);
    double getAlpha() const { return _alpha; }
    // Renders now; nothing without a glyph set.
    void updateBitmapData();
    void update();
    void updatePosition();
    void updateScale() override;
    void destroy();
    // Recolours the tilemap: each pixel becomes the colour times the pixel's luminance.
    static void tint(platform::display::Tilemap& tilemap, int32_t color);

    // The label lines of `_text` for the field width F (scaled pixels) and content width W.
    std::vector<std::string> layoutLines(int32_t fieldWidth, int32_t& contentWidth) const;

private:
    template <class T>
    T change(T& field, T value)
    {
        if (field != value) {
            field = value;
            render();
        }
        return value;
    }
    void render();
    // Splits one source line into label lines no wider than `fieldWidth`.
    void breakLine(const std::string& line, int32_t fieldWidth, std::vector<std::string>& out) const;
    platform::display::TilemapPtr makeLayer(int32_t width, int32_t height);
};

using LabelPtr = std::shared_ptr<Label>;

} // namespace zorvane::graphics::fonts
