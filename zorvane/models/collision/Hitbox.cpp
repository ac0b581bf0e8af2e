#include "zorvane/models/collision/Hitbox.h"

#include "zorvane/models/collision/Masklist.h"

namespace zorvane::models::collision {

Hitbox::Hitbox(int width, int height, int x, int y, bool isSolid, int group)
    : _width(width), _height(height), _x(x), _y(y) {
    lastBounds.width = static_cast<float>(width);
    lastBounds.height = static_cast<float>(height);
    solid = isSolid;
    groupID = group;
    _class = HITBOX_CLASS;
    check(HITBOX_CLASS, [](Mask& self, Mask& other) {
        return static_cast<Hitbox&>(self).collideHitbox(static_cast<Hitbox&>(other));
    });
}

Rect Hitbox::sceneBox() const {
    return {parent->maskX() + static_cast<float>(_x), parent->maskY() + static_cast<float>(_y),
            static_cast<float>(_width), static_cast<float>(_height)};
}

bool Hitbox::collideMask(Mask& other) {
    if (!strictlyOverlap(sceneBox(), collisionBoxOf(*other.parent))) return false;
    lastCheckedMask = this;
    // The hit box has the parent's size; it is placed at the parent's corner, where the
    // movement sweep expects the obstacle's box to start.
    lastBounds = collisionBoxOf(*parent);
    return true;
}

bool Hitbox::collideHitbox(Hitbox& other) {
    const Rect mine = sceneBox();
    if (!strictlyOverlap(mine, other.sceneBox())) return false;
    lastBounds = mine;
    lastCheckedMask = this;
    // What was hit, seen from this side: the mover snaps against the other box.
    other.lastBounds = other.sceneBox();
    return true;
}

void Hitbox::update() {
    if (parent != nullptr && list != nullptr) list->update();
}

std::shared_ptr<Hitbox> Hitbox::clone() const {
    return std::make_shared<Hitbox>(_width, _height, _x, _y, solid, groupID);
}

int Hitbox::setField(int& field, int value) {
    if (field == value) return field;
    field = value;
    if (list != nullptr) {
        list->update();
    } else if (parent != nullptr) {
        update();
    }
    return field;
}

} // namespace zorvane::models::collision
