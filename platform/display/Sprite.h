#pragma once

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"

namespace platform::display {

// A container with its own vector drawing, drawn below its children.
class Sprite : public DisplayObjectContainer {
public:
    Graphics graphics;

protected:
    std::optional<geom::Rectangle> ownBounds() const override { return graphics.bounds(); }
};

using SpritePtr = std::shared_ptr<Sprite>;

} // namespace platform::display
