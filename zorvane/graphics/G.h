#pragma once

#include "platform/display/Graphics.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "platform/image/PixelImage.h"
#include "zorvane/graphics/TemporaryImage.h"
#include "zorvane/lang/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace zorvane::models {
class Actor;
class Font;
} // namespace zorvane::models

namespace zorvane::graphics {

// The drawing context handed to drawing listeners: one per engine. It draws into the vector
// graphics the engine points it at, with its origin in scaled pixels and every position a
// script passes in logical pixels (times scaleX, scaleY). While it follows an actor that is
// not on the HUD, shapes, images and text are shifted by the camera.
class G : public lang::Object {
public:
    G();

    std::shared_ptr<models::Font> defaultFont;
    // Not owned: the graphics of a display object the engine keeps (an overlay, the transition layer).
    platform::display::Graphics* graphics = nullptr;
    double x = 0;
    double y = 0;
    double scaleX;
    double scaleY;
    double alpha = 1;
    int32_t strokeSize = 0; // logical pixels; 0: no outline
    int32_t fillColor = 0;  // 0xRRGGBB
    int32_t strokeColor = 0;
    std::shared_ptr<models::Font> font;
    platform::geom::Matrix mtx;
    platform::geom::Rectangle rect2{};
    platform::geom::Point point{};
    platform::geom::Point point2{};
    bool drawPoly = false;
    int32_t pointCounter = 0;
    double firstX = 0;
    double firstY = 0;
    bool drawActor = false;
    // The actor the origin follows; weak so a drawing context never keeps a dead actor.
    std::weak_ptr<models::Actor> actor;

    // The text images of drawString by getCacheKey, and those keys once each. Shared by every
    // context and kept across game restarts; visitStringCache ages them once per frame.
    static std::unordered_map<std::string, std::shared_ptr<_G::TemporaryImage>> drawnStringCache;
    static std::vector<std::string> drawnStringCacheKeys;
    // Drawing passes a text image lives without being drawn.
    static constexpr int32_t STRING_LIFETIME = 5;

    void translate(double dx, double dy);
    void moveTo(double px, double py);
    void translateToScreen();
    // Without an actor the origin stays where it is.
    void translateToActor(const std::shared_ptr<models::Actor>& target);
    // alpha 1, no outline, black fill and line, the default font; origin and target stay.
    void resetGraphicsSettings();
    void startGraphics();
    void endGraphics();

    // Shapes skip themselves (traced once per context) when a number is not finite.
    void drawLine(double x1, double y1, double x2, double y2);
    void fillPixel(double px, double py);
    void drawRect(double px, double py, double w, double h);
    void fillRect(double px, double py, double w, double h);
    void drawRoundRect(double px, double py, double w, double h, double r);
    void fillRoundRect(double px, double py, double w, double h, double r);
    void drawCircle(double px, double py, double r);
    void fillCircle(double px, double py, double r);
    void beginFillPolygon();
    void beginDrawPolygon();
    void addPointToPolygon(double px, double py);
    // Closes the polygon. With fewer than two points it draws nothing and ends the polygon,
    // so the origin never keeps the camera shift.
    void endDrawingPolygon();
    // Top-left corner at (px, py), turned by `angle` radians about it; nothing without an image.
    void drawImage(const platform::image::PixelImagePtr& image, double px, double py, double angle = 0);
    static int32_t toARGB(int32_t rgb, int32_t a) { return int32_t(uint32_t(rgb) + (uint32_t(a) << 24)); }

    // One line of text in the current font, top-left at (px, py); through the text image cache.
    void drawString(const std::string& text, double px, double py);
    std::string getCacheKey(const std::string& text, const models::Font& keyFont, double keyAlpha) const;
    // Ignored unless `newFont` is a font other than the current one.
    void setFont(const std::shared_ptr<lang::Object>& newFont);
    void resetFont();
    static void visitStringCache();
    // The text image cache survives: it belongs to the program, not to an engine.
    static void resetStatics();

private:
    // True while shapes, images and text move against the camera.
    bool followsCamera() const;
    platform::geom::Point actorOrigin(const models::Actor& target) const;
    // The opening and closing halves of every shape.
    void openShape();
    void closeShape();
    // False (traced once) when a value is not finite.
    bool finite(std::initializer_list<double> values);
    void beginPolygon(bool outline);
    void solidFill();

    bool polygonOpen = false;
    bool nonFiniteTraced = false;
    bool unloadedFontTraced = false;
};

using GPtr = std::shared_ptr<G>;

} // namespace zorvane::graphics
