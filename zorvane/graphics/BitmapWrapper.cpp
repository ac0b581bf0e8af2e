/*
 * Keeps a wrapped image placed from its position, its origin, Engine::SCALE and the parent's
 * anchor. Setting the position recomputes the sprite's coordinates, while setting an anchor only
 * stores it, so updatePosition must follow for it to show.
 */
#include "zorvane/graphics/BitmapWrapper.h"

#include "zorvane/Engine.h"
#include "zorvane/graphics/BitmapTweenProperties.h"

namespace zorvane::graphics {

BitmapWrapper::BitmapWrapper(platform::display::BitmapPtr image) : img(std::move(image))
{
    if (img) addChild(img);
}

platform::geom::Point BitmapWrapper::parentAnchor() const
{
    auto anchor = cacheParentAnchor.lock();
    return anchor ? *anchor : platform::geom::Point{0, 0};
}

void BitmapWrapper::setParentAnchor(std::weak_ptr<const platform::geom::Point> anchor)
{
    cacheParentAnchor = std::move(anchor);
}

// With offsetX 10, imgX 5, scale 2 and anchor 8, x becomes (10 + 5) * 2 - 8 = 22.
void BitmapWrapper::placeX() { x = (offsetX + imgX) * Engine::SCALE - parentAnchor().x; }
void BitmapWrapper::placeY() { y = (offsetY + imgY) * Engine::SCALE - parentAnchor().y; }

double BitmapWrapper::set_imgX(double value)
{
    imgX = value;
    placeX();
    return value;
}

double BitmapWrapper::set_imgY(double value)
{
    imgY = value;
    placeY();
    return value;
}

bool BitmapWrapper::set_smoothing(bool on)
{
    if (img) img->smoothing = on;
    return on;
}

// The sprite and its child move in opposite directions: at scale 2, an origin going from 0 to 10
// adds 20 to x and puts the child at -20.
void BitmapWrapper::setOrigin(double ox, double oy)
{
    x += (ox - offsetX) * Engine::SCALE;
    y += (oy - offsetY) * Engine::SCALE;
    offsetX = ox;
    offsetY = oy;
    if (img) {
        img->x = -ox * Engine::SCALE;
        img->y = -oy * Engine::SCALE;
    }
}

void BitmapWrapper::updatePosition()
{
    placeX();
    placeY();
}

std::shared_ptr<BitmapTweenProperties> BitmapWrapper::get_tweenProps()
{
    if (!tweenProps) tweenProps = std::make_shared<BitmapTweenProperties>(*this);
    return tweenProps;
}

} // namespace zorvane::graphics
