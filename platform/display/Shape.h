#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"

namespace platform::display {

// A leaf holding only a vector drawing.
class Shape : public DisplayObject {
public:
    Shape() : DisplayObject(DisplayKind::Shape) {}

    Graphics graphics;

    std::optional<geom::Rectangle> contentBounds() const override { return graphics.bounds(); }
};

using ShapePtr = std::shared_ptr<Shape>;

} // namespace platform::display
