/*
 * Gives a rectangle mask the size of its image, so that a holding list can include it in its
 * bounds. The tests defined here store the scene positions involved and report a miss, which makes
 * a list go on to its next member.
 */
#include "zorvane/models/collision/Pixelmask.h"

#include "zorvane/lang/TextError.h"

namespace zorvane::models::collision {

Pixelmask::Pixelmask(const lang::Value& source, int x, int y) {
    // The cast yields null for an object of another kind, so the check below covers that case too.
    if (source.isObject()) _data = std::dynamic_pointer_cast<MaskImage>(source.object());
    if (!_data) throw lang::TextError("Invalid Pixelmask source image.");
    _width = _data->width();
    _height = _data->height();
    _x = x;
    _y = y;
    _class = PIXELMASK_CLASS;
    check(MASK_CLASS, [](Mask& self, Mask& other) { return self.collideMask(other); });
    check(PIXELMASK_CLASS, [](Mask& self, Mask& other) {
        return static_cast<Pixelmask&>(self).collidePixelmask(static_cast<Pixelmask&>(other));
    });
    check(HITBOX_CLASS, [](Mask& self, Mask& other) {
        return static_cast<Pixelmask&>(self).collideHitbox(static_cast<Hitbox&>(other));
    });
}

const std::shared_ptr<MaskImage>& Pixelmask::setData(std::shared_ptr<MaskImage> image) {
    if (!image) throw lang::TextError("Invalid Pixelmask source image.");
    _data = std::move(image);
    _width = _data->width();
    _height = _data->height();
    // The size must be stored first, because the holding list reads it while updating.
    update();
    return _data;
}

// Needs a parent: with its corner at (100, 50), an offset of (4, -2) gives (104, 48).
void Pixelmask::placeCorner() { _point = {sceneBox().x, sceneBox().y}; }

bool Pixelmask::collideMask(Mask& other) {
    placeCorner();
    _rect = collisionBoxOf(*other.parent);
    return false;
}

bool Pixelmask::collideHitbox(Hitbox& other) {
    placeCorner();
    _rect = other.sceneBox();
    return false;
}

bool Pixelmask::collidePixelmask(Pixelmask& other) {
    placeCorner();
    const Rect corner = other.sceneBox();
    _point2 = {corner.x, corner.y};
    return false;
}

} // namespace zorvane::models::collision
