#pragma once

#include "platform/display/Graphics.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "zorvane/lang/Object.h"

#include <cstdint>
#include <memory>

namespace zorvane::models {
class Actor;
class Font;
} // namespace zorvane::models

namespace zorvane::graphics {

// The drawing context handed to drawing listeners: one per engine. It draws into the vector
// graphics the engine points it at, with its origin in scaled pixels and every position a
// script passes in logical pixels (times scaleX, scaleY).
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
    int32_t strokeSize = 0;
    int32_t fillColor = 0;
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

    // alpha 1, no outline, black fill and line, the default font; origin and target stay.
    void resetGraphicsSettings();
    // Ages the cache of rendered text images by one frame.
    static void visitStringCache();
    static void resetStatics();
};

using GPtr = std::shared_ptr<G>;

} // namespace zorvane::graphics
