#pragma once

#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/geom/Point.h"
#include "zorvane/graphics/EngineScaleUpdateListener.h"

#include <memory>

namespace zorvane::graphics {

class BitmapTweenProperties;

// A script's own image shown beside the actors: a sprite holding the image as its only child,
// placed in the engine's logical pixels (converted with Engine::SCALE) from its parent's
// anchor, turning and scaling about an origin the script chooses. Attached to an actor, the
// anchor is the actor's own anchor point, so the image stays on the corner of the actor's
// current frame whatever its size.
class BitmapWrapper : public platform::display::Sprite, public EngineScaleUpdateListener {
public:
    explicit BitmapWrapper(platform::display::BitmapPtr img);

    platform::display::BitmapPtr img;
    // The origin, logical pixels from the image's top-left corner.
    double offsetX = 0;
    double offsetY = 0;

    double get_imgX() const { return imgX; }
    double get_imgY() const { return imgY; }
    double set_imgX(double value);
    double set_imgY(double value);
    bool get_smoothing() const { return img && img->smoothing; }
    bool set_smoothing(bool on);
    // Moves the origin; the image stays where it is.
    void setOrigin(double x, double y);
    // Places the wrapper by its anchor, origin and image position.
    void updatePosition();
    // The engine calls it on its scale listeners after the asset scale changed.
    void updateScale() override { updatePosition(); }
    std::shared_ptr<BitmapTweenProperties> get_tweenProps();

    // The parent's anchor in screen units. Weak: it lives inside the actor it belongs to, and
    // reads as (0, 0) once none is set or its actor is gone.
    void setParentAnchor(std::weak_ptr<const platform::geom::Point> anchor);
    platform::geom::Point parentAnchor() const;

private:
    double imgX = 0;
    double imgY = 0;
    std::weak_ptr<const platform::geom::Point> cacheParentAnchor;
    std::shared_ptr<BitmapTweenProperties> tweenProps;
    void placeX();
    void placeY();
};

using BitmapWrapperPtr = std::shared_ptr<BitmapWrapper>;

} // namespace zorvane::graphics
