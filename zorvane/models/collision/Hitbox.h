#pragma once

#include <memory>

#include "zorvane/models/collision/Mask.h"

namespace zorvane::models::collision {

// A rectangle offset from its parent's collision-box corner; the base of the grid, the pixel
// mask and the mask list.
class Hitbox : public Mask {
public:
    explicit Hitbox(int width = 1, int height = 1, int x = 0, int y = 0, bool solid = true, int groupID = 0);

    int x() const { return _x; }
    int y() const { return _y; }
    int width() const { return _width; }
    int height() const { return _height; }
    // A change makes the holding list (or, detached from a list, this mask) update its bounds.
    int setX(int value) { return setField(_x, value); }
    int setY(int value) { return setField(_y, value); }
    int setWidth(int value) { return setField(_width, value); }
    int setHeight(int value) { return setField(_height, value); }

    bool collideMask(Mask& other) override;
    virtual bool collideHitbox(Hitbox& other);
    void update() override;

    // A detached copy of the rectangle, with fresh hit records and no partner groups.
    std::shared_ptr<Hitbox> clone() const;

    // The rectangle in scene pixels, from its parent's collision-box corner.
    Rect sceneBox() const;

protected:
    int _width = 1;
    int _height = 1;
    int _x = 0;
    int _y = 0;

private:
    int setField(int& field, int value);
};

} // namespace zorvane::models::collision
