#pragma once

#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"
#include "platform/image/PixelImage.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace platform::display {

// A retained vector drawing: the commands are kept and replayed by the renderers.
// Colours are 0xRRGGBB with a separate alpha 0..1; coordinates are the owner's pixels.
// A fill closes at endFill() or at the next fill; paths drawn with no fill are only stroked.
class Graphics {
public:
    struct SolidFill {
        uint32_t color = 0;
        double alpha = 1.0;
    };
    struct BitmapFill {
        image::PixelImagePtr image;
        geom::Matrix matrix;
        bool repeat = true;
        bool smooth = false;
    };
    // Colours at ratios 0..255 along the gradient box's x axis (see Matrix::createGradientBox).
    struct LinearGradientFill {
        std::vector<uint32_t> colors;
        std::vector<double> alphas;
        std::vector<int> ratios;
        geom::Matrix matrix;
    };
    using Fill = std::variant<SolidFill, BitmapFill, LinearGradientFill>;
    // A thickness of 0 or less (or none) draws no lines.
    struct LineStyle {
        double thickness = 0.0;
        uint32_t color = 0;
        double alpha = 1.0;
    };

    struct BeginFill { Fill fill; };
    struct EndFill {};
    struct SetLineStyle { std::optional<LineStyle> style; };
    struct MoveTo { double x, y; };
    struct LineTo { double x, y; };
    struct Rect { double x, y, width, height; };
    struct RoundRect { double x, y, width, height, ellipseWidth, ellipseHeight; };
    struct Circle { double x, y, radius; };
    using Command = std::variant<BeginFill, EndFill, SetLineStyle, MoveTo, LineTo, Rect, RoundRect, Circle>;

    Graphics();

    void clear();
    void beginFill(uint32_t color, double alpha = 1.0);
    void beginBitmapFill(image::PixelImagePtr image, const geom::Matrix& matrix = {}, bool repeat = true, bool smooth = false);
    // Colours, alphas and ratios are paired by index; the shortest list decides the count.
    void beginGradientFill(std::vector<uint32_t> colors, std::vector<double> alphas, std::vector<int> ratios,
                           const geom::Matrix& matrix = {});
    // No thickness turns lines off.
    void lineStyle(std::optional<double> thickness = std::nullopt, uint32_t color = 0, double alpha = 1.0);
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void drawRect(double x, double y, double width, double height);
    // The corners are quarter ellipses of ellipseWidth x ellipseHeight (ellipseWidth when no height).
    void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                       std::optional<double> ellipseHeight = std::nullopt);
    void drawCircle(double x, double y, double radius);
    void endFill();

    const std::vector<Command>& commands() const { return list; }
    bool isEmpty() const { return list.empty(); }
    // Grows with every change; renderers key their caches on it.
    uint64_t version() const { return changes; }
    // Identifies this drawing in renderer caches; expires with the Graphics.
    std::weak_ptr<const void> identity() const { return token; }
    // The area covered, lines included; nothing when nothing is drawn.
    std::optional<geom::Rectangle> bounds() const;

private:
    void add(Command command);

    std::vector<Command> list;
    uint64_t changes = 0;
    std::shared_ptr<const int> token;
};

} // namespace platform::display
