/*
 * Turns a text and its style into tile layers that are children of the sprite. The setters that
 * affect the picture store their value and go through render(), which rebuilds at once:
 * layoutLines() splits the text, breakLine() fits each piece into the field, and the font draws
 * the lines into new tilemaps. Two scales meet here and must not be mixed: Engine::SCALE turns
 * logical field width, padding and position into pixels, while _fontScale applies to the font's
 * own measures. Without a font nothing is built, and the pending flag stays up for update().
 */
#include "zorvane/graphics/fonts/Label.h"

#include "zorvane/Config.h"
#include "zorvane/Engine.h"
#include "zorvane/graphics/fonts/TextAlign.h"
#include "zorvane/models/Font.h"
#include "zorvane/utils/ColorMatrix.h"
#include "zorvane/utils/Utils.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace zorvane::graphics::fonts {

namespace {

std::string upperCase(std::string text)
{
    // The cast matters where char is signed: toupper is undefined for negative values other than
    // EOF, and UTF-8 bytes above 0x7F would be negative.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::vector<std::string> split(const std::string& text, char separator)
{
    // Starting with one piece means the result is never empty, and neighbouring separators give
    // empty pieces: "a||b" split at '|' gives "a", "" and "b".
    std::vector<std::string> pieces(1);
    for (char c : text) {
        if (c == separator)
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    return pieces;
}

// The UTF-8 characters of a word, each as its own text.
std::vector<std::string> characters(const std::string& word)
{
    std::vector<std::string> out;
    for (size_t i = 0; i < word.size();) {
        const auto b = static_cast<unsigned char>(word[i]);
        // The lead byte tells the length: 0xC3 starts two bytes, 0xE2 three. A character cut off
        // at the end of the word is clipped to the bytes left, so the index stops exactly at the
        // end.
        size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        length = std::min(length, word.size() - i);
        out.push_back(word.substr(i, length));
        i += length;
    }
    return out;
}

} // namespace

Label::Label(BitmapFontPtr font) : cacheParentAnchor(utils::Utils::zero)
{
    // The default font is drawn at the engine's scale, a font passed in at 1.
    if (!font || font == models::Font::defaultFont) {
        _font = models::Font::defaultFont;
        _fontScale = Engine::SCALE;
    } else {
        _font = std::move(font);
        _fontScale = 1.0;
    }
    cacheAsBitmap = true;
    render();
}

void Label::render()
{
    // Raised before the call because updateBitmapData() returns early without a font and leaves
    // the flag up.
    _pendingTextChange = true;
    updateBitmapData();
}

std::string Label::set_text(const std::string& value)
{
    std::string text;
    for (size_t i = 0; i < value.size(); ++i) {
        // A backslash followed by the letter n, two characters, becomes one line break. A lone
        // backslash at the end is kept.
        if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
            text += '\n';
            ++i;
        } else {
            text += value[i];
        }
    }
    if (text != _text) {
        _text = _autoUpperCase ? upperCase(text) : text;
        render();
    }
    return value;
}

BitmapFontPtr Label::set_font(BitmapFontPtr value)
{
    if (value != _font) {
        _font = value;
        render();
    }
    return value;
}

std::shared_ptr<models::Font> Label::set_zorvaneFont(std::shared_ptr<models::Font> value)
{
    if (value == _zorvaneFont) return value;
    _zorvaneFont = value;
    // Font and scale are both assigned directly, so the label renders once with a matching pair
    // and not in between.
    if (value) {
        _font = value->font;
        _fontScale = value->fontScale;
    } else {
        _font = models::Font::defaultFont;
        _fontScale = Engine::SCALE;
    }
    render();
    return value;
}

double Label::set_fontScale(double value)
{
    // The sign is dropped before comparing, so -2 after 2 renders nothing, yet the caller gets -2
    // back.
    const double scale = std::abs(value);
    if (scale != _fontScale) {
        _fontScale = scale;
        render();
    }
    return value;
}

bool Label::set_shadow(bool value)
{
    if (value != _shadow) {
        _shadow = value;
        // Shadow and outline exclude each other: changing either through its setter clears the
        // other.
        _outline = false;
        render();
    }
    return value;
}

bool Label::set_outline(bool value)
{
    if (value != _outline) {
        _outline = value;
        _shadow = false;
        render();
    }
    return value;
}

int32_t Label::set_backgroundColor(int32_t value)
{
    if (value != _backgroundColor) {
        _backgroundColor = value;
        // Without a box the colour is only stored; set_background() renders when the box is turned
        // on.
        if (_background) render();
    }
    return value;
}

bool Label::set_autoUpperCase(bool value)
{
    if (value != _autoUpperCase) {
        _autoUpperCase = value;
        // The text is overwritten with its capitals, so turning the option off later does not
        // bring small letters back.
        if (value) set_text(upperCase(_text));
    }
    return value;
}

double Label::set_labelX(double value)
{
    labelX = value;
    x = value * Engine::SCALE;
    return value;
}

double Label::set_labelY(double value)
{
    labelY = value;
    y = value * Engine::SCALE;
    return value;
}

void Label::setWidth(int32_t width)
{
    // Clamped before the comparison, so asking for 0 while the width is 1 does not render.
    change(_fieldWidth, std::max(width, 1));
}

void Label::setAlpha(double value) { change(_alpha, value); }

void Label::update()
{
    if (_pendingTextChange) updateBitmapData();
}

void Label::updatePosition()
{
    // With labelX 10, a scale of 2 and an anchor at 4, x becomes 16. The anchor pointer must not
    // be null.
    x = labelX * Engine::SCALE - cacheParentAnchor->x;
    y = labelY * Engine::SCALE - cacheParentAnchor->y;
}

void Label::updateScale()
{
    updatePosition();
    if (_zorvaneFont)
        set_font(_zorvaneFont->font);
    else if (_font && _font == models::Font::defaultFont)
        set_fontScale(Engine::SCALE);
}

void Label::destroy()
{
    _zorvaneFont.reset();
    // With no font, later setter calls leave the layers unbuilt until a font is set again.
    _font.reset();
    removeChildren();
    _shadowTilemap.reset();
    _outlineTilemap.reset();
    _characterTilemap.reset();
}

void Label::tint(platform::display::Tilemap& tilemap, int32_t color)
{
    utils::ColorMatrix matrix;
    matrix.colorize(color, 1);
    tilemap.filters = {matrix.getFilter()->current()};
}

void Label::breakLine(const std::string& line, int32_t fieldWidth, std::vector<std::string>& out) const
{
    const double s = _fontScale;
    auto width = [&](const std::string& text) { return _font->getTextWidth(text, s); };
    std::vector<std::string> words = split(line, ' ');
    size_t next = 0;
    std::string built;
    if (!_wordWrap) {
        // Each word is measured with the blank after it. If every character, blank included, is 10
        // pixels wide, "ab cd" does not fit whole into 50, since "ab cd " needs 60.
        for (; next < words.size() && width(built + words[next] + " ") <= fieldWidth; ++next) built += words[next] + " ";
        size_t added = 0;
        if (next < words.size()) {
            // The first word that does not fit is filled in character by character, never
            // splitting a UTF-8 sequence; the rest of the line is cut off.
            for (const std::string& c : characters(words[next])) {
                if (width(built + c) > fieldWidth) break;
                built += c;
                ++added;
            }
        }
        if (added == 0 && !built.empty()) built.pop_back(); // the blank after the last whole word
        out.push_back(built);
        return;
    }
    while (next < words.size()) {
        if (width(built + words[next] + " ") <= fieldWidth) {
            built += words[next] + " ";
            if (++next == words.size()) {
                built.pop_back();
                out.push_back(built);
            }
            continue;
        }
        if (!built.empty()) {
            // The full line goes out without its closing blank. `next` stays put, so the same word
            // is tried again at the start of the next line.
            built.pop_back();
            out.push_back(built);
        } else {
            ++next; // a word wider than the field on its own is dropped
        }
        built.clear();
        // Without multiLine the work ends here, with one line or, if the first word alone was too
        // wide, with none.
        if (!_multiLine) return;
    }
}

std::vector<std::string> Label::layoutLines(int32_t fieldWidth, int32_t& contentWidth) const
{
    std::vector<std::string> sources = split(_text, '\n');
    // split() gives at least one piece, so this only cuts and keeps the text before the first line
    // break.
    if (!_multiLine) sources.resize(1);
    std::vector<std::string> lines;
    contentWidth = fieldWidth;
    for (const std::string& source : sources) {
        if (!_fixedWidth) {
            lines.push_back(source);
            // Unfixed lines stay whole and the content grows to the widest: a field of 100 with
            // lines of 80 and 140 gives 140.
            contentWidth = std::max(contentWidth, _font->getTextWidth(source, _fontScale));
        } else {
            breakLine(source, fieldWidth, lines);
        }
    }
    return lines;
}

platform::display::TilemapPtr Label::makeLayer(int32_t width, int32_t height)
{
    // The layer is tied to the current font's sheet, so a new font needs new layers. Callers must
    // have checked that _font is set.
    auto layer = std::make_shared<platform::display::Tilemap>(width, height, _font->getTileset(), Config::antialias);
    addChild(layer);
    return layer;
}

void Label::updateBitmapData()
{
    if (!_font) return;
    const double s = _fontScale;
    const auto fieldWidth = int32_t(Engine::SCALE * _fieldWidth);
    const auto padding = int32_t(Engine::SCALE * _padding);
    int32_t contentWidth = fieldWidth;
    const std::vector<std::string> lines = layoutLines(fieldWidth, contentWidth);
    const auto n = int32_t(lines.size());
    // The outline is drawn at offsets 0 to 2 both ways, which takes two extra pixels in width and
    // height.
    const int32_t outline = _outline ? 2 : 0;
    const int32_t width = contentWidth + 2 * padding + outline;
    const double spacing = n > 0 ? s * (_font->ySpacing * (n - 1)) : 0.0;
    // ySpacing counts only between lines. Scale 2, line height 10, ySpacing 1, three lines, a
    // shadow and padding 4 give 4 + 61 + 8 = 73. The lower bound of 1 covers a layout without
    // lines.
    const int32_t height = int32_t(std::floor(spacing)) +
                           int32_t(std::max(1.0, s * (_font->lineHeight * n) + (_shadow ? 1 : 0) + outline)) +
                           2 * padding;

    graphics.clear();
    if (_background) {
        graphics.beginFill(uint32_t(_backgroundColor) & 0xFFFFFFu, _alpha);
        graphics.drawRect(0, 0, width, height);
        graphics.endFill();
    }
    // Old layers must go first, or each render would add another set of children on top of them.
    removeChildren();
    _outlineTilemap = _shadowTilemap = nullptr;
    if (_outline) tint(*(_outlineTilemap = makeLayer(width, height)), _outlineColor);
    if (_shadow) tint(*(_shadowTilemap = makeLayer(width, height)), _shadowColor);
    _characterTilemap = makeLayer(width, height);
    if (_useColor) tint(*_characterTilemap, _color);

    for (int32_t i = 0; i < n; ++i) {
        const std::string& line = lines[size_t(i)];
        const int32_t w = _font->getTextWidth(line, s);
        int32_t lx = 0;
        if (_alignment == TextAlign::RIGHT)
            lx = (_fixedWidth ? fieldWidth : contentWidth + outline) - w;
        else if (_alignment == TextAlign::CENTER)
            lx = int32_t(std::floor(((_fixedWidth ? fieldWidth : width) - w) / 2.0));
        lx += padding;
        // The product is truncated once per line, so rounding does not add up: at scale 1.5 with
        // line height 9 and no spacing, the third line starts at 27, not at 2 * 13 = 26.
        int32_t ly = padding + int32_t(s * ((_font->ySpacing + _font->lineHeight) * i));
        if (_outline) {
            for (int32_t dy = 0; dy < 3; ++dy)
                for (int32_t dx = 0; dx < 3; ++dx) _font->render(*_outlineTilemap, line, _alpha, lx + dx, ly + dy, s);
            // Moves the characters to the middle of the nine outline copies, leaving one pixel of
            // outline on each side.
            ++lx;
            ++ly;
        }
        if (_shadow) _font->render(*_shadowTilemap, line, _alpha, lx + 1, ly + 1, s);
        _font->render(*_characterTilemap, line, _alpha, lx, ly, s);
    }
    _pendingTextChange = false;
}

} // namespace zorvane::graphics::fonts
