/*
 * Draws lines, shapes, images and text into a graphics object, turning logical coordinates into
 * pixels around a movable origin x, y. The origin is set for the screen or for an actor; in actor
 * mode the camera offset is subtracted while drawing unless that actor is on the HUD. Shape
 * methods check their numbers, then draw between openShape and closeShape, which undo each other's
 * camera shift; a polygon keeps that pair open across several calls. Text is rendered once into a
 * cache shared by all contexts, whose entries visitStringCache ages and removes.
 */
#include "zorvane/graphics/G.h"

#include "zorvane/Config.h"
#include "zorvane/Engine.h"
#include "zorvane/lang/NumberText.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/Actor.h"
#include "zorvane/models/Font.h"

#include <cassert>
#include <cmath>

namespace zorvane::graphics {

// The key list names each cached entry once, so map and list must gain and lose entries together.
std::unordered_map<std::string, std::shared_ptr<_G::TemporaryImage>> G::drawnStringCache;
std::vector<std::string> G::drawnStringCacheKeys;

namespace {

// The one decimal form of every number in a cache key: the shortest text that reads back as
// the same double, so equal numbers give equal texts and different numbers different ones.
std::string keyNumber(double value)
{
    return lang::shortestText(value);
}

} // namespace

G::G()
    : defaultFont(std::make_shared<models::Font>(-1, 0, "", true)), scaleX(Engine::SCALE), scaleY(Engine::SCALE),
      font(defaultFont)
{
}

// A null or vanished actor still counts as following the camera; only screen mode or a live HUD
// actor switches it off.
bool G::followsCamera() const
{
    if (!drawActor) return false;
    auto target = actor.lock();
    return !target || !target->isHUD;
}

// With smooth movement, half the cached width, rounded down, and the current offset are taken from
// the draw position: drawX 100, width 33 and offset 2 at scale 2 give (100 - 16 - 2) * 2 = 164.
platform::geom::Point G::actorOrigin(const models::Actor& target) const
{
    if (target.smoothMove)
        return {(target.drawX - std::floor(target.cacheWidth * 0.5) - target.currOffset.x) * scaleX,
                (target.drawY - std::floor(target.cacheHeight * 0.5) - target.currOffset.y) * scaleY};
    return {target.colX * scaleX, target.colY * scaleY};
}

void G::translate(double dx, double dy)
{
    x += dx * scaleX;
    y += dy * scaleY;
}

// On the screen or with a live actor the new origin is absolute, so repeating a call changes
// nothing. In actor mode without a live actor it is relative to the present origin, and calls add
// up.
void G::moveTo(double px, double py)
{
    if (!drawActor) {
        x = scaleX * px;
        y = scaleY * py;
        return;
    }
    if (auto target = actor.lock()) {
        platform::geom::Point origin = actorOrigin(*target);
        x = origin.x + scaleX * px;
        y = origin.y + scaleY * py;
    } else {
        x += scaleX * px;
        y += scaleY * py;
    }
}

void G::translateToScreen()
{
    drawActor = false;
    actor.reset();
    x = y = 0;
}

// A null target leaves the origin where it was, yet the context follows the camera from then on.
void G::translateToActor(const std::shared_ptr<models::Actor>& target)
{
    drawActor = true;
    actor = target;
    if (!target) return;
    platform::geom::Point origin = actorOrigin(*target);
    x = origin.x;
    y = origin.y;
}

// The origin, the followed actor and the scale are left alone.
void G::resetGraphicsSettings()
{
    alpha = 1;
    strokeSize = 0;
    fillColor = 0;
    strokeColor = 0;
    font = defaultFont;
}

// The camera shift goes into x and y themselves, so each call needs exactly one closeShape, with
// the camera and the followed actor unchanged in between; otherwise the origin drifts.
void G::openShape()
{
    if (followsCamera()) {
        x -= Engine::cameraX;
        y -= Engine::cameraY;
    }
    if (!graphics) return;
    // The mask keeps the low 24 bits of the colour, since opacity is passed separately as alpha.
    if (strokeSize != 0)
        graphics->lineStyle(Engine::SCALE * strokeSize, uint32_t(strokeColor) & 0xFFFFFFu, alpha);
    else
        graphics->lineStyle();
}

void G::closeShape()
{
    // The shift is taken back even without graphics, because openShape applies it before its own
    // null test.
    if (followsCamera()) {
        x += Engine::cameraX;
        y += Engine::cameraY;
    }
    if (graphics) graphics->lineStyle();
}

void G::startGraphics() { openShape(); }

void G::endGraphics() { closeShape(); }

// Also false without graphics, so a caller that passes this test may use the pointer unchecked.
// Callers test before openShape, so a rejected shape leaves the origin untouched. The flag keeps
// the warning from repeating with each rejected shape.
bool G::finite(std::initializer_list<double> values)
{
    for (double value : values) {
        if (std::isfinite(value)) continue;
        if (!nonFiniteTraced) lang::trace("Warning: a shape with a number that is not finite was not drawn.");
        nonFiniteTraced = true;
        return false;
    }
    return graphics != nullptr;
}

void G::solidFill() { graphics->beginFill(uint32_t(fillColor) & 0xFFFFFFu, alpha); }

void G::drawLine(double x1, double y1, double x2, double y2)
{
    if (!finite({x, y, x1, y1, x2, y2, scaleX, scaleY})) return;
    openShape();
    graphics->moveTo(x + scaleX * x1, y + scaleY * y1);
    graphics->lineTo(x + scaleX * x2, y + scaleY * y2);
    closeShape();
}

void G::fillPixel(double px, double py)
{
    if (!finite({x, y, px, py})) return;
    openShape();
    graphics->lineStyle(); // a pixel never has an outline
    solidFill();
    // Offsets and side are cut to whole pixels: at scale 1.5, px 3 gives an offset of 4 rather
    // than 4.5, and the side is 1.
    const double s = Engine::SCALE;
    graphics->drawRect(x + std::trunc(s * px), y + std::trunc(s * py), std::trunc(s), std::trunc(s));
    graphics->endFill();
    closeShape();
}

void G::drawRect(double px, double py, double w, double h)
{
    if (!finite({x, y, px, py, w, h, scaleX, scaleY})) return;
    openShape();
    graphics->drawRect(x + scaleX * px, y + scaleY * py, scaleX * w, scaleY * h);
    closeShape();
}

// A non-zero strokeSize outlines the filled shape too, because openShape sets the line style
// before the fill begins.
void G::fillRect(double px, double py, double w, double h)
{
    if (!finite({x, y, px, py, w, h, scaleX, scaleY})) return;
    openShape();
    solidFill();
    graphics->drawRect(x + scaleX * px, y + scaleY * py, scaleX * w, scaleY * h);
    graphics->endFill();
    closeShape();
}

void G::drawRoundRect(double px, double py, double w, double h, double r)
{
    if (!finite({x, y, px, py, w, h, r, scaleX, scaleY})) return;
    openShape();
    graphics->drawRoundRect(x + scaleX * px, y + scaleY * py, scaleX * w, scaleY * h, r, r);
    closeShape();
}

void G::fillRoundRect(double px, double py, double w, double h, double r)
{
    if (!finite({x, y, px, py, w, h, r, scaleX, scaleY})) return;
    openShape();
    solidFill();
    graphics->drawRoundRect(x + scaleX * px, y + scaleY * py, scaleX * w, scaleY * h, r, r);
    graphics->endFill();
    closeShape();
}

void G::drawCircle(double px, double py, double r)
{
    if (!finite({x, y, px, py, r, scaleX, scaleY})) return;
    openShape();
    graphics->drawCircle(x + scaleX * px, y + scaleY * py, scaleX * r);
    closeShape();
}

void G::fillCircle(double px, double py, double r)
{
    if (!finite({x, y, px, py, r, scaleX, scaleY})) return;
    openShape();
    solidFill();
    graphics->drawCircle(x + scaleX * px, y + scaleY * py, scaleX * r);
    graphics->endFill();
    closeShape();
}

void G::beginPolygon(bool outline)
{
    if (!finite({x, y})) return;
    // A polygon never ended gives its camera shift back first, so shifts never pile up.
    if (polygonOpen) closeShape();
    // From here until endDrawingPolygon the origin stays shifted by the camera, and added points
    // rely on that. Another shape drawn in between would subtract the camera a second time.
    polygonOpen = true;
    drawPoly = outline;
    openShape();
    graphics->moveTo(x, y);
    pointCounter = 0;
}

void G::beginFillPolygon() { beginPolygon(false); }

void G::beginDrawPolygon() { beginPolygon(true); }

void G::addPointToPolygon(double px, double py)
{
    if (!graphics || !finite({px, py, scaleX, scaleY})) return;
    const double sx = scaleX * px, sy = scaleY * py;
    if (pointCounter == 0) {
        // Kept without the origin, which endDrawingPolygon adds when it draws the closing edge.
        firstX = sx;
        firstY = sy;
        graphics->moveTo(x + sx, y + sy);
        // The fill begins with the first point, so a polygon that gets no points has no fill to
        // end.
        if (!drawPoly) solidFill();
    }
    ++pointCounter;
    graphics->lineTo(x + sx, y + sy);
}

void G::endDrawingPolygon()
{
    if (!graphics || !polygonOpen) return;
    polygonOpen = false;
    // From two points on, an edge back to the first one closes the outline: (0,0), (10,0), (10,10)
    // gets a last line to (0,0).
    if (pointCounter >= 2) {
        graphics->lineTo(x + firstX, y + firstY);
        if (!drawPoly) graphics->endFill();
    } else if (pointCounter == 1 && !drawPoly) {
        graphics->endFill(); // one point outlines nothing and fills nothing
    }
    // Every path restores the origin: a polygon left open would keep the camera shift and
    // shift every later shape of the listener twice.
    closeShape();
    pointCounter = 0;
}

void G::drawImage(const platform::image::PixelImagePtr& image, double px, double py, double angle)
{
    if (!image || !image->readable() || !graphics) return;
    if (!finite({x, y, px, py, angle, scaleX, scaleY})) return;
    // Only the position is scaled; the image covers its own width and height in pixels, whatever
    // scaleX and scaleY are.
    const int w = image->width(), h = image->height();
    point = {x + scaleX * px, y + scaleY * py};
    if (followsCamera()) {
        point.x -= Engine::cameraX;
        point.y -= Engine::cameraY;
    }
    // Rotating before translating turns the image about its own corner; the other order would
    // swing it around the stage origin.
    mtx = platform::geom::Matrix::identity();
    mtx.rotate(angle);
    mtx.translate(point.x, point.y);
    platform::image::PixelImagePtr drawn = image;
    if (alpha != 1) {
        point2 = {0, 0};
        rect2.width = w;
        rect2.height = h;
        // The mask carries the opacity in its top byte: alpha 0.5 gives 127, shifted to
        // 0x7F000000. Copying through it fades a separate image, so the caller's pixels stay
        // unchanged.
        auto mask = platform::image::PixelImage::create(w, h, true, uint32_t(int32_t(alpha * 255)) << 24);
        auto faded = platform::image::PixelImage::create(w, h, true, 0);
        if (!mask || !faded) return;
        faded->copyPixels(*image, rect2, point2, mask.get(), {}, true);
        drawn = faded;
    }
    // Unturned, the area to fill is the image's own rectangle, so neither a border nor a bounding
    // box is needed.
    if (angle == 0) {
        graphics->beginBitmapFill(drawn, mtx);
        graphics->drawRect(point.x, point.y, w, h);
        graphics->endFill();
        return;
    }
    // One transparent pixel around the image keeps its turned edges smooth.
    auto bordered = platform::image::PixelImage::create(w + 2, h + 2, true, 0);
    if (!bordered) return;
    bordered->copyPixels(*drawn, drawn->rect(), {1, 1});
    graphics->beginBitmapFill(bordered, mtx, false, Config::antialias);
    // The filled area is the turned image's bounding box, so the whole image shows.
    platform::geom::Rectangle area = mtx.transformRect(bordered->rect());
    graphics->drawRect(area.x, area.y, area.width, area.height);
    graphics->endFill();
}

// Each part affects the rendered pixels, so a change in one leads to a new image instead of a
// stale one. Text "Hi" with font 3, alpha 1, scale 2 and spacing 0 gives "Hi:3:1:2:0".
std::string G::getCacheKey(const std::string& text, const models::Font& keyFont, double keyAlpha) const
{
    const int32_t spacing = keyFont.font ? keyFont.font->xSpacing : 0;
    return text + ":" + std::to_string(keyFont.ID) + ":" + keyNumber(keyAlpha) + ":" + keyNumber(Engine::SCALE) + ":" +
           std::to_string(spacing);
}

void G::drawString(const std::string& text, double px, double py)
{
    if (!font) resetFont();
    if (!graphics || !finite({x, y, px, py, scaleX, scaleY})) return;
    const auto glyphs = font->font;
    if (!glyphs) {
        if (!unloadedFontTraced) lang::trace("Warning: text drawn with font " + font->sID + ", which is not loaded.");
        unloadedFontTraced = true;
        return;
    }
    platform::geom::Point at{x + scaleX * px, y + scaleY * py};
    if (followsCamera()) {
        at.x -= Engine::cameraX;
        at.y -= Engine::cameraY;
    }
    mtx = platform::geom::Matrix::translation(at.x, at.y);
    const std::string key = getCacheKey(text, *font, alpha);
    platform::image::PixelImagePtr image;
    if (auto found = drawnStringCache.find(key); found != drawnStringCache.end()) {
        // A hit restores the full lifetime, so an entry expires only after STRING_LIFETIME visits
        // in a row without being drawn.
        found->second->lifetime = STRING_LIFETIME;
        image = found->second->img;
    } else {
        const double s = font->fontScale;
        const int32_t w = glyphs->getTextWidth(text, s);
        const auto h = int32_t(s * glyphs->getFontHeight());
        // Text measuring less than one pixel either way ends here and leaves no cache entry.
        if (w < 1 || h < 1) return;
        image = platform::image::PixelImage::create(w, h, true, 0);
        if (!image) return;
        // The alpha is rendered into the image, which is why it belongs in the key and the fill
        // below does not apply it again.
        glyphs->renderToImg(*image, text, 0, alpha, 0, 0, s, 0, false);
        drawnStringCache[key] = std::make_shared<_G::TemporaryImage>(_G::TemporaryImage{STRING_LIFETIME, image});
        drawnStringCacheKeys.push_back(key);
    }
    graphics->beginBitmapFill(image, mtx, false, Config::antialias);
    graphics->drawRect(at.x, at.y, image->width(), image->height());
    graphics->endFill();
}

// Null, or an object that is not a Font, leaves the current font in place.
void G::setFont(const std::shared_ptr<lang::Object>& newFont)
{
    auto chosen = std::dynamic_pointer_cast<models::Font>(newFont);
    if (chosen && chosen != font) font = chosen;
}

void G::resetFont()
{
    font = defaultFont;
    // The default font is reused, so its scale is brought up to date in case Engine::SCALE has
    // changed since it was last set.
    if (font->fontScale != Engine::SCALE) font->fontScale = Engine::SCALE;
}

void G::visitStringCache()
{
    // Walking from the back allows removal by moving the last key into the gap: that key has
    // already been visited, so none is skipped or aged twice.
    for (size_t i = drawnStringCacheKeys.size(); i-- > 0;) {
        auto found = drawnStringCache.find(drawnStringCacheKeys[i]);
        assert(found != drawnStringCache.end());
        if (--found->second->lifetime > 0) continue;
        if (found->second->img) found->second->img->dispose();
        drawnStringCache.erase(found);
        drawnStringCacheKeys[i] = drawnStringCacheKeys.back();
        drawnStringCacheKeys.pop_back();
    }
}

void G::resetStatics() {}

} // namespace zorvane::graphics
